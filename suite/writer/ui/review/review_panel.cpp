/*
 * Builds the shell that the review panels share: a fixed-width column with a header, a scrolling
 * list and a footer, whose layouts are handed out for subclasses to fill. Data changes arrive
 * through changed(), which either refreshes at once or leaves a stale flag for showEvent() to act
 * on. The free functions at the end make cards and buttons that carry dynamic properties, and the
 * style sheet in restyle() selects on those same properties, so the two must be kept in step.
 */
#include "review_panel.h"

#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/icons.h"
#include "suite/writer/ui/writer_texts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace writer {

ReviewPanel::ReviewPanel(const QString &name, const QString &title, QWidget *parent) : QFrame(parent)
{
    // The name has to be set before restyle() runs at the end, because the first rule of the style
    // sheet selects this frame by it. It also prefixes the names of the count and close widgets.
    setObjectName(name);
    setFixedWidth(kWidth);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *top = new QWidget;
    top->setObjectName(QStringLiteral("reviewPanelTop"));
    m_header = new QVBoxLayout(top);
    m_header->setContentsMargins(16, 12, 10, 10);
    m_header->setSpacing(8);
    auto *row = new QHBoxLayout;
    auto *heading = new QLabel(title);
    heading->setProperty("role", "heading");
    m_count = new QLabel;
    m_count->setObjectName(name + QStringLiteral("Count"));
    m_count->setProperty("reviewCount", true);
    m_count->hide();
    auto *close = new QToolButton;
    close->setObjectName(name + QStringLiteral("Close"));
    close->setIcon(frame::icons::icon(QStringLiteral("x")));
    close->setAutoRaise(true);
    close->setFocusPolicy(Qt::NoFocus);
    // A plain hide(), as when the workspace swaps panels, does not pass through here and so emits
    // nothing.
    connect(close, &QToolButton::clicked, this, [this] {
        hide();
        Q_EMIT closed();
    });
    row->addWidget(heading);
    row->addWidget(m_count);
    row->addStretch();
    row->addWidget(close);
    m_header->addLayout(row);
    column->addWidget(top);

    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("reviewPanelList"));
    m_list = new QVBoxLayout(content);
    m_list->setContentsMargins(12, 4, 12, 12);
    m_list->setSpacing(8);
    // The stretch takes the spare height and keeps a short list at the top. Cards must be inserted
    // before it; one appended after it would sink to the bottom.
    m_list->addStretch();
    m_scroller = new QScrollArea;
    m_scroller->setWidgetResizable(true);
    m_scroller->setFrameShape(QFrame::NoFrame);
    m_scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroller->setWidget(content);
    column->addWidget(m_scroller, 1);
    m_footer = new QVBoxLayout;
    m_footer->setContentsMargins(12, 8, 12, 10);
    column->addLayout(m_footer);
    restyle();
}

void ReviewPanel::setCount(int count)
{
    m_count->setText(QString::number(count));
    m_count->setVisible(count > 0);
}

void ReviewPanel::restyle()
{
    const bool dark = frame::theme::isDark();
    // The colours are read from the theme at this moment, so a theme change shows only after
    // another call.
    setStyleSheet(QStringLiteral("#%1 { background: %2; border-left: 1px solid %3; }"
                                 "#reviewPanelList, #reviewPanelTop { background: %2; }"
                                 "QFrame[reviewCard=\"true\"] { background: %4; border: 1px solid %3; border-radius: 10px; }"
                                 "QLabel[reviewCount=\"true\"] { background: %5; color: %6; border-radius: 9px; padding: 1px 7px; font-weight: 600; }"
                                 "QPushButton[cardButton=\"true\"] { padding: 3px 8px; font-size: 12px; border-radius: 6px; }")
                      .arg(objectName(), frame::theme::surface().name(), frame::theme::border().name(),
                           dark ? QStringLiteral("#111827") : QStringLiteral("#f8fafc"),
                           dark ? QStringLiteral("#1e3a8a") : QStringLiteral("#dbeafe"),
                           dark ? QStringLiteral("#bfdbfe") : QStringLiteral("#1d4ed8")));
}

QLabel *ReviewPanel::emptyText(const QString &text)
{
    auto *label = new QLabel(text);
    label->setObjectName(QStringLiteral("reviewEmpty"));
    label->setProperty("role", "muted");
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setContentsMargins(8, 32, 8, 8);
    return label;
}

void ReviewPanel::showEvent(QShowEvent *event)
{
    QFrame::showEvent(event);
    // The flag starts true, so the first show fills the list; the constructor cannot, as refresh()
    // is still pure virtual there.
    if (m_stale) {
        m_stale = false;
        refresh();
    }
}

void ReviewPanel::changed()
{
    // This is also false while a parent is hidden. Qt sends a show event when that parent appears,
    // so the flag is still picked up.
    if (isVisible())
        refresh();
    else
        m_stale = true;
}

QFrame *reviewCard(const QString &name)
{
    auto *card = new QFrame;
    card->setObjectName(name);
    card->setProperty("reviewCard", true);
    return card;
}

QPushButton *cardButton(const QString &text, const QString &name, const QString &role)
{
    auto *button = new QPushButton(text);
    button->setObjectName(name);
    button->setProperty("cardButton", true);
    if (!role.isEmpty())
        button->setProperty("role", role);
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace writer
