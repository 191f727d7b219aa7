#pragma once
// The content of a Sheets document, stored as its `sheetsContent`. A Workbook is a value:
// copies share their sheets, and a change replaces only the sheet it touches.
#include "sheet.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>

namespace sheets {

struct Workbook
{
    QList<SheetPtr> sheets; // never empty
    int activeSheet = 0;
    QJsonObject extra;

    // One sheet "Feuil1", active.
    static Workbook createDefault();
    // The default workbook when the value is absent or holds no usable sheet.
    static Workbook fromJson(const QJsonValue &value);
    QJsonObject toJson() const;

    // The index shown: activeSheet, or 0 when it lies outside the list.
    int activeIndex() const { return activeSheet >= 0 && activeSheet < sheets.size() ? activeSheet : 0; }
    const Sheet &active() const { return *sheets.at(activeIndex()); }
    const Sheet &sheet(int index) const { return *sheets.at(index); }
    // The first sheet whose name equals name without regard to case; -1 when none.
    int findSheet(QStringView name) const;
};

} // namespace sheets
