/*
 * Builds the side panel that saves, lists, restores and deletes the versions of the open deck. The
 * session owns the versions and the panel keeps no copy: saving and deleting change them there,
 * then refresh() throws all rows away and builds them again. Restoring first goes through a
 * confirmation dialog and, when it succeeds, asks the panel's owner to close it through
 * closeRequested(). The list is filled by activate(), not by the constructor.
 */
#include "versions_panel.h"
#include "side_panel.h"

#include "suite/common/relative_time.h"
#include "suite/deck/model/deck_editor.h"
#include "suite/deck/model/deck_versions.h"
#include "suite/frame/model/i18n/translations.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/shell/dialogs.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/icons.h"
#include "suite/frame/ui/widgets/layouts.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace deck {

namespace {

// "03 déc. 2026 14:05", or "Dec 03, 2026 14:05".
QString versionDate(qint64 ms, QStringView lang)
{
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(ms).toLocalTime();
    if (lang == u"en")
        return QLocale(QLocale::English).toString(local, QStringLiteral("MMM dd, yyyy HH:mm"));
    // section() from field 1 on drops the text before the first space, which lets the day be
    // written again, padded to two digits: 3 becomes 03.
    const QString month = frenchShortDate(local.date(), false).section(QLatin1Char(' '), 1);
    return QStringLiteral("%1 %2 %3 %4").arg(local.date().day(), 2, 10, QLatin1Char('0')).arg(month).arg(local.date().year()).arg(local.toString(QStringLiteral("HH:mm")));
}

} // namespace

VersionsPanel::VersionsPanel(frame::FrameContext &frame, DeckEditor &editor, QWidget *parent)
    : QWidget(parent), m_frame(frame), m_editor(editor)
{
    const SidePanelFrame parts = buildSidePanel(*this, frame, QStringLiteral("deckVersionsPanel"), QStringLiteral("deckVersionsClose"));
    QVBoxLayout *column = parts.column;
    parts.title->setText(tr(u"versionsTitle"));
    connect(parts.close, &QToolButton::clicked, this, &VersionsPanel::closeRequested);

    m_label = new QLineEdit;
    m_label->setObjectName(QStringLiteral("deckVersionLabel"));
    m_label->setPlaceholderText(tr(u"versionLabelPlaceholder"));
    auto *save = new QPushButton(frame::icons::icon(QStringLiteral("save")), tr(u"versionSave"));
    save->setObjectName(QStringLiteral("deckVersionSave"));
    connect(save, &QPushButton::clicked, this, &VersionsPanel::saveVersion);
    // Enter in the label field takes the same path as the button, so both save, clear the field
    // and rebuild the list.
    connect(m_label, &QLineEdit::returnPressed, this, &VersionsPanel::saveVersion);
    column->addWidget(m_label);
    column->addWidget(save);

    m_body = new QWidget;
    m_body->setObjectName(QStringLiteral("deckVersionsBody"));
    m_entries = new QVBoxLayout(m_body);
    m_entries->setContentsMargins(0, 4, 4, 0);
    m_entries->setSpacing(0);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(m_body);
    column->addWidget(scroll, 1);
    // The panel is not visible yet, so this call only sets the styles and builds no rows.
    applyLook();
}

// Hides QObject::tr inside this class: a bare tr() looks its key up in the "deck" section. Texts
// from another section, or with parameters, go through m_frame.tr directly.
QString VersionsPanel::tr(const char16_t *key) const { return m_frame.tr(u"deck", QStringView(key)); }

// Rebuilds the list on each opening, because a change of look while the panel is hidden does not
// touch the rows.
void VersionsPanel::activate()
{
    show();
    refresh();
}

void VersionsPanel::saveVersion()
{
    // The label goes to the session as typed, even when empty, and must be read before the field
    // is cleared.
    m_editor.session().saveManualVersion(m_label->text());
    m_label->clear();
    refresh();
}

void VersionsPanel::refresh()
{
    // Everything below only appends, so the old rows and the old stretch have to go first or the
    // list would be doubled.
    frame::clearLayout(m_entries);
    const QList<DeckVersion> versions = m_editor.session().versions().getVersions(m_editor.session().docId());
    if (versions.isEmpty()) {
        auto *empty = new QLabel(tr(u"versionsEmpty") + QLatin1Char('\n') + tr(u"versionsEmptyHint"));
        empty->setObjectName(QStringLiteral("deckVersionsEmpty"));
        empty->setAlignment(Qt::AlignCenter);
        empty->setWordWrap(true);
        empty->setStyleSheet(QStringLiteral("color: %1; padding: 24px 0;").arg(frame::theme::mutedText().name()));
        m_entries->addWidget(empty);
    }
    for (const DeckVersion &v : versions)
        m_entries->addWidget(buildEntry(v));
    // Takes up the spare height, so that a short list stays at the top.
    m_entries->addStretch();
}

