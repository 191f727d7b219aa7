/*
 * Decides whether one file may include another from their two paths alone, without opening them.
 * placeOf() turns a path into a layer, and for application folders also a name; crossing()
 * compares the two places and returns the reason for a refusal. A path that fits no layer, an
 * empty one included, counts as Outside and is let through.
 */
#include "include_layers.h"

#include <QStringList>

namespace layers {

Place placeOf(const QString &path)
{
    const QStringList parts = path.split(QLatin1Char('/'));
    if (parts.value(0) == QLatin1String("shell"))
        return {Layer::Shell, {}};
    // The size check also makes parts[1] and parts[2] valid below. "suite/main.cpp" has two parts
    // and is Outside.
    if (parts.value(0) != QLatin1String("suite") || parts.size() < 3)
        return {};
    const QString folder = parts[1];
    if (folder == QLatin1String("common"))
        return {Layer::Common, {}};
    if (folder == QLatin1String("updater"))
        return {Layer::Updater, {}};
    const QString side = parts[2];
    // Whatever in the frame is not under ui counts as its model.
    if (folder == QLatin1String("frame"))
        return {side == QLatin1String("ui") ? Layer::FrameUi : Layer::FrameModel, {}};
    if (side == QLatin1String("model"))
        return {Layer::AppModel, folder};
    if (side == QLatin1String("ui"))
        return {Layer::AppUi, folder};
    return {};
}

std::optional<QString> crossing(const QString &from, const QString &to)
{
    const Place source = placeOf(from);
    const Place target = placeOf(to);
    if (source.layer == Layer::Outside || target.layer == Layer::Outside)
        return std::nullopt;
    // Tested before the switch, so the cases below need not deal with a shell target.
    if (target.layer == Layer::Shell)
        return source.layer == Layer::Shell ? std::nullopt : std::optional(QStringLiteral("only the shell includes the shell"));
    const bool targetIsUi = target.layer == Layer::FrameUi || target.layer == Layer::AppUi;
    const bool targetIsApp = target.layer == Layer::AppModel || target.layer == Layer::AppUi;
    switch (source.layer) {
    case Layer::Common:
        if (target.layer != Layer::Common)
            return QStringLiteral("common includes only common");
        break;
    case Layer::FrameModel:
    case Layer::Updater:
        if (targetIsUi)
            return QStringLiteral("a model includes no interface");
        if (targetIsApp)
            return QStringLiteral("the frame includes no application");
        break;
    case Layer::FrameUi:
        if (targetIsApp)
            return QStringLiteral("the frame includes no application");
        break;
    case Layer::AppModel:
        if (targetIsUi)
            return QStringLiteral("a model includes no interface");
        break;
    case Layer::AppUi:
        // Another application's model passes, as does the application's own interface.
        if (target.layer == Layer::AppUi && target.app != source.app)
            return QStringLiteral("an application includes no other application's interface");
        break;
    case Layer::Shell:
    case Layer::Outside:
        break;
    }
    return std::nullopt;
}

} // namespace layers
