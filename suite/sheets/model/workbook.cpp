/*
 * Converts a workbook to and from its stored JSON and looks sheets up by name. Reading falls back
 * to the default workbook rather than yielding an empty sheet list, which active() relies on, and
 * fields it does not know travel through extra back into toJson.
 */
#include "workbook.h"

#include "suite/common/json_fields.h"

#include <QJsonArray>

namespace sheets {

Workbook Workbook::createDefault()
{
    Workbook wb;
    wb.sheets.append(std::make_shared<const Sheet>(Sheet::create()));
    return wb;
}

Workbook Workbook::fromJson(const QJsonValue &value)
{
    if (!value.isObject())
        return createDefault();
    const QJsonObject o = value.toObject();
    Workbook wb;
    for (const QJsonValue &sheet : o.value(QLatin1String("sheets")).toArray())
        if (sheet.isObject())
            wb.sheets.append(std::make_shared<const Sheet>(Sheet::fromJson(sheet.toObject())));
    if (wb.sheets.isEmpty())
        return createDefault();
    const QJsonValue active = o.value(QLatin1String("activeSheet"));
    // Compared as a double before the cast, so a huge stored number never reaches int; with three
    // sheets 2 is kept and 7 becomes 0.
    const double index = active.isDouble() ? active.toDouble() : 0;
    // Out-of-list indexes show the first sheet; kept as 0 so the value stays in range.
    wb.activeSheet = index >= 0 && index < wb.sheets.size() ? int(index) : 0;
    wb.extra = json::without(o, {QLatin1String("sheets"), QLatin1String("activeSheet")});
    return wb;
}

QJsonObject Workbook::toJson() const
{
    // Starting from extra lets the two known fields be written last and win.
    QJsonObject o = extra;
    QJsonArray list;
    for (const SheetPtr &sheet : sheets)
        list.append(sheet->toJson());
    o.insert(QLatin1String("sheets"), list);
    o.insert(QLatin1String("activeSheet"), activeSheet);
    return o;
}

int Workbook::findSheet(QStringView name) const
{
    for (int i = 0; i < sheets.size(); ++i)
        if (sheets.at(i)->name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

} // namespace sheets
