/*
 * Converts a MeetingRoom to and from JSON, carrying keys it doesn't recognise through extra so
 * that a load and save keeps them.
 */
#include "meeting_records.h"

#include "suite/common/json_fields.h"

namespace meetings {

QJsonObject MeetingRoom::toJson() const
{
    // Starting from extra lets the four known fields overwrite a key of the same name.
    QJsonObject object = extra;
    object.insert(QLatin1String("id"), id);
    object.insert(QLatin1String("name"), name);
    object.insert(QLatin1String("createdAt"), createdAt);
    object.insert(QLatin1String("code"), code);
    return object;
}

MeetingRoom MeetingRoom::fromJson(const QJsonObject &object)
{
    MeetingRoom room;
    room.id = json::text(object, QLatin1String("id"));
    room.name = json::text(object, QLatin1String("name"));
    room.createdAt = json::text(object, QLatin1String("createdAt"));
    room.code = json::text(object, QLatin1String("code"));
    // These keys must match the ones read above.
    room.extra = json::without(object, {QLatin1String("id"), QLatin1String("name"), QLatin1String("createdAt"),
                                        QLatin1String("code")});
    return room;
}

} // namespace meetings
