#pragma once
// The sixteen applications of the launcher, in launcher order.
#include <QString>
#include <QStringList>
#include <optional>
#include <span>

namespace frame {

enum class AppOpening {
    NewLibraryRecord, // a new library record of the app's type at /{id}/{recordId}
    FixedRoute,       // the app's own route
    FirstForm,        // the first form, or a new one
    FirstBoard,       // the first board, or a new one
    LatestDrawing,    // the drawing changed last, or a new one
};

struct AppInfo
{
    const char *id;           // AppId
    const char *icon;         // name in the line-icon set
    const char *gradientFrom; // palette step
    const char *gradientTo;
    AppOpening opening;
    const char *route;        // for FixedRoute
    bool available = true;
};

namespace apps {

std::span<const AppInfo> all();
const AppInfo *find(QStringView id);
bool isAppId(QStringView id);

// "Nimbeo — " + the value with its first character upper-cased by the full mapping.
QString launchTitle(const QString &launchValue);
// The first argument that begins exactly with "--app=": its value, or nullopt.
std::optional<QString> launchValue(const QStringList &arguments);

} // namespace apps

} // namespace frame
