/*
 * Puts a title and close button at the top of a panel, and can later replace the button's icon by
 * finding it under its name.
 */
#include "side_panel.h"

#include "suite/frame/model/i18n/translations.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/widgets/icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace deck {

// The panel must not have a layout yet. The title comes back empty and the close button
// unconnected, for the caller to complete; the panel owns both.
SidePanelFrame buildSidePanel(QWidget &panel, frame::FrameContext &frame, const QString &panelName, const QString &closeName)
{
    panel.setObjectName(panelName);
    // A plain QWidget subclass needs this to paint a style sheet background.
    panel.setAttribute(Qt::WA_StyledBackground);
    panel.setFixedWidth(288);
    SidePanelFrame parts;
    parts.column = new QVBoxLayout(&panel);
    parts.column->setContentsMargins(14, 12, 14, 12);
    parts.column->setSpacing(8);
    auto *head = new QHBoxLayout;
    parts.title = new QLabel;
    parts.title->setStyleSheet(QStringLiteral("font-size: 14px; font-weight: 600;"));
    parts.close = new QToolButton;
    parts.close->setObjectName(closeName);
    parts.close->setIcon(frame::icons::icon(QStringLiteral("x")));
    parts.close->setAutoRaise(true);
    parts.close->setToolTip(frame.tr(u"common", u"close"));
    head->addWidget(parts.title, 1);
    head->addWidget(parts.close);
    parts.column->addLayout(head);
    return parts;
}

// Does nothing when the panel holds no tool button of that name.
void redrawCloseIcon(QWidget &panel, const QString &closeName)
{
    if (auto *close = panel.findChild<QToolButton *>(closeName))
        close->setIcon(frame::icons::icon(QStringLiteral("x")));
}

} // namespace deck
