// nimbeo-xls-reader FILE MAX_ROWS: decodes the first sheet of an XLS file and writes it to
// standard output as {"rows": [[text, …], …], "dropped": n}, empty rows left out and
// empty cells at the end of a row trimmed. Exit status 2 when the file cannot be read.
//
// The decoder trusts the file more than it should, so the suite runs this program as a
// short-lived process of its own (see xls_reader.cpp): whatever a hostile file does to
// it stays in here.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <freexl.h>

namespace {

QString cellText(const FreeXL_CellValue &cell)
{
    switch (cell.type) {
    case FREEXL_CELL_INT:
        return QString::number(cell.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return QString::number(cell.value.double_value, 'g', 15);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        return cell.value.text_value ? QString::fromUtf8(cell.value.text_value) : QString();
    default:
        return {};
    }
}

struct Workbook
{
    const void *handle = nullptr;
    ~Workbook()
    {
        if (handle)
            freexl_close(handle);
    }
};

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fputs("usage: nimbeo-xls-reader FILE MAX_ROWS\n", stderr);
        return 64;
    }
    const long maxRows = std::strtol(argv[2], nullptr, 10);
    Workbook book;
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_open(argv[1], &book.handle) != FREEXL_OK || freexl_select_active_worksheet(book.handle, 0) != FREEXL_OK
        || freexl_worksheet_dimensions(book.handle, &rows, &columns) != FREEXL_OK)
        return 2;
    QJsonArray kept;
    long dropped = 0;
    for (unsigned int r = 0; r < rows; ++r) {
        QJsonArray row;
        int width = 0;
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue cell;
            const QString text = freexl_get_cell_value(book.handle, r, c, &cell) == FREEXL_OK ? cellText(cell) : QString();
            row.append(text);
            if (!text.isEmpty())
                width = c + 1;
        }
        if (width == 0)
            continue;
        if (kept.size() >= maxRows) {
            ++dropped;
            continue;
        }
        while (row.size() > width)
            row.removeLast();
        kept.append(row);
    }
    const QByteArray out = QJsonDocument(QJsonObject{{QStringLiteral("rows"), kept}, {QStringLiteral("dropped"), double(dropped)}})
                               .toJson(QJsonDocument::Compact);
    return std::fwrite(out.constData(), 1, size_t(out.size()), stdout) == size_t(out.size()) && std::fflush(stdout) == 0 ? 0 : 1;
}
