// nimbeo-xls-reader FILE MAX_ROWS: decodes the first sheet of an XLS file and writes it to
// standard output as {"rows": [[text, …], …], "dropped": n}, empty rows left out and
// empty cells at the end of a row trimmed. Exit status 2 when the file cannot be read.
// nimbeo-xls-reader FILE MAX_ROWS --workbook: every sheet, with typed values, as
// {"sheets": [{"name": text, "rows": [[row, [value or null, …]], …]}, …]}: numbers as
// numbers (dates as their day count from 30 December 1899), texts as texts.
//
// The decoder trusts the file more than it should, so the suite runs this program as a
// short-lived process of its own (see xls_reader.cpp): whatever a hostile file does to
// it stays in here.
#include <QJsonArray>
#include <QJsonDocument>
#include <QDate>
#include <QJsonObject>
#include <QString>
#include <QTime>
#include <cstdio>
#include <cstdlib>
#include <freexl.h>
#include <string_view>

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

// Dates as the day counts the file stores, so they read as the same numbers elsewhere.
QJsonValue typedValue(const FreeXL_CellValue &cell)
{
    const bool hasText = cell.type != FREEXL_CELL_INT && cell.type != FREEXL_CELL_DOUBLE && cell.type != FREEXL_CELL_NULL;
    const QString text = hasText && cell.value.text_value ? QString::fromUtf8(cell.value.text_value) : QString();
    auto days = [](const QString &date) { return double(QDate(1899, 12, 30).daysTo(QDate::fromString(date, Qt::ISODate))); };
    auto fraction = [](const QString &time) { return QTime(0, 0).msecsTo(QTime::fromString(time, Qt::ISODate)) / 86400000.0; };
    switch (cell.type) {
    case FREEXL_CELL_INT:
        return double(cell.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return cell.value.double_value;
    case FREEXL_CELL_DATE:
        return QDate::fromString(text, Qt::ISODate).isValid() ? QJsonValue(days(text)) : QJsonValue(text);
    case FREEXL_CELL_DATETIME:
        if (text.size() >= 19 && QDate::fromString(text.left(10), Qt::ISODate).isValid())
            return days(text.left(10)) + fraction(text.mid(11, 8));
        return text;
    case FREEXL_CELL_TIME:
        return QTime::fromString(text.left(8), Qt::ISODate).isValid() ? QJsonValue(fraction(text.left(8))) : QJsonValue(text);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
        return text.isEmpty() ? QJsonValue() : QJsonValue(text);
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

bool write(const QJsonObject &object)
{
    const QByteArray out = QJsonDocument(object).toJson(QJsonDocument::Compact);
    return std::fwrite(out.constData(), 1, size_t(out.size()), stdout) == size_t(out.size()) && std::fflush(stdout) == 0;
}

int writeWorkbook(const Workbook &book, long maxRows)
{
    unsigned int count = 0;
    if (freexl_get_info(book.handle, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK)
        return 2;
    QJsonArray sheets;
    long kept = 0;
    for (unsigned short index = 0; index < count; ++index) {
        const char *name = nullptr;
        unsigned int rows = 0;
        unsigned short columns = 0;
        if (freexl_select_active_worksheet(book.handle, index) != FREEXL_OK
            || freexl_worksheet_dimensions(book.handle, &rows, &columns) != FREEXL_OK)
            return 2;
        freexl_get_worksheet_name(book.handle, index, &name);
        QJsonArray rowList;
        for (unsigned int r = 0; r < rows && kept < maxRows; ++r) {
            QJsonArray values;
            int width = 0;
            for (unsigned short c = 0; c < columns; ++c) {
                FreeXL_CellValue cell;
                const QJsonValue value = freexl_get_cell_value(book.handle, r, c, &cell) == FREEXL_OK ? typedValue(cell) : QJsonValue();
                values.append(value);
                if (!value.isNull())
                    width = c + 1;
            }
            if (width == 0)
                continue;
            while (values.size() > width)
                values.removeLast();
            rowList.append(QJsonArray{double(r + 1), values});
            ++kept;
        }
        sheets.append(QJsonObject{{QStringLiteral("name"), name ? QString::fromUtf8(name) : QString()}, {QStringLiteral("rows"), rowList}});
    }
    return write(QJsonObject{{QStringLiteral("sheets"), sheets}}) ? 0 : 1;
}

int main(int argc, char **argv)
{
    const bool workbook = argc == 4 && std::string_view(argv[3]) == "--workbook";
    if (argc != 3 && !workbook) {
        std::fputs("usage: nimbeo-xls-reader FILE MAX_ROWS [--workbook]\n", stderr);
        return 64;
    }
    const long maxRows = std::strtol(argv[2], nullptr, 10);
    Workbook book;
    if (workbook)
        return freexl_open(argv[1], &book.handle) == FREEXL_OK ? writeWorkbook(book, maxRows) : 2;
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
    return write(QJsonObject{{QStringLiteral("rows"), kept}, {QStringLiteral("dropped"), double(dropped)}}) ? 0 : 1;
}
