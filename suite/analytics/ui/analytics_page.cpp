/*
 * Shows the dashboard: a sidebar of sections, a header with the period, theme and export buttons,
 * and one section's content in a scroll area. Clicks on a section or period write to the analytics
 * store, and the store's changed signal leads back here through scheduleRefresh, so the store
 * decides what is drawn. Changes in the watched data stores take a slower path through
 * sourceChanged. Both end in refresh(), which renews the texts and look and rebuilds the section
 * from scratch. While the page is hidden, changes only set m_stale, and showEvent catches up.
 */
#include "analytics_page.h"

#include "section_support.h"
#include "suite/analytics/model/analytics_store.h"
#include "suite/frame/model/i18n/language_store.h"
#include "suite/frame/model/routing/router.h"
#include "suite/frame/model/theme/theme_store.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/routing/page_host.h"
#include "suite/frame/ui/shell/dialogs.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/gradient_badge.h"
#include "suite/frame/ui/widgets/icons.h"

#include <QButtonGroup>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollArea>
#include <QStandardPaths>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace analytics {

namespace {

// The key names the section in the store, and is also part of the object names and translation
// keys; the icon is drawn by applyLook.
struct SectionInfo
{
    const char *key;
    const char *icon;
};

// The position here is the button id and the index into the label lists. A new section also needs
// an entry in builderOf, or it opens the overview, and one in badgeOf if it has a count.
constexpr SectionInfo kSections[] = {
    {"overview", "layout-dashboard"}, {"documents", "file-text"}, {"drive", "hard-drive"}, {"productivite", "square-check-big"},
    {"collaboration", "users"},       {"contacts", "contact"},    {"boards", "presentation"},
};

// Sections without a count give 0, which refreshSideBar shows as no badge.
int badgeOf(const SectionBadges &badges, QLatin1StringView key)
{
    if (key == QLatin1String("documents"))
        return badges.documents;
    if (key == QLatin1String("drive"))
        return badges.drive;
    if (key == QLatin1String("productivite"))
        return badges.tasks;
    if (key == QLatin1String("contacts"))
        return badges.contacts;
    if (key == QLatin1String("boards"))
        return badges.boards;
    return 0;
}

using Builder = QWidget *(*)(const SectionContext &);

// A key that is not in the map, such as an outdated stored one, opens the overview.
Builder builderOf(const QString &section)
{
    static const QHash<QString, Builder> builders{
        {QStringLiteral("overview"), &overviewSection},         {QStringLiteral("documents"), &documentsSection},
        {QStringLiteral("drive"), &storageSection},             {QStringLiteral("productivite"), &productivitySection},
        {QStringLiteral("collaboration"), &collaborationSection}, {QStringLiteral("contacts"), &contactsSection},
        {QStringLiteral("boards"), &boardsSection},
    };
    return builders.value(section, &overviewSection);
}

} // namespace

// Returns a reference to one chooser shared by all pages, so a caller can replace the file dialog
// with its own function. An empty result means that nothing was chosen.
AnalyticsPage::SaveChooser &AnalyticsPage::saveChooser()
{
    static SaveChooser chooser = [](QWidget *parent, const QString &defaultName) {
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
        return QFileDialog::getSaveFileName(parent, QString(), folder + u'/' + defaultName, QStringLiteral("CSV (*.csv)"));
    };
    return chooser;
}

