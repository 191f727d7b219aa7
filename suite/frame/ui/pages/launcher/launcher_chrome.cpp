/*
 * Builds the launcher's top bar, with the home mark, the documents link and the avatar, and the
 * menu that opens from the avatar. Navigation goes through the frame's router, and the name,
 * initials and role come from the session. The bar is built once and refresh() updates its texts,
 * whereas the menu is made anew for each opening and so reads the user as it is then.
 */
#include "launcher_chrome.h"

#include "suite/frame/model/i18n/translations.h"
#include "suite/frame/model/routing/router.h"
#include "suite/frame/model/session/session_store.h"
#include "launcher_services.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/widgets/gradient_badge.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QWidgetAction>

namespace frame {

// The logout comes first, so the session is already ended when the login page takes over. The
// reload hook is optional; without it the router goes to /login within the running frame.
void signOutAndReload(FrameContext &frame)
{
    frame.session.logout();
    if (frame.launcher.reloadAtLogin)
        frame.launcher.reloadAtLogin();
    else
        frame.router.replace(QStringLiteral("/login"));
}

LauncherChrome::LauncherChrome(FrameContext &frame, QWidget *parent)
    : QWidget(parent), m_frame(frame), m_documents(new QPushButton), m_avatar(new QToolButton)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(28, 14, 28, 6);
    layout->setSpacing(12);

    auto *mark = new QPushButton;
    mark->setObjectName(QStringLiteral("mark"));
    mark->setFlat(true);
    mark->setCursor(Qt::PointingHandCursor);
    mark->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; padding: 0; }"));
    auto *markLayout = new QHBoxLayout(mark);
    markLayout->setContentsMargins(0, 0, 0, 0);
    markLayout->setSpacing(10);
    markLayout->addWidget(new GradientBadge(QStringLiteral("layers"), QStringLiteral("blue-500"), QStringLiteral("violet-600"), 34));
    auto *name = new QLabel(QStringLiteral("Nimbeo"));
    name->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 700; background: transparent;"));
    markLayout->addWidget(name);
    // A button computes its size from its own text and icon and ignores a layout placed inside it,
    // so the room for badge and name is set by hand.
    mark->setMinimumSize(130, 36);
    // Captures the caller's frame by reference, so the frame must outlive this widget.
    connect(mark, &QPushButton::clicked, this, [&frame] { frame.router.push(QStringLiteral("/dashboard")); });

    m_documents->setObjectName(QStringLiteral("documentsLink"));
    m_documents->setCursor(Qt::PointingHandCursor);
    m_documents->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; font-weight: 500; padding: 6px 12px; }"
                                              "QPushButton:hover { background: rgba(148,163,184,0.18); border-radius: 8px; }"));
    connect(m_documents, &QPushButton::clicked, this, [&frame] { frame.router.push(QStringLiteral("/documents")); });

    m_avatar->setObjectName(QStringLiteral("avatar"));
    m_avatar->setFixedSize(38, 38);
    m_avatar->setCursor(Qt::PointingHandCursor);
    m_avatar->setStyleSheet(QStringLiteral("QToolButton { border-radius: 19px; color: white; font-weight: 700; font-size: 13px;"
                                           "background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 #3b82f6, stop:1 #7c3aed); }"));
    connect(m_avatar, &QToolButton::clicked, this, &LauncherChrome::showMenu);

    layout->addWidget(mark);
    layout->addSpacing(8);
    layout->addWidget(m_documents);
    layout->addStretch();
    layout->addWidget(m_avatar);
    refresh();
}

// Has to be called again when the session's user changes, as nothing here listens for that. With
// no user the avatar shows a question mark.
void LauncherChrome::refresh()
{
    m_documents->setText(QStringLiteral("Documents"));
    const auto &user = m_frame.session.user();
    m_avatar->setText(user ? user->initials() : QStringLiteral("?"));
}

void LauncherChrome::showMenu()
{
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("avatarMenu"));
    // popup() returns at once, so the menu lives on the heap and frees itself when closed;
    // otherwise each opening would leave one more child behind.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const auto &user = m_frame.session.user();
    // The label shows rich text, so name and email are escaped and a "<" in a name appears as
    // typed. Passing both to one arg() call keeps a "%2" inside the name from being replaced by
    // the email.
    auto *who = new QLabel(QStringLiteral("<b>%1</b><br><span style='color:#94a3b8'>%2</span>")
                               .arg((user ? user->name : QString()).toHtmlEscaped(),
                                    (user ? user->email : QString()).toHtmlEscaped()));
    who->setContentsMargins(14, 8, 14, 8);
    auto *header = new QWidgetAction(menu);
    header->setDefaultWidget(who);
    menu->addAction(header);
    menu->addSeparator();
    menu->addAction(m_frame.tr(u"layout", u"myDocuments"), this, [this] { m_frame.router.push(QStringLiteral("/documents")); });
    menu->addAction(m_frame.tr(u"layout", u"settings"), this, [this] { m_frame.router.push(QStringLiteral("/settings")); });
    // The role only decides whether this entry is listed.
    if (user && user->role == QLatin1String("admin"))
        menu->addAction(QStringLiteral("Administration"), this, [this] { m_frame.router.push(QStringLiteral("/admin")); });
    menu->addSeparator();
    menu->addAction(m_frame.tr(u"layout", u"signOut"), this, [this] { signOutAndReload(m_frame); });
    // Opens 6 pixels below the avatar. With its width of 38 the x offset is -182, so a menu 220
    // wide ends level with the avatar's right edge.
    menu->popup(m_avatar->mapToGlobal(QPoint(m_avatar->width() - 220, m_avatar->height() + 6)));
}

} // namespace frame
