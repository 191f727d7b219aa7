/*
 * Builds the two widgets that begin an application's header. Both are returned without a parent,
 * so the caller must put them in a layout or give them an owner.
 */
#include "app_header.h"

#include "icons.h"
#include "suite/frame/model/routing/router.h"

#include <QLabel>
#include <QToolButton>

namespace frame {

QToolButton *launcherBackButton(Router &router, const QString &objectName)
{
    auto *back = new QToolButton;
    back->setObjectName(objectName);
    back->setText(QStringLiteral("Nimbeo"));
    back->setIcon(icons::icon(QStringLiteral("arrow-left")));
    back->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    back->setAutoRaise(true);
    // The router is also the connection's context: once it is destroyed, a click no longer reaches
    // the captured reference.
    QObject::connect(back, &QToolButton::clicked, &router, [&router] { router.push(QStringLiteral("/dashboard")); });
    return back;
}

QLabel *appMark(const QString &objectName, const QString &icon)
{
    auto *mark = new QLabel;
    mark->setObjectName(objectName);
    mark->setFixedSize(28, 28);
    mark->setAlignment(Qt::AlignCenter);
    // The 16 pixel icon in the 28 pixel square leaves 6 on each side. It is white, so it needs the
    // background colour from the page's sheet to be seen.
    mark->setPixmap(icons::pixmap(icon, 16, Qt::white));
    return mark;
}

} // namespace frame
