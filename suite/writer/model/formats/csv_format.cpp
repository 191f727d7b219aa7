// CSV: the first row a header row, the others body rows, as one table put in at the caret.
#include "document_format.h"

#include "suite/common/table/table_reader.h"

namespace writer {
namespace {

using richtext::makeNode;
using richtext::makeText;
using richtext::Node;

// Import only: read builds a doc node holding a single table, and write returns nothing. The
// object has no state, so one instance serves all callers.
class CsvFormat final : public DocumentFormat
{
public:
    QString id() const override { return QStringLiteral("csv"); }
    QString extension() const override { return QStringLiteral(".csv"); }
    bool replacesDocument() const override { return false; }

    ReadResult read(const QByteArray &bytes) const override
    {
        QString why;
        // Called only to turn away binary bytes with a reason; the decoded text is dropped and
        // readCsv works from the raw bytes.
        if (!decodedText(bytes, why))
            return ReadResult::failure(why);
        const table::ReadResult read = table::readCsv(bytes);
        if (!read.ok())
            return ReadResult::failure(read.error == table::ReadError::TooLarge ? QStringLiteral("it is too large")
                                                                                  : QStringLiteral("it is not CSV text"));
        QList<QStringList> rows = read.table.rows;
        // Only trailing rows of blank cells go; a blank row between filled ones stays in the
        // table.
        while (!rows.isEmpty() && std::all_of(rows.last().cbegin(), rows.last().cend(), [](const QString &c) { return c.trimmed().isEmpty(); }))
            rows.removeLast();
        if (rows.isEmpty())
            return ReadResult::failure(QStringLiteral("it holds no rows"));
        // Rows may differ in length, so the widest one sets the width of the table.
        qsizetype columns = 1;
        for (const QStringList &row : std::as_const(rows))
            columns = qMax(columns, row.size());
        QList<Node> tableRows;
        for (qsizetype r = 0; r < rows.size(); ++r) {
            QList<Node> cells;
            for (qsizetype c = 0; c < columns; ++c) {
                // value() gives an empty string past the end of a row: under "a,b,c" the row "d"
                // becomes "d" and two empty cells.
                const QString text = rows[r].value(c).trimmed();
                QList<Node> inlines;
                if (!text.isEmpty())
                    inlines.append(makeText(text));
                // An empty cell still gets a paragraph, only without text in it.
                cells.append(makeNode(r == 0 ? QStringLiteral("tableHeader") : QStringLiteral("tableCell"), {},
                                      {makeNode(QStringLiteral("paragraph"), {}, inlines)}));
            }
            tableRows.append(makeNode(QStringLiteral("tableRow"), {}, cells));
        }
        return {makeNode(QStringLiteral("doc"), {}, {makeNode(QStringLiteral("table"), {}, tableRows)}), {}, {}};
    }

    std::optional<QByteArray> write(const FileDocument &) const override { return std::nullopt; }
};

} // namespace

const DocumentFormat &csvFormat()
{
    static const CsvFormat format;
    return format;
}

} // namespace writer
