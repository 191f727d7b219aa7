/*
 * Reads the first worksheet of an XLSX held in memory into rows of text. readXlsx opens the
 * container, follows the workbook's relationship to the sheet, then loads the shared strings and
 * the date styles, because cells refer to both by index. Each cell is then turned into text
 * according to its type and placed by its column reference. A missing workbook or sheet part, or
 * one that does not parse, ends the read with an empty table and an error, while styles are
 * optional.
 */
#include "table_reader.h"

#include <QDate>
#include <QSet>
#include "zip_archive.h"

#include <pugixml.hpp>

#include <cmath>

namespace table {
namespace {

// Runs are joined without a separator: runs holding "Foo" and "bar" give "Foobar".
QString textOf(const pugi::xml_node &node)
{
    // A shared or inline string: plain <t>, or runs <r><t>; phonetic runs are left out.
    QString out;
    for (const pugi::xml_node &child : node.children()) {
        const std::string_view name = child.name();
        if (name == "t")
            out += QString::fromUtf8(child.text().get());
        else if (name == "r")
            out += QString::fromUtf8(child.child("t").text().get());
    }
    return out;
}

// Column letters count in base 26 without a zero: for "AB12", A gives 1, B gives 1 * 26 + 2 = 28,
// and the result is the zero-based 27. Reading stops at the first character that is no letter; a
// reference without letters gives -1.
int columnIndex(const char *ref)
{
    int column = 0;
    bool any = false;
    for (; *ref; ++ref) {
        const char c = *ref;
        if (c >= 'A' && c <= 'Z')
            column = column * 26 + (c - 'A' + 1);
        else if (c >= 'a' && c <= 'z')
            column = column * 26 + (c - 'a' + 1);
        else
            break;
        any = true;
        // Checked at each letter, so a long run of letters can neither overflow the int nor make
        // readXlsx pad a row without bound.
        if (column > 16384)
            return -1;
    }
    return any ? column - 1 : -1;
}

// Looks for a day or year letter outside quotes and brackets, so the d of "[Red]0.00" does not
// count. The letter m is not looked for, since it also stands for minutes: "hh:mm" is no date
// here.
bool isDateFormatCode(const QString &code)
{
    bool quoted = false;
    int bracket = 0;
    for (const QChar c : code) {
        if (c == u'"')
            quoted = !quoted;
        else if (!quoted && c == u'[')
            ++bracket;
        else if (!quoted && c == u']')
            bracket = std::max(0, bracket - 1);
        else if (!quoted && !bracket && (c == u'd' || c == u'D' || c == u'y' || c == u'Y'))
            return true;
    }
    return false;
}

// Style indexes whose number format shows a date.
QSet<int> dateStyles(const pugi::xml_document &styles)
{
    QSet<int> customDates;
    const pugi::xml_node sheet = styles.child("styleSheet");
    for (const pugi::xml_node &fmt : sheet.child("numFmts").children("numFmt"))
        if (isDateFormatCode(QString::fromUtf8(fmt.attribute("formatCode").value())))
            customDates.insert(fmt.attribute("numFmtId").as_int());
    QSet<int> result;
    int index = 0;
    for (const pugi::xml_node &xf : sheet.child("cellXfs").children("xf")) {
        const int id = xf.attribute("numFmtId").as_int();
        // These ids count as dates without a format code in the file; other ids need a date-like
        // code in numFmts.
        if ((id >= 14 && id <= 22) || (id >= 45 && id <= 47) || customDates.contains(id))
            result.insert(index);
        // Advances for date and other formats alike, because a cell's "s" attribute is the
        // position in the whole cellXfs list.
        ++index;
    }
    return result;
}

QString numberText(const QString &raw, bool isDate)
{
    bool ok = false;
    const double value = raw.toDouble(&ok);
    if (!ok)
        return raw;
    // Serial days count from 1899-12-30: 45292.75 floors to 45292 and gives 2024-01-01, so the
    // time of day is dropped. The upper bound ends at 9999-12-31, and a value outside the range is
    // written as a plain number.
    if (isDate && value > -693594 && value < 2958466) {
        const QDate date = QDate(1899, 12, 30).addDays(qint64(std::floor(value)));
        return date.toString(Qt::ISODate);
    }
    // The bound keeps the conversion to qint64 within range.
    if (std::floor(value) == value && std::fabs(value) < 1e15)
        return QString::number(qint64(value));
    // Fifteen significant digits hide binary rounding: a stored 0.30000000000000004 comes out as
    // 0.3.
    return QString::number(value, 'g', 15);
}

// ZIP entry names carry no leading slash, so "/xl/worksheets/sheet2.xml" just loses it, while a
// relative "worksheets/sheet2.xml" is placed under "xl/".
QString resolveTarget(const QString &target)
{
    if (target.startsWith(u'/'))
        return target.mid(1);
    return QStringLiteral("xl/") + target;
}

} // namespace

ReadResult readXlsx(const QByteArray &data, const Limits &limits)
{
    ReadResult result;
    if (data.size() > limits.maxFileBytes) {
        result.error = ReadError::TooLarge;
        return result;
    }
    ZipLimits zipLimits;
    zipLimits.maxPartBytes = limits.maxPartBytes;
    ZipArchive archive(data, zipLimits);
    if (!archive.isOpen()) {
        result.error = archive.tooLarge() ? ReadError::TooLarge : ReadError::Unreadable;
        return result;
    }
    auto part = [&](const QString &name) { return archive.read(name); };
    // The archive keeps its tooLarge flag, so a limit passed by any earlier part decides the error
    // here. Rows are cleared so that a failed read never hands out a partial table.
    auto fail = [&] {
        result.error = archive.tooLarge() ? ReadError::TooLarge : ReadError::Unreadable;
        result.table = {};
        return result;
    };

    // The first sheet of the workbook, through its relationship.
    const auto workbookXml = part(QStringLiteral("xl/workbook.xml"));
    const auto relsXml = part(QStringLiteral("xl/_rels/workbook.xml.rels"));
    if (!workbookXml || !relsXml)
        return fail();
    pugi::xml_document workbook, rels;
    if (!workbook.load_buffer(workbookXml->constData(), workbookXml->size())
        || !rels.load_buffer(relsXml->constData(), relsXml->size()))
        return fail();
    // pugixml returns null nodes for missing children and empty text for their attributes, so the
    // chain needs no checks; an absent sheet ends in the fallback path below.
    const pugi::xml_node firstSheet = workbook.child("workbook").child("sheets").child("sheet");
    const char *relId = firstSheet.attribute("r:id").value();
    QString sheetPath;
    for (const pugi::xml_node &rel : rels.child("Relationships").children("Relationship"))
        if (std::string_view(rel.attribute("Id").value()) == relId)
            sheetPath = resolveTarget(QString::fromUtf8(rel.attribute("Target").value()));
    if (sheetPath.isEmpty())
        sheetPath = QStringLiteral("xl/worksheets/sheet1.xml");

    QStringList shared;
    // A workbook may have no shared strings, so absence is accepted. A part that is present but
    // malformed, or refused by a limit, fails the read, since text cells would otherwise come out
    // blank.
    if (const auto sharedXml = part(QStringLiteral("xl/sharedStrings.xml"))) {
        pugi::xml_document doc;
        if (!doc.load_buffer(sharedXml->constData(), sharedXml->size()))
            return fail();
        for (const pugi::xml_node &si : doc.child("sst").children("si"))
            shared.append(textOf(si));
    } else if (archive.tooLarge()) {
        return fail();
    }
    QSet<int> dates;
    // Losing the styles costs only the date display: the affected cells then show their serial
    // numbers.
    if (const auto stylesXml = part(QStringLiteral("xl/styles.xml"))) {
        pugi::xml_document doc;
        if (doc.load_buffer(stylesXml->constData(), stylesXml->size()))
            dates = dateStyles(doc);
    }

    const auto sheetXml = part(sheetPath);
    if (!sheetXml)
        return fail();
    pugi::xml_document sheet;
    if (!sheet.load_buffer(sheetXml->constData(), sheetXml->size()))
        return fail();

    for (const pugi::xml_node &rowNode : sheet.child("worksheet").child("sheetData").children("row")) {
        QStringList row;
        bool any = false;
        for (const pugi::xml_node &cell : rowNode.children("c")) {
            // A cell without a usable reference takes the next free position in the row.
            int column = columnIndex(cell.attribute("r").value());
            if (column < 0)
                column = int(row.size());
            const std::string_view type = cell.attribute("t").value();
            const QString raw = QString::fromUtf8(cell.child("v").text().get());
            QString value;
            // The value is an index into the shared strings; one that is no number or out of range
            // gives an empty cell.
            if (type == "s") {
                bool ok = false;
                const int index = raw.toInt(&ok);
                value = ok && index >= 0 && index < shared.size() ? shared.at(index) : QString();
            } else if (type == "inlineStr") {
                value = textOf(cell.child("is"));
            } else if (type == "str" || type == "e" || type == "b") {
                value = raw;
            } else {
                // A cell without a style gets -1, which is never in the set because style indexes
                // start at 0.
                value = numberText(raw, dates.contains(cell.attribute("s").as_int(-1)));
            }
            if (value.isEmpty())
                continue;
            // Fills the gap left by omitted cells: with one value stored and the next in column D,
            // index 3, two blanks are added and the value lands at 3. A cell that comes out of
            // order or repeats a column overwrites its slot below.
            while (row.size() < column)
                row.append(QString());
            if (row.size() == column)
                row.append(value);
            else
                row[column] = value;
            any = true;
        }
        // Rows without a value are neither stored nor counted as dropped, so a position in the
        // table is not the sheet's row number.
        if (!any)
            continue;
        // The loop goes on past the cap to count the rows left out.
        if (result.table.rows.size() < limits.maxRows)
            result.table.rows.append(row);
        else
            ++result.table.droppedRows;
    }
    return result;
}

} // namespace table
