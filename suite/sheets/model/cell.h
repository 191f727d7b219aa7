#pragma once
// One stored cell and its parts. Records are immutable once shared: a change builds a new
// record (see CellMap), so snapshots of the undo history can share them.
#include <QJsonObject>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

namespace sheets {

struct DataBar
{
    QString range;
    QString color;
    QJsonObject extra;
    friend bool operator==(const DataBar &, const DataBar &) = default;
};

struct Sparkline
{
    QString range;
    QString type; // "line" or "bar"
    QJsonObject extra;
    friend bool operator==(const Sparkline &, const Sparkline &) = default;
};

// Presentation of a cell; an absent field means the default.
struct CellFormat
{
    std::optional<bool> bold, italic, underline, strikethrough, superscript, subscript, wrap;
    std::optional<double> fontSize, rotate, paddingLeft;
    // A null text is an absent field.
    QString fontFamily, color, bgColor, align, numberFormat;
    QString borderTop, borderRight, borderBottom, borderLeft;
    std::optional<DataBar> dataBar;
    std::optional<Sparkline> sparkline;
    QJsonObject extra;

    QJsonObject toJson() const;
    static CellFormat fromJson(const QJsonObject &object);
    // This format with the patch's fields laid over it; a null in the patch removes the field.
    CellFormat merged(const QJsonObject &patch) const;
    bool isEmpty() const { return toJson().isEmpty(); }
    friend bool operator==(const CellFormat &, const CellFormat &) = default;
};

struct CellComment
{
    QString id;
    QString author;
    QString text;
    double timestamp = 0; // milliseconds since 1970
    bool resolved = false;
    QJsonObject extra;

    QJsonObject toJson() const;
    static CellComment fromJson(const QJsonObject &object);
    friend bool operator==(const CellComment &, const CellComment &) = default;
};

// What few cells carry besides their text and format, kept out of line so that a plain cell
// stays small (a sheet of a million cells holds a million records).
struct RareCellParts
{
    std::optional<QList<CellComment>> comment;
    // A null text is an absent field.
    QString suggestion, imageUrl, equationLatex, shapeSvg;
    QJsonObject extra;

    bool isEmpty() const;
    friend bool operator==(const RareCellParts &, const RareCellParts &) = default;
};

struct Cell
{
    QString raw; // never null in JSON: "" when the cell only carries other parts
    std::shared_ptr<const CellFormat> format;

    bool isFormula() const { return raw.startsWith(QLatin1Char('=')); }

    const RareCellParts &rare() const;
    // The rare parts of this record alone, to change them (other records keep theirs).
    RareCellParts &editRare();

    QJsonObject toJson() const;
    static Cell fromJson(const QJsonObject &object);
    bool operator==(const Cell &other) const;

private:
    std::shared_ptr<RareCellParts> m_rare; // null: none; shared by copies until edited
};

using CellPtr = std::shared_ptr<const Cell>;

} // namespace sheets
