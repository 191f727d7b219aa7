#pragma once
// The start of an application's header: the "Nimbeo" button back to the launcher and the
// application's square mark, coloured by the page's style sheet through its object name.
#include <QString>

class QLabel;
class QToolButton;

namespace frame {

class Router;

QToolButton *launcherBackButton(Router &router, const QString &objectName = QStringLiteral("backToLauncher"));
QLabel *appMark(const QString &objectName, const QString &icon);

} // namespace frame
