/*
 * Lists the saved versions of one document, with buttons to save, restore and delete. Only
 * deletion is carried out here, through the store; saving and restoring are signals for the owner
 * to act on. After a restore the owner calls markRestored, which puts a badge on that version
 * until a timer takes it off. Store changes, the badge and the timer all go through the base
 * class's changed, and refresh then rebuilds every card.
 */
#include "history_panel.h"

#include "suite/common/autosave/autosave_clock.h"
#include "suite/common/relative_time.h"
#include "suite/frame/ui/widgets/icons.h"
#include "suite/frame/ui/widgets/layouts.h"
#include "suite/writer/model/review/versions_store.h"
#include "suite/writer/ui/writer_texts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace writer {
namespace {

// The colours are a piece of style sheet placed at the start of the rule, so they must end with a
// semicolon, as in "background: #dcfce7; color: #15803d;".
QLabel *pill(const QString &text, const char *name, const QString &colours)
{
    auto *label = new QLabel(text);
    label->setObjectName(QLatin1String(name));
    label->setStyleSheet(QStringLiteral("QLabel { %1 border-radius: 8px; padding: 1px 8px; font-size: 11px; font-weight: 600; }").arg(colours));
    return label;
}

QToolButton *iconButton(const QString &icon, const QString &title, const QString &name)
{
    auto *button = new QToolButton;
    button->setObjectName(name);
    button->setIcon(frame::icons::icon(icon));
    button->setToolTip(title);
    // The button shows no text, so its title serves as both tooltip and accessible name.
    button->setAccessibleName(title);
    button->setAutoRaise(true);
    // Keeps a click from taking the keyboard focus away from where the user is working.
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

HistoryPanel::HistoryPanel(VersionsStore &store, QString documentId, QWidget *parent)
    : ReviewPanel(QStringLiteral("writerHistoryPanel"), wt(u"historyTitle"), parent), m_store(store),
      m_documentId(std::move(documentId))
{
    QPushButton *save = cardButton(wt(u"saveVersionNow"), QStringLiteral("writerSaveVersionNow"), QStringLiteral("primary"));
    save->setToolTip(wt(u"saveVersionNowHint"));
    save->setIcon(frame::icons::icon(QStringLiteral("save"), Qt::white));
    connect(save, &QPushButton::clicked, this, &HistoryPanel::saveRequested);
    header()->addWidget(save, 0, Qt::AlignLeft);
    auto *cap = new QLabel(wt(u"versionsFooter"));
    cap->setProperty("role", "muted");
    cap->setAlignment(Qt::AlignCenter);
    cap->setStyleSheet(QStringLiteral("font-size: 11px;"));
    footer()->addWidget(cap);
    m_restoredTimer.setSingleShot(true);
    connect(&m_restoredTimer, &QTimer::timeout, this, [this] {
        // The id is cleared first, so that the rebuild asked for next no longer finds a version to
        // badge.
        m_restoredId.clear();
        changed();
    });
    connect(&m_store, &VersionsStore::changed, this, &HistoryPanel::changed);
}

// Ages are measured against the current autosave clock instead of asking the system directly, so
// they follow whichever clock is in place there. Its milliseconds are read as UTC.
QString HistoryPanel::ageOf(const WriterVersion &version)
{
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(autosave::AutosaveClock::current().nowMs(), Qt::UTC);
    return relativeAge(version.createdAt, now, AgeStyle::Versions, writerLanguage());
}

// Only one version carries the badge, so a second restore moves it. Starting a running timer
// begins it anew, which gives the later badge its full kRestoredMs.
void HistoryPanel::markRestored(const QString &versionId)
{
    m_restoredId = versionId;
    m_restoredTimer.start(kRestoredMs);
    changed();
}

void HistoryPanel::refresh()
{
    frame::clearLayout(list());
    const QList<WriterVersion> versions = m_store.getDocVersions(m_documentId);
    setCount(int(versions.size()));
    if (versions.isEmpty())
        list()->addWidget(emptyText(wt(u"versionsEmpty")));
    for (const WriterVersion &version : versions)
        list()->addWidget(card(version));
    // The stretch went with the cleared list and is needed again to keep the cards at the top.
    list()->addStretch();
}

QWidget *HistoryPanel::card(const WriterVersion &version)
{
    QFrame *card = reviewCard(QStringLiteral("writerVersion_") + version.id);
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(12, 8, 6, 8);
    auto *column = new QVBoxLayout;
    column->setSpacing(4);
    auto *badges = new QHBoxLayout;
    badges->setSpacing(6);
    badges->addWidget(version.isAutomatic() ? pill(wt(u"versionAuto"), "versionBadge", QStringLiteral("background: #e2e8f0; color: #475569;"))
                                            : pill(wt(u"versionManual"), "versionBadge", QStringLiteral("background: #dbeafe; color: #1d4ed8;")));
    // m_restoredId is empty while no badge is due.
    if (version.id == m_restoredId)
        badges->addWidget(pill(wt(u"versionRestored"), "versionRestored", QStringLiteral("background: #dcfce7; color: #15803d;")));
    badges->addStretch();
    column->addLayout(badges);
    // A blank title and the literal "Sans titre" are both shown as the untitled text of the
    // interface language. Trimming serves the test only: "Rapport " is shown as stored, and three
    // spaces count as untitled.
    auto *title = new QLabel(version.title.trimmed().isEmpty() || version.title == QLatin1String("Sans titre") ? wt(u"untitled") : version.title);
    title->setObjectName(QStringLiteral("versionTitle"));
    title->setTextFormat(Qt::PlainText);
    title->setWordWrap(true);
    title->setStyleSheet(QStringLiteral("font-weight: 600;"));
    column->addWidget(title);
    auto *meta = new QLabel(ageOf(version) + QStringLiteral(" · ") + wt(u"versionWords", {{QStringLiteral("n"), QString::number(version.wordCount)}}));
    meta->setObjectName(QStringLiteral("versionMeta"));
    meta->setProperty("role", "muted");
    meta->setStyleSheet(QStringLiteral("font-size: 11px;"));
    column->addWidget(meta);
    row->addLayout(column, 1);
    QToolButton *restore = iconButton(QStringLiteral("rotate-ccw"), wt(u"restoreVersion"), QStringLiteral("versionRestore"));
    QToolButton *remove = iconButton(QStringLiteral("trash-2"), wt(u"deleteVersion"), QStringLiteral("versionDelete"));
    // Captures the whole version by value, because the list it comes from ends with refresh while
    // the button lives on.
    connect(restore, &QToolButton::clicked, this, [this, version] { Q_EMIT restoreRequested(version); });
    const QString id = version.id;
    // Deleting needs only the id. The card isn't removed here; that is left to the rebuild after
    // the store's changed signal.
    connect(remove, &QToolButton::clicked, this, [this, id] { m_store.deleteVersion(id); });
    row->addWidget(restore, 0, Qt::AlignTop);
    row->addWidget(remove, 0, Qt::AlignTop);
    return card;
}

} // namespace writer
