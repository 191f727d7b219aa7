#pragma once
// Cell addresses: bijective base-26 column letters (A = 0, Z = 25, AA = 26) followed by a
// 1-based row number, such as A1 or Z500. Stored data may lie past the 500 x 26 grid
// (imports), up to the limits below; anything larger is no address.
#include <QString>
#include <QStringView>
#include <optional>

namespace sheets {

inline constexpr int kGridRows = 500;
inline constexpr int kGridCols = 26;
// Largest row number and column count an address may name.
inline constexpr int kMaxRow = 1048576;
inline constexpr int kMaxCols = 16384;

struct CellPos
{
    int row = 1; // 1-based
    int col = 0; // 0-based
    friend bool operator==(const CellPos &, const CellPos &) = default;
};

// An inclusive block of cells, always normalised (min corner first).
struct CellRange
{
    int minRow = 1;
    int maxRow = 1;
    int minCol = 0;
    int maxCol = 0;

    static CellRange spanning(CellPos a, CellPos b);
    bool contains(int row, int col) const { return row >= minRow && row <= maxRow && col >= minCol && col <= maxCol; }
    friend bool operator==(const CellRange &, const CellRange &) = default;
};

// "A" for 0, "Z" for 25, "AA" for 26, "ZZ" for 701; empty for a negative index.
QString columnLetters(int col);
// Index of upper- or lower-case letters; nullopt when empty, not letters or past kMaxCols.
std::optional<int> columnIndex(QStringView letters);

QString cellAddress(int row, int col);
inline QString cellAddress(CellPos pos) { return cellAddress(pos.row, pos.col); }
// Letters then digits after every "$" is removed, any case; nullopt otherwise or when out
// of the limits above.
std::optional<CellPos> parseAddress(QStringView text);

// A reference as written in a formula: "$"? letters (at most three) "$"? digits.
struct WrittenRef
{
    bool colAbsolute = false;
    bool rowAbsolute = false;
    int col = 0;
    int row = 0;

    QString text() const;
};
// The whole text must be one reference with at most maxDigits row digits (at most 7);
// names such as TOTAL or REVENU are none. The row is not range-checked.
std::optional<WrittenRef> readWrittenRef(QStringView text, int maxDigits);

// Packs a position into one sortable key (row-major: rows first, then columns).
inline quint64 cellKey(int row, int col) { return (quint64(quint32(row)) << 16) | quint16(col); }
inline int keyRow(quint64 key) { return int(key >> 16); }
inline int keyCol(quint64 key) { return int(key & 0xffff); }

} // namespace sheets
