/*
 * Looks items up by id and converts the page state to and from JSON. toJsonWithoutItems writes the
 * choices, and toJson adds the whole item list to them. On reading, choices outside their allowed
 * values fall back to a default, and unknown fields are kept in extra for the next save.
 */
#include "drive_state.h"

#include "suite/common/json_fields.h"

namespace drive {

namespace {

using L = QLatin1StringView;

QString oneOf(const QJsonObject &o, L key, std::initializer_list<L> allowed)
{
    const QString value = json::text(o, key);
    for (L a : allowed)
        if (value == a)
            return value;
    // The first allowed value is the default, so the order of the lists passed in fromJson
    // matters: a viewMode of "tiles" reads as "grid". The list must not be empty.
    return QString(*allowed.begin());
}

} // namespace

const DriveItem *DriveState::item(const QString &id) const
{
    const int i = indexOf(id);
    // The pointer leads into items and holds only until the list is changed.
    return i < 0 ? nullptr : &items.at(i);
}

int DriveState::indexOf(const QString &id) const
{
    // An empty id stands for the root, which has no item.
    if (id.isEmpty())
        return -1;
    for (int i = 0; i < items.size(); ++i)
        if (items.at(i).id == id)
            return i;
    return -1;
}

QJsonObject DriveState::toJson() const
{
    QJsonObject o = toJsonWithoutItems();
    o.insert(L("items"), json::fromRecords(items));
    return o;
}

QJsonObject DriveState::toJsonWithoutItems() const
{
    QJsonObject o = extra;
    o.remove(L("items"));
    o.insert(L("viewMode"), viewMode);
    o.insert(L("sortBy"), sortBy);
    o.insert(L("sortDir"), sortDir);
    o.insert(L("activeSection"), activeSection);
    o.insert(L("currentFolderId"), currentFolderId.isEmpty() ? QJsonValue() : QJsonValue(currentFolderId));
    o.insert(L("showInfoPanel"), showInfoPanel);
    return o;
}

DriveState DriveState::fromJson(const QJsonObject &o)
{
    DriveState s;
    s.items = json::records<DriveItem>(o, L("items"));
    // Lookups by id treat an empty id as no item, so such a record could not be reached.
    s.items.removeIf([](const DriveItem &item) { return item.id.isEmpty(); });
    s.viewMode = oneOf(o, L("viewMode"), {L("grid"), L("list")});
    s.sortBy = oneOf(o, L("sortBy"), {L("name"), L("date"), L("size"), L("type")});
    s.sortDir = oneOf(o, L("sortDir"), {L("asc"), L("desc")});
    s.activeSection = oneOf(o, L("activeSection"), {L("drive"), L("recent"), L("starred"), L("trash")});
    s.currentFolderId = json::text(o, L("currentFolderId"));
    s.showInfoPanel = json::boolean(o, L("showInfoPanel"));
    // The run's own fields of older saves are not carried over.
    s.extra = json::without(o, {L("items"), L("viewMode"), L("sortBy"), L("sortDir"), L("activeSection"), L("currentFolderId"),
                                L("showInfoPanel"), L("selectedIds"), L("searchQuery"), L("filterType"), L("uploadQueue"),
                                L("draggedItemId")});
    return s;
}

} // namespace drive