QWidget *VersionsPanel::buildEntry(const DeckVersion &version)
{
    auto *entry = new QWidget;
    entry->setObjectName(QStringLiteral("deckVersionEntry"));
    auto *row = new QHBoxLayout(entry);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    // The time line: a rule beside each entry, in the accent for versions saved by hand.
    auto *rule = new QWidget;
    rule->setAttribute(Qt::WA_StyledBackground);
    rule->setFixedWidth(3);
    // The object name is what picks the colour: the style sheet in applyLook() gives one name the
    // border colour and the other the accent.
    rule->setObjectName(version.automatic ? QStringLiteral("deckVersionRuleAuto") : QStringLiteral("deckVersionRule"));
    row->addWidget(rule);
    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, 6, 0, 12);
    column->setSpacing(2);
    auto *label = new QLabel(version.label);
    label->setObjectName(QStringLiteral("deckVersionName"));
    label->setWordWrap(true);
    // The label is free text typed by the user; without this, QLabel could take something like
    // <b>x</b> for markup instead of showing it.
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(QStringLiteral("font-weight: 600;"));
    // Counts the slides in the saved data itself; a missing or non-array "slides" gives 0.
    const int slides = int(version.data.value(QStringLiteral("slides")).toArray().size());
    auto *meta = new QLabel(versionDate(version.timestamp, m_frame.tr.lang()) + QStringLiteral(" · ")
                            + m_frame.tr(u"deck", u"versionSlides", {{QStringLiteral("n"), slides}}));
    meta->setObjectName(QStringLiteral("deckVersionMeta"));
    meta->setStyleSheet(QStringLiteral("color: %1; font-size: 11px;").arg(frame::theme::mutedText().name()));
    auto *actions = new QHBoxLayout;
    auto *restore = new QToolButton;
    restore->setObjectName(QStringLiteral("deckVersionRestore"));
    restore->setText(tr(u"versionRestore"));
    restore->setAutoRaise(true);
    // The handlers below run long after refresh() has returned and its list is gone, so they
    // capture a copy of the id and never the version reference.
    const QString id = version.id;
    connect(restore, &QToolButton::clicked, this, [this, id] {
        m_frame.dialogs.confirm(tr(u"versionRestoreConfirm"), tr(u"versionRestoreYes"), m_frame.tr(u"common", u"cancel"), [this, id] {
            if (m_editor.session().restoreVersion(id)) {
                // The selection was made in the deck as it stood before, and what it points to may
                // not exist in the restored one.
                m_editor.setSelection({});
                Q_EMIT closeRequested();
            }
        });
    });
    auto *remove = new QToolButton;
    remove->setObjectName(QStringLiteral("deckVersionDelete"));
    remove->setIcon(frame::icons::icon(QStringLiteral("trash-2"), QColor(0xef4444)));
    remove->setToolTip(tr(u"versionDelete"));
    remove->setAutoRaise(true);
    connect(remove, &QToolButton::clicked, this, [this, id] {
        m_editor.session().versions().deleteVersion(id);
        refresh();
    });
    actions->addWidget(restore);
    actions->addStretch();
    actions->addWidget(remove);
    column->addWidget(label);
    column->addWidget(meta);
    column->addLayout(actions);
    row->addLayout(column, 1);
    return entry;
}

void VersionsPanel::applyLook()
{
    redrawCloseIcon(*this, QStringLiteral("deckVersionsClose"));
    setStyleSheet(QStringLiteral("#deckVersionsPanel { background: %1; border-left: 1px solid %2; } #deckVersionsBody { background: transparent; } "
                                 "#deckVersionRuleAuto { background: %2; border-radius: 1px; } #deckVersionRule { background: %3; border-radius: 1px; } "
                                 "#deckVersionEntry QToolButton { color: %3; }")
                      .arg(frame::theme::surface().name(), frame::theme::border().name(), frame::theme::accent().name()));
    // The rows carry the muted text colour in their own style sheets, fixed when they were built,
    // so a new look needs new rows. A hidden panel leaves that to activate().
    if (isVisible())
        refresh();
}

} // namespace deck
