/*
 * Builds the two cards under the tiles from the library as it stands at construction: recent
 * documents, left out when the library is empty, and quick access. Both cards make their entries
 * with row(), a button filled with labels. recentCard() keeps the title and age labels of each
 * document it shows in m_recent, and follow() later uses them to update a row without rebuilding.
 * When follow() returns false, the owner has to build a new instance, since the cards themselves
 * are never refilled.
 */
#include "recent_documents.h"

#include "suite/common/relative_time.h"
#include "suite/frame/model/apps/app_opener.h"
#include "suite/frame/model/apps/app_registry.h"
#include "suite/frame/model/i18n/language_store.h"
#include "suite/frame/model/i18n/translations.h"
#include "suite/frame/model/library/document_library.h"
#include "suite/frame/model/library/library_change.h"
#include "suite/frame/model/routing/router.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/gradient_badge.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace frame {

namespace {

// Types a click can open. Each one serves both as an application id, for the badge, and as the
// first part of the route, so a document of type "notes" with id "42" opens /notes/42.
const QStringList kOpenableTypes = {QStringLiteral("writer"), QStringLiteral("sheets"), QStringLiteral("deck"),
                                    QStringLiteral("mail"),   QStringLiteral("calendar"), QStringLiteral("notes")};

QFrame *card()
{
    auto *frame = new QFrame;
    frame->setProperty("role", "card");
    return frame;
}

QLabel *heading(const QString &text)
{
    auto *label = new QLabel(text);
    label->setProperty("role", "heading");
    return label;
}

// A flat, full-width button laid out with a badge, two lines of text and a trailing text;
// `labels` receives the title's and the trailing text's labels.
QPushButton *row(QWidget *badge, const QString &title, const QString &subtitle, const QString &trailing,
                 std::pair<QLabel *, QLabel *> *labels = nullptr)
{
    auto *button = new QPushButton;
    button->setCursor(Qt::PointingHandCursor);
    // A push button takes its size hint from its own text and icon, not from a layout placed
    // inside it, so without a minimum height the badge and the two lines would be squeezed.
    button->setMinimumHeight(54);
    button->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; border-radius: 10px; text-align: left; }"
                                         "QPushButton:hover { background: rgba(148,163,184,0.16); }"));
    auto *layout = new QHBoxLayout(button);
    layout->setContentsMargins(10, 6, 10, 6);
    layout->setSpacing(12);
    layout->addWidget(badge);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(1);
    auto *titleLabel = new QLabel(title);
    titleLabel->setStyleSheet(QStringLiteral("font-weight: 600; background: transparent;"));
    texts->addWidget(titleLabel);
    if (!subtitle.isEmpty()) {
        auto *sub = new QLabel(subtitle);
        sub->setProperty("role", "muted");
        sub->setStyleSheet(QStringLiteral("font-size: 12px; background: transparent;"));
        texts->addWidget(sub);
    }
    layout->addLayout(texts, 1);
    if (!trailing.isEmpty()) {
        auto *end = new QLabel(trailing);
        end->setProperty("role", "muted");
        end->setStyleSheet(QStringLiteral("font-size: 12px; background: transparent;"));
        layout->addWidget(end);
        // With no trailing text there is no label, and the second pointer keeps the caller's
        // value. recentCard() passes nulls in, which is why follow() tests it.
        if (labels)
            labels->second = end;
    }
    if (labels)
        labels->first = titleLabel;
    // The labels cover most of the button; letting mouse events pass through them keeps clicks and
    // the hover style working over the text. This has to come after the last label is added.
    for (QLabel *label : button->findChildren<QLabel *>())
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return button;
}

} // namespace

LibrarySections::LibrarySections(FrameContext &frame, QWidget *parent)
    : QWidget(parent), m_frame(frame)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(18);
    // Read once: the choice between the two forms holds for this instance's lifetime. The first
    // document arrives as a Created or Reset change, for which follow() asks for a rebuild.
    const bool empty = frame.library.docs().isEmpty();
    // Stretch factors 3 and 2 give the recent card about three fifths of the width; alone, quick
    // access takes the full row.
    if (!empty)
        layout->addWidget(recentCard(), 3);
    layout->addWidget(quickAccessCard(empty), 2);
}

