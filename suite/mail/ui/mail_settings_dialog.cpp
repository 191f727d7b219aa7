/*
 * Lays out a titled dialog with a list of tab names on the left, a stack of pages on the right and
 * a close button below. The row number ties the two together: one table fills the list and the
 * stack in the same order, so the row chosen in the list is the index of the page to show. Each
 * tab also has an untranslated name, by which showTab finds its row. The pages come from the
 * settingstabs functions, which receive the stores directly; the dialog itself reads and writes no
 * setting.
 */
#include "mail_settings_dialog.h"

#include "settings_tabs.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/theme/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace mail {

MailSettingsDialog::MailSettingsDialog(frame::FrameContext &frame, MailStore &store, MailSettingsStore &settings, QWidget *parent)
    : FormDialog(parent), m_text(frame.tr)
{
    setObjectName(QStringLiteral("mailSettingsDialog"));
    setWindowTitle(m_text(u"settingsTitle"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto *title = new QLabel(m_text(u"settingsTitle"));
    title->setStyleSheet(QStringLiteral("font-size: 17px; font-weight: 700; padding: 16px 24px 12px 24px;"));
    outer->addWidget(title);
    auto *body = new QHBoxLayout;
    body->setSpacing(0);
    m_tabs = new QListWidget;
    m_tabs->setObjectName(QStringLiteral("settingsTabs"));
    m_tabs->setFixedWidth(190);
    m_tabs->setFrameShape(QFrame::NoFrame);
    // The selected row is tinted with a translucent accent, stronger on a dark theme. The colour
    // must be written as HexArgb below, because the plain name() drops the alpha and would give a
    // solid fill.
    QColor chosen = frame::theme::accent();
    chosen.setAlphaF(frame::theme::isDark() ? 0.28f : 0.12f);
    m_tabs->setStyleSheet(QStringLiteral("QListWidget#settingsTabs { background: %1; border-right: 1px solid %2; padding: 6px; outline: 0; }"
                                         "QListWidget#settingsTabs::item { padding: 7px 10px; border-radius: 6px; color: %3; }"
                                         "QListWidget#settingsTabs::item:hover { background: %2; }"
                                         "QListWidget#settingsTabs::item:selected { background: %4; color: %5; }")
                              .arg(frame::theme::background().name(), frame::theme::border().name(), frame::theme::text().name(),
                                   chosen.name(QColor::HexArgb), frame::theme::accent().name()));
    m_pages = new QStackedWidget;
    body->addWidget(m_tabs);
    body->addWidget(m_pages, 1);
    outer->addLayout(body, 1);

    const Text &text = m_text;
    // The pages are all built here, before the dialog is shown. A tab's place in this table is
    // both its list row and its stack index: "rules" is row 6 and page 6.
    const QList<std::tuple<const char *, const char16_t *, QWidget *>> tabs{
        {"general", u"setTabGeneral", settingstabs::general(text, settings)},
        {"signature", u"setTabSignature", settingstabs::signatures(text, settings)},
        {"display", u"setTabDisplay", settingstabs::display(text, settings)},
        {"shortcuts", u"setTabShortcuts", settingstabs::shortcuts(text, settings)},
        {"identity", u"setTabIdentity", settingstabs::identity(text, settings)},
        {"vacation", u"setTabVacation", settingstabs::vacation(text, settings)},
        {"rules", u"setTabRules", settingstabs::rules(text, store)},
        {"labels", u"setTabLabels", settingstabs::labels(frame, text, store)},
        {"notifications", u"setTabNotifications", settingstabs::notifications(text, settings)},
        {"advanced", u"setTabAdvanced", settingstabs::advanced(frame, text, store, settings)},
    };
    for (const auto &[name, label, page] : tabs) {
        auto *item = new QListWidgetItem(m_text(label), m_tabs);
        item->setData(Qt::UserRole, QString::fromLatin1(name));
        page->setProperty("settingsTab", QString::fromLatin1(name));
        // The stack becomes the page's parent, so the pages are destroyed with the dialog.
        m_pages->addWidget(page);
    }
    connect(m_tabs, &QListWidget::currentRowChanged, m_pages, &QStackedWidget::setCurrentIndex);
    // A filled list still has no current row. Setting it after the connection highlights the first
    // tab and takes the same path as a click.
    m_tabs->setCurrentRow(0);

    auto *footer = new QHBoxLayout;
    footer->setContentsMargins(24, 10, 24, 14);
    footer->addStretch(1);
    auto *close = new QPushButton(m_text(u"close"));
    close->setObjectName(QStringLiteral("settingsClose"));
    // Push buttons in a dialog are auto-default unless told otherwise, which would let Enter in a
    // field press this one.
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    footer->addWidget(close);
    outer->addLayout(footer);
    resize(880, 620);
}

void MailSettingsDialog::showTab(const QString &name)
{
    // A name that matches no row leaves the current tab as it is.
    for (int i = 0; i < m_tabs->count(); ++i)
        if (m_tabs->item(i)->data(Qt::UserRole).toString() == name)
            m_tabs->setCurrentRow(i);
}

QWidget *MailSettingsDialog::currentTab() const
{
    return m_pages->currentWidget();
}

} // namespace mail