// Builds the fixed frame without texts or content: those come with the first refresh(). The clock
// can be replaced through setClock.
AnalyticsPage::AnalyticsPage(frame::FrameContext &frame, AnalyticsStore &store, const Sources &sources,
                             const QList<frame::PersistedStoreBase *> &watched, QWidget *parent)
    : QWidget(parent), m_frame(frame), m_store(store), m_sources(sources),
      m_clock([] { return QDateTime::currentDateTimeUtc(); })
{
    setObjectName(QStringLiteral("analyticsPage"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildSideBar());
    auto *main = new QWidget;
    auto *mainLayout = new QVBoxLayout(main);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->setSpacing(0);
    mainLayout->addWidget(buildHeader());
    m_scroll = new QScrollArea;
    m_scroll->setObjectName(QStringLiteral("analyticsScroll"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mainLayout->addWidget(m_scroll, 1);
    layout->addWidget(main, 1);

    // Data stores can change in quick bursts, so they are paced by sourceChanged. The three
    // connections below follow direct user actions and redraw without that pause.
    for (frame::PersistedStoreBase *source : watched)
        connect(source, &frame::PersistedStoreBase::changed, this, &AnalyticsPage::sourceChanged);
    connect(&store, &frame::PersistedStoreBase::changed, this, &AnalyticsPage::scheduleRefresh);
    connect(&frame.language, &frame::PersistedStoreBase::changed, this, &AnalyticsPage::scheduleRefresh);
    connect(&frame.theme, &frame::PersistedStoreBase::changed, this, &AnalyticsPage::scheduleRefresh);
    m_sourcePause.setSingleShot(true);
    // Runs at the end of a pause. Restarting the clock here makes the next pause count from this
    // redraw.
    connect(&m_sourcePause, &QTimer::timeout, this, [this] {
        m_lastSourceRefresh.start();
        scheduleRefresh();
    });
    frame::setPageTitle(this, frame.tr.mapEntry(u"apps", u"analytics", u"name"));
}

void AnalyticsPage::setClock(std::function<QDateTime()> clock)
{
    // The clock sets both the period of the charts and the dates of the report, so the section
    // shown has to be drawn again.
    m_clock = std::move(clock);
    scheduleRefresh();
}

QString AnalyticsPage::t(QStringView key) const { return m_frame.tr(u"analytics", key); }

QWidget *AnalyticsPage::buildSideBar()
{
    auto *bar = new QFrame;
    bar->setObjectName(QStringLiteral("analyticsSideBar"));
    bar->setFixedWidth(256);
    auto *layout = new QVBoxLayout(bar);
    layout->setContentsMargins(16, 20, 16, 16);
    layout->setSpacing(4);
    auto *brand = new QHBoxLayout;
    brand->setSpacing(10);
    brand->addWidget(new frame::GradientBadge(QStringLiteral("chart-column"), QStringLiteral("indigo-400"), QStringLiteral("violet-600"), 36));
    auto *names = new QVBoxLayout;
    names->setSpacing(0);
    m_appName = new QLabel;
    m_appName->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: 700;"));
    m_appTagline = new QLabel;
    m_appTagline->setProperty("role", "muted");
    m_appTagline->setStyleSheet(QStringLiteral("font-size: 12px;"));
    names->addWidget(m_appName);
    names->addWidget(m_appTagline);
    brand->addLayout(names, 1);
    layout->addLayout(brand);
    layout->addSpacing(18);

    // A button group is exclusive by default, so checking one section unchecks the previous one.
    m_sections = new QButtonGroup(this);
    for (int i = 0; i < int(std::size(kSections)); ++i) {
        auto *button = new QPushButton;
        button->setObjectName(QStringLiteral("section_") + QLatin1String(kSections[i].key));
        button->setCheckable(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setMinimumHeight(38);
        button->setProperty("sectionButton", true);
        auto *inner = new QHBoxLayout(button);
        inner->setContentsMargins(10, 0, 10, 0);
        inner->setSpacing(10);
        auto *glyph = new QLabel;
        // The labels lie on top of the button, so they let the mouse through to it.
        glyph->setAttribute(Qt::WA_TransparentForMouseEvents);
        inner->addWidget(glyph);
        auto *name = new QLabel;
        name->setAttribute(Qt::WA_TransparentForMouseEvents);
        inner->addWidget(name, 1);
        auto *badge = new QLabel;
        badge->setObjectName(QStringLiteral("badge_") + QLatin1String(kSections[i].key));
        badge->setAttribute(Qt::WA_TransparentForMouseEvents);
        badge->setProperty("sectionBadge", true);
        badge->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        inner->addWidget(badge, 0, Qt::AlignVCenter);
        // The three lists grow in step with kSections; applyLook and refreshSideBar rely on the
        // same index in each.
        m_sectionGlyphs.append(glyph);
        m_sectionNames.append(name);
        m_badges.append(badge);
        m_sections->addButton(button, i);
        layout->addWidget(button);
    }
    // idClicked comes from user clicks and not from setChecked, so refreshSideBar can check a
    // button without writing to the store again.
    connect(m_sections, &QButtonGroup::idClicked, this, [this](int id) { m_store.setActiveSection(QLatin1String(kSections[id].key)); });
    layout->addStretch();
    return bar;
}

QWidget *AnalyticsPage::buildHeader()
{
    auto *header = new QWidget;
    auto *layout = new QHBoxLayout(header);
    layout->setContentsMargins(32, 22, 32, 14);
    layout->setSpacing(12);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    m_title = new QLabel;
    m_title->setObjectName(QStringLiteral("sectionTitle"));
    m_title->setProperty("role", "title");
    m_subtitle = new QLabel;
    m_subtitle->setProperty("role", "muted");
    texts->addWidget(m_title);
    texts->addWidget(m_subtitle);
    layout->addLayout(texts, 1);

    auto *ranges = new QFrame;
    ranges->setObjectName(QStringLiteral("rangeChooser"));
    ranges->setProperty("segmented", true);
    auto *rangeLayout = new QHBoxLayout(ranges);
    rangeLayout->setContentsMargins(3, 3, 3, 3);
    rangeLayout->setSpacing(2);
    m_ranges = new QButtonGroup(this);
    // The id is the position in allRanges(), which the click handler and refreshHeader turn back
    // into a range.
    for (int i = 0; i < allRanges().size(); ++i) {
        auto *button = new QPushButton;
        button->setObjectName(QStringLiteral("range_") + rangeKey(allRanges().at(i)));
        button->setCheckable(true);
        button->setCursor(Qt::PointingHandCursor);
        m_ranges->addButton(button, i);
        rangeLayout->addWidget(button);
    }
    connect(m_ranges, &QButtonGroup::idClicked, this, [this](int id) { m_store.setDateRange(rangeKey(allRanges().at(id))); });
    layout->addWidget(ranges, 0, Qt::AlignVCenter);

    m_darkToggle = new QToolButton;
    m_darkToggle->setObjectName(QStringLiteral("themeToggle"));
    m_darkToggle->setAutoRaise(true);
    m_darkToggle->setIconSize(QSize(18, 18));
    m_darkToggle->setCursor(Qt::PointingHandCursor);
    connect(m_darkToggle, &QToolButton::clicked, this, [this] { m_frame.theme.toggle(); });
    layout->addWidget(m_darkToggle, 0, Qt::AlignVCenter);

    m_export = new QPushButton;
    m_export->setObjectName(QStringLiteral("exportReport"));
    m_export->setProperty("role", "primary");
    m_export->setCursor(Qt::PointingHandCursor);
    // The table is built at the click, from the data of that moment. The chosen period plays no
    // part in it.
    connect(m_export, &QPushButton::clicked, this, [this] { exportCsv(reportTable(m_sources, m_clock())); });
    layout->addWidget(m_export, 0, Qt::AlignVCenter);
    return header;
}

void AnalyticsPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Draws at once instead of scheduling, so the page does not first appear with old content.
    if (m_stale)
        refresh();
}

// A store that changes many times a second (a streamed chat answer, a mail run) redraws the
// section at most once per pause: drawing one costs tens of milliseconds.
void AnalyticsPage::sourceChanged()
{
    // Set before the early return, so a change on a hidden page is picked up when it is shown.
    m_stale = true;
    // A running pause already ends in a redraw, which will include this change.
    if (!isVisible() || m_sourcePause.isActive())
        return;
    // Before the first source redraw the timer is invalid, which counts as a full pause, so the
    // first change is drawn without waiting. A change 100 ms after a redraw waits for
    // kSourcePauseMs - 100.
    const qint64 since = m_lastSourceRefresh.isValid() ? m_lastSourceRefresh.elapsed() : kSourcePauseMs;
    if (since >= kSourcePauseMs) {
        m_lastSourceRefresh.start();
        scheduleRefresh();
    } else {
        m_sourcePause.start(int(kSourcePauseMs - since));
    }
}

void AnalyticsPage::scheduleRefresh()
{
    m_stale = true;
    // One redraw waiting in the event loop serves the calls made until it runs, such as several
    // stores changing in one action.
    if (m_pending || !isVisible())
        return;
    m_pending = true;
    // With the page as context, the call is dropped if the page is destroyed first.
    QTimer::singleShot(0, this, [this] {
        m_pending = false;
        // Checked again because showEvent may have drawn in the meantime, or the page may have
        // been hidden; it then stays stale until shown.
        if (m_stale && isVisible())
            refresh();
    });
}

void AnalyticsPage::refresh()
{
    // Cleared before drawing, so a change that arrives during the work marks the page stale again.
    m_stale = false;
    applyLook();
    refreshSideBar();
    refreshHeader();
    // The clock is read once here, so the figures of a section share one moment. The context ends
    // with this call: a section that needs its callbacks for later clicks must copy them, not keep
    // the reference.
    const SectionContext context{m_frame, m_sources, {m_store.range(), m_clock().toUTC()},
                                 [this](const CsvTable &table) { exportCsv(table); },
                                 [this](const QString &route) { m_frame.router.push(route); }};
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("sectionContent"));
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(32, 4, 32, 32);
    layout->addWidget(builderOf(m_store.state().activeSection)(context));
    // takeWidget ends the scroll area's ownership, so the old content has to be deleted here.
    // deleteLater waits for the event loop, while setWidget alone would delete it immediately.
    if (QWidget *old = m_scroll->takeWidget())
        old->deleteLater();
    m_scroll->setWidget(content);
}

// The page's own look, in the palette of the moment: applied again after a switch of theme.
void AnalyticsPage::applyLook()
{
    namespace theme = frame::theme;
    const QColor accent = frame::theme::accent();
    // Bare red, green and blue parts, so the sheet can put them in rgba() with a different opacity
    // each time.
    const QString tint = QStringLiteral("%1,%2,%3").arg(accent.red()).arg(accent.green()).arg(accent.blue());
    // The rules find their widgets by object name and by the sectionButton, sectionBadge and
    // segmented properties set while building; renaming one there loses its style. %1 is the
    // surface, %2 the border, %3 the tint and %4 the accent.
    setStyleSheet(QStringLiteral("#analyticsSideBar { background: %1; border-right: 1px solid %2; }"
                                 "QPushButton[sectionButton=\"true\"] { border: none; border-radius: 9px; background: transparent; text-align: left; }"
                                 "QPushButton[sectionButton=\"true\"]:hover { background: rgba(%3,0.08); }"
                                 "QPushButton[sectionButton=\"true\"]:checked { background: rgba(%3,0.16); }"
                                 "QLabel[sectionBadge=\"true\"] { background: rgba(%3,0.18); color: %4; border-radius: 9px; padding: 1px 7px;"
                                 " font-size: 11px; font-weight: 600; }"
                                 "QFrame[segmented=\"true\"] { background: %1; border: 1px solid %2; border-radius: 10px; }"
                                 "QFrame[segmented=\"true\"] QPushButton { border: none; border-radius: 7px; padding: 5px 12px; background: transparent; }"
                                 "QFrame[segmented=\"true\"] QPushButton:checked { background: %4; color: white; font-weight: 600; }")
                      .arg(frame::theme::surface().name(), frame::theme::border().name(), tint, accent.name()));
    // Pixmaps carry their colour with them and do not follow the style sheet, so they are drawn
    // again for the current theme.
    for (int i = 0; i < m_sectionGlyphs.size(); ++i)
        m_sectionGlyphs[i]->setPixmap(frame::icons::pixmap(QLatin1String(kSections[i].icon), 18, frame::theme::mutedText()));
    m_export->setIcon(frame::icons::icon(QStringLiteral("download"), QColor(Qt::white)));
    // The icon shows the theme a click leads to: a sun while dark.
    m_darkToggle->setIcon(frame::icons::icon(m_frame.theme.isDark() ? QStringLiteral("sun") : QStringLiteral("moon"), frame::theme::mutedText()));
}

void AnalyticsPage::refreshSideBar()
{
    m_appName->setText(m_frame.tr.mapEntry(u"apps", u"analytics", u"name"));
    m_appTagline->setText(m_frame.tr.mapEntry(u"apps", u"analytics", u"description"));
    // Computed once for the whole bar, since it walks the records of several applications. The
    // counts do not depend on the period.
    const SectionBadges badges = sectionBadges(m_sources);
    const QString active = m_store.state().activeSection;
    for (int i = 0; i < int(std::size(kSections)); ++i) {
        const QLatin1StringView key(kSections[i].key);
        m_sectionNames[i]->setText(t(QStringLiteral("section_") + key));
        const int badge = badgeOf(badges, key);
        m_badges[i]->setText(QString::number(badge));
        m_badges[i]->setVisible(badge > 0);
        // In an exclusive group, unchecking the checked button has no effect; it is checking the
        // active one that releases the other.
        m_sections->button(i)->setChecked(key == active);
    }
}

void AnalyticsPage::refreshHeader()
{
    const QString section = m_store.state().activeSection;
    m_title->setText(t(QStringLiteral("section_") + section));
    m_subtitle->setText(t(QStringLiteral("subtitle_") + section));
    for (int i = 0; i < allRanges().size(); ++i) {
        QAbstractButton *button = m_ranges->button(i);
        button->setText(t(QStringLiteral("range_") + rangeKey(allRanges().at(i))));
        // Follows the store rather than the last click, so a range set elsewhere is shown as well.
        button->setChecked(allRanges().at(i) == m_store.range());
    }
    m_export->setText(t(u"exportReport"));
    m_darkToggle->setToolTip(t(m_frame.theme.isDark() ? u"lightMode" : u"darkMode"));
}

// Serves both the report button and the tables that sections export through their context.
void AnalyticsPage::exportCsv(const CsvTable &table)
{
    // Converted before asking for a path, so a table that yields no bytes opens no dialog.
    const QByteArray bytes = csvBytes(table);
    if (bytes.isEmpty())
        return;
    const QString path = saveChooser()(this, table.fileName);
    if (path.isEmpty())
        return;
    // QSaveFile writes to a temporary file and replaces the target in commit(), so a failed export
    // leaves an existing file as it was.
    QSaveFile file(path);
    // The steps run in this order and stop at the first failure. A short write counts as one too:
    // without commit() the partial data is discarded.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        m_frame.dialogs.message(t(u"exportFailed") + u'\n' + file.errorString());
}

} // namespace analytics