QWidget *LibrarySections::recentCard()
{
    QFrame *box = card();
    box->setObjectName(QStringLiteral("recentDocuments"));
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(18, 16, 18, 14);
    auto *top = new QHBoxLayout;
    top->addWidget(heading(m_frame.tr(u"dashboard", u"recentDocuments")));
    top->addStretch();
    auto *all = new QPushButton(m_frame.tr(u"dashboard", u"allDocuments"));
    all->setObjectName(QStringLiteral("allDocuments"));
    all->setProperty("role", "link");
    all->setCursor(Qt::PointingHandCursor);
    connect(all, &QPushButton::clicked, this, [this] { m_frame.router.push(QStringLiteral("/documents")); });
    top->addWidget(all);
    layout->addLayout(top);

    // One time for the whole list, so that the ages are measured from the same instant.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QList<SuiteDocument> &docs = m_frame.library.docs();
    // Takes the first five in the library's own order, without sorting: 3 documents give 3 rows,
    // 12 give 5.
    for (qsizetype i = 0; i < std::min<qsizetype>(5, docs.size()); ++i) {
        const SuiteDocument &doc = docs[i];
        // Records of other types (tasks placeholders …) take the Writer look and open nothing.
        const AppInfo *app = apps::find(kOpenableTypes.contains(doc.type) ? doc.type : QStringLiteral("writer"));
        // app is used unchecked, here and for the badge colours, so "writer" and each openable
        // type must be in the application registry.
        auto *badge = new GradientBadge(QLatin1String(app->icon), QLatin1String(app->gradientFrom), QLatin1String(app->gradientTo), 34);
        std::pair<QLabel *, QLabel *> labels{nullptr, nullptr};
        QPushButton *entry = row(badge, shownTitle(doc), QString(), age(doc, now), &labels);
        // An entry in m_recent is what makes a document count as shown in follow().
        m_recent.insert(doc.id, labels);
        entry->setObjectName(QStringLiteral("recent-%1").arg(doc.id));
        // Copies for the lambda: doc refers into the library's list, which may have changed by the
        // time of the click.
        const QString type = doc.type;
        const QString id = doc.id;
        connect(entry, &QPushButton::clicked, this, [this, type, id] {
            if (kOpenableTypes.contains(type))
                m_frame.router.push(QLatin1Char('/') + type + QLatin1Char('/') + id);
        });
        layout->addWidget(entry);
    }
    layout->addStretch();
    return box;
}

bool LibrarySections::follow(const LibraryChange &change)
{
    // A new record can push the others down and a reset can change anything, so the rows can't be
    // kept.
    if (change.is(LibraryChange::Reset) || change.is(LibraryChange::Created))
        return false;
    const auto shown = m_recent.constFind(change.id);
    if (shown == m_recent.cend())
        return true; // the five newest stay the same
    // Deleting a shown document frees a row that the next one should fill, which takes a rebuild.
    // Deleting one that isn't shown has already returned true above.
    if (change.is(LibraryChange::Deleted))
        return false;
    // Just the texts change and the row stays where it is. If the library no longer has the
    // record, the old texts remain and the change still counts as followed.
    if (const std::optional<SuiteDocument> doc = m_frame.library.getDoc(change.id)) {
        shown->first->setText(shownTitle(*doc));
        if (shown->second)
            shown->second->setText(age(*doc, QDateTime::currentDateTimeUtc()));
    }
    return true;
}

QString LibrarySections::shownTitle(const SuiteDocument &doc) const
{
    // New records are titled "Sans titre" whatever the language.
    const bool untitled = doc.title.isEmpty() || doc.title == QLatin1String("Sans titre");
    return untitled ? m_frame.tr(u"common", u"untitled") : doc.title;
}

QString LibrarySections::age(const SuiteDocument &doc, const QDateTime &now) const
{
    return relativeAge(doc.updatedAt, now, AgeStyle::Launcher, m_frame.language.lang());
}

QWidget *LibrarySections::quickAccessCard(bool empty)
{
    QFrame *box = card();
    box->setObjectName(QStringLiteral("quickAccess"));
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(18, 16, 18, 14);
    // The same card serves both cases: an empty library changes the heading and adds the welcome
    // text, while the shortcuts below stay the same.
    layout->addWidget(heading(m_frame.tr(u"dashboard", empty ? u"getStarted" : u"quickAccess")));
    if (empty) {
        auto *welcome = new QLabel(m_frame.tr(u"dashboard", u"welcome"));
        welcome->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 700;"));
        auto *text = new QLabel(m_frame.tr(u"dashboard", u"welcomeText"));
        text->setProperty("role", "muted");
        text->setWordWrap(true);
        layout->addWidget(welcome);
        layout->addWidget(text);
    }
    // Fixed ids, each of which must exist in the registry, as the result of find() is used without
    // a check.
    for (const char *id : {"writer", "notes", "tasks", "messages"}) {
        const QString appId = QLatin1String(id);
        const AppInfo *app = apps::find(appId);
        auto *badge = new GradientBadge(QLatin1String(app->icon), QLatin1String(app->gradientFrom), QLatin1String(app->gradientTo), 34);
        QPushButton *entry = row(badge, m_frame.tr.mapEntry(u"apps", appId, u"name"),
                                 m_frame.tr.mapEntry(u"apps", appId, u"description"), QString());
        entry->setObjectName(QStringLiteral("quick-%1").arg(appId));
        // Goes through the application opener by id, unlike the recent rows, which push a
        // document's route themselves.
        connect(entry, &QPushButton::clicked, this, [this, appId] { m_frame.apps.open(appId); });
        layout->addWidget(entry);
    }
    layout->addStretch();
    return box;
}

} // namespace frame
