/*
 * Holds the fixed table of applications and answers lookups in it, and also reads the application
 * to start from the command line and forms a window title from a value. The table is constant
 * data, so the pointers and the span handed out stay valid for the whole run.
 */
#include "app_registry.h"

#include <array>

namespace frame {

namespace apps {
namespace {

// The row order is the order all() returns. A route is given exactly where the opening is
// FixedRoute and is null elsewhere. The size is written out, so adding a row means raising it too.
constexpr std::array<AppInfo, 16> kApps = {{
    {"writer", "file-text", "blue-400", "blue-600", AppOpening::NewLibraryRecord, nullptr},
    {"sheets", "layout-grid", "emerald-400", "teal-600", AppOpening::NewLibraryRecord, nullptr},
    {"deck", "presentation", "violet-400", "purple-600", AppOpening::NewLibraryRecord, nullptr},
    {"mail", "mail", "orange-400", "orange-500", AppOpening::NewLibraryRecord, nullptr},
    {"calendar", "calendar", "blue-400", "violet-500", AppOpening::NewLibraryRecord, nullptr},
    {"notes", "notebook-pen", "amber-400", "yellow-500", AppOpening::NewLibraryRecord, nullptr},
    {"tasks", "square-check-big", "rose-400", "pink-600", AppOpening::NewLibraryRecord, nullptr},
    {"contacts", "users", "cyan-400", "sky-600", AppOpening::FixedRoute, "/contacts"},
    {"forms", "clipboard-list", "fuchsia-400", "purple-600", AppOpening::FirstForm, nullptr},
    {"board", "pen-tool", "orange-500", "red-500", AppOpening::FirstBoard, nullptr},
    {"messages", "messages-square", "blue-500", "violet-600", AppOpening::FixedRoute, "/messages"},
    {"chat", "message-square", "green-400", "emerald-600", AppOpening::FixedRoute, "/chat"},
    {"video", "video", "sky-400", "teal-500", AppOpening::FixedRoute, "/video"},
    {"drive", "cloud", "blue-400", "sky-500", AppOpening::FixedRoute, "/drive"},
    {"draw", "shapes", "lime-400", "green-600", AppOpening::LatestDrawing, nullptr},
    {"analytics", "chart-column", "indigo-400", "violet-600", AppOpening::FixedRoute, "/analytics"},
}};

const QString kPrefix = QStringLiteral("--app=");

} // namespace

std::span<const AppInfo> all() { return kApps; }

const AppInfo *find(QStringView id)
{
    // Compares exactly and with case: "writer" is found, "Writer" is not.
    for (const AppInfo &app : kApps)
        if (id == QLatin1StringView(app.id))
            return &app;
    return nullptr;
}

bool isAppId(QStringView id) { return find(id) != nullptr; }

QString launchTitle(const QString &value)
{
    // Stays empty for an empty value, which leaves the prefix alone as the title. "writer" gives
    // "Nimbeo — Writer".
    QString display;
    if (!value.isEmpty()) {
        // Full case mapping: "ß" becomes "SS"; a surrogate pair counts as one character.
        const qsizetype first = value.at(0).isHighSurrogate() && value.size() > 1 ? 2 : 1;
        display = value.left(first).toUpper() + value.mid(first);
    }
    return QStringLiteral("Nimbeo — ") + display;
}

std::optional<QString> launchValue(const QStringList &arguments)
{
    // "--app=" with nothing after it yields an empty text, not nullopt, while "--app" alone is
    // passed over. The value is not checked against the table.
    for (const QString &argument : arguments)
        if (argument.startsWith(kPrefix))
            return argument.mid(kPrefix.size());
    return std::nullopt;
}

} // namespace apps

} // namespace frame
