/*
 * Builds the frame that side panels share: a title bar, a header layout that starts empty, and a
 * scrolling column of rows. A subclass fills the header and the rows, and empties the rows with
 * clearRows before filling them again. The row column always ends in a stretch, and both clearRows
 * and addEmptyText count on it being the last item. Colours come from one style sheet, which
 * setDark rebuilds from the theme and from the panel's "side" property.
 */
#include "reference_panel.h"

#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/icons.h"
#include "suite/writer/ui/writer_texts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace writer {

ReferencePanel::ReferencePanel(const QString &objectName, const QString &title, QWidget *parent) : QFrame(parent)
{
    // Must come before setDark below, which writes the object name into the style sheet's first
    // selector.
    setObjectName(objectName);
    setFixedWidth(kWidth);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *top = new QWidget;
    top->setObjectName(QStringLiteral("writerPanelTop"));
    auto *titleRow = new QHBoxLayout(top);
    titleRow->setContentsMargins(14, 10, 8, 10);
    auto *label = new QLabel(title);
    label->setObjectName(QStringLiteral("writerPanelTitle"));
    auto *close = new QToolButton;
    close->setObjectName(QStringLiteral("writerPanelClose"));
    close->setIcon(frame::icons::icon(QStringLiteral("x")));
    close->setToolTip(wt(u"close"));
    close->setAutoRaise(true);
    // Closing only hides the panel, so its rows and state survive until it is shown again.
    connect(close, &QToolButton::clicked, this, &QWidget::hide);
    titleRow->addWidget(label, 1);
    titleRow->addWidget(close);
    column->addWidget(top);
    m_header = new QVBoxLayout;
    m_header->setContentsMargins(12, 0, 12, 6);
    column->addLayout(m_header);
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("writerPanelBody"));
    m_rows = new QVBoxLayout(body);
    m_rows->setContentsMargins(8, 4, 8, 12);
    m_rows->setSpacing(2);
    // This stretch pushes the rows to the top and stays last for the panel's whole life.
    m_rows->addStretch();
    scroll->setWidget(body);
    column->addWidget(scroll, 1);
    setDark(frame::theme::isDark());
    hide();
}

// Takes items from the front until only the closing stretch is left: with three rows the count
// goes 4, 3, 2, 1 and the loop stops. Widgets are deleted at once, not later, so a row must not
// call this from its own signal handler.
void ReferencePanel::clearRows()
{
    while (m_rows->count() > 1) {
        QLayoutItem *item = m_rows->takeAt(0);
        delete item->widget();
        delete item;
    }
}

void ReferencePanel::addEmptyText(const QStringList &lines)
{
    auto *label = new QLabel(lines.join(QLatin1Char('\n')));
    label->setObjectName(QStringLiteral("writerPanelEmpty"));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setContentsMargins(8, 24, 8, 24);
    // Index count - 1 lies just before the stretch: with two rows and the stretch, the text goes
    // in at index 2.
    m_rows->insertWidget(m_rows->count() - 1, label);
}

// The border is drawn on the edge facing the text: left for a panel whose "side" is "right",
// otherwise right. The property is read only here, so a side set later shows after the next call.
void ReferencePanel::setDark(bool dark)
{
    m_dark = dark;
    setStyleSheet(QStringLiteral("#%1 { background: %2; border: none; border-%3: 1px solid %4; }"
                                 "#writerPanelTitle { font-weight: 600; font-size: 13px; color: %5; }"
                                 "#writerPanelBody, QScrollArea { background: transparent; }"
                                 "#writerPanelEmpty { color: %6; font-size: 12px; }"
                                 "QLabel[role=\"muted\"] { color: %6; }"
                                 "QPushButton[panelRow=\"true\"] { text-align: left; border: none; border-radius: 6px; padding: 5px 6px; "
                                 "color: %5; background: transparent; } QPushButton[panelRow=\"true\"]:hover { background: %7; }")
                      .arg(objectName(), frame::theme::surface().name(), property("side").toString() == QLatin1String("right")
                                                                             ? QStringLiteral("left")
                                                                             : QStringLiteral("right"),
                           frame::theme::border().name(), frame::theme::text().name(),
                           dark ? QStringLiteral("#94a3b8") : QStringLiteral("#64748b"),
                           dark ? QStringLiteral("#1f2937") : QStringLiteral("#f1f5f9")));
}

} // namespace writer
