#pragma once
// The layers of docs/architecture.md as a rule on includes: which folder may include
// which. Dependencies point one way: ui → model → frame model → common; an application
// reaches another only through its model; nothing includes the shell.
#include <QString>
#include <optional>

namespace layers {

enum class Layer { Common, FrameModel, FrameUi, Updater, AppModel, AppUi, Shell, Outside };

struct Place
{
    Layer layer = Layer::Outside;
    QString app; // for AppModel and AppUi
};

// Where a file of the tree sits, from its path relative to the source folder.
Place placeOf(const QString &path);

// Why `from` may not include `to` (both relative to the source folder); nullopt when it may.
std::optional<QString> crossing(const QString &from, const QString &to);

} // namespace layers
