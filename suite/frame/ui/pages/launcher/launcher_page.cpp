/*
 * Builds the launcher's widgets once in the constructor, then refills them as the language,
 * session, library, search text or width changes. A language or session change goes through
 * retranslate(), which sets the texts and then refreshes the chrome, the notices, the tile grid
 * and the library sections. Typing in the search field or crossing a width threshold lays out just
 * the tiles. A library change is first offered to the current sections, which are rebuilt when
 * they can't follow it. The launch application is opened from the event loop, after construction.
 */
#include "launcher_page.h"

#include "app_tile.h"
#include "launcher_chrome.h"
#include "launcher_desktop.h"
#include "launcher_services.h"
#include "recent_documents.h"
#include "suite/common/relative_time.h"
#include "suite/common/text_folding.h"
#include "suite/frame/model/apps/app_opener.h"
#include "suite/frame/model/apps/app_registry.h"
#include "suite/frame/model/i18n/language_store.h"
#include "suite/frame/model/i18n/translations.h"
#include "suite/frame/model/library/document_library.h"
#include "suite/frame/model/routing/router.h"
#include "suite/frame/model/session/session_store.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/icons.h"
#include "suite/frame/ui/widgets/layouts.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace frame {

LauncherPage::LauncherPage(FrameContext &frame, QWidget *parent)
    : QWidget(parent), m_frame(frame), m_chrome(new LauncherChrome(frame)), m_date(new QLabel), m_greeting(new QLabel),
      m_search(new QLineEdit), m_notices(new QWidget), m_grid(new QGridLayout), m_noMatch(new QWidget),
      m_noMatchText(new QLabel), m_clearSearch(new QPushButton), m_librarySections(new QWidget)
{
    setObjectName(QStringLiteral("launcher"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(m_chrome);

    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget;
    content->setAttribute(Qt::WA_TranslucentBackground);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(48, 18, 48, 40);
    column->setSpacing(14);
    scroll->setWidget(content);
    outer->addWidget(scroll);

    m_date->setObjectName(QStringLiteral("dateLine"));
    m_date->setProperty("role", "muted");
    m_date->setStyleSheet(QStringLiteral("font-size: 14px; font-weight: 500;"));
    m_greeting->setObjectName(QStringLiteral("greeting"));
    m_greeting->setStyleSheet(QStringLiteral("font-size: 32px; font-weight: 750;"));
    column->addWidget(m_date);
    column->addWidget(m_greeting);

    m_search->setObjectName(QStringLiteral("appSearch"));
    m_search->setClearButtonEnabled(true);
    m_search->setFixedWidth(440);
    m_search->addAction(icons::icon(QStringLiteral("search"), theme::mutedText()), QLineEdit::LeadingPosition);
    m_search->setStyleSheet(QStringLiteral("QLineEdit { border-radius: 12px; padding: 9px 12px; font-size: 14px; }"));
    // Every change of the text filters the tiles, including the one caused by the field's clear
    // button.
    connect(m_search, &QLineEdit::textChanged, this, &LauncherPage::relayoutTiles);
    column->addWidget(m_search);

    new QHBoxLayout(m_notices);
    m_notices->layout()->setContentsMargins(0, 0, 0, 0);
    m_notices->layout()->setSpacing(10);
    column->addWidget(m_notices);

    // The lambdas below hold a reference to app, not a copy, so apps::all() has to return storage
    // that outlives the tiles.
    for (const AppInfo &app : apps::all()) {
        auto *tile = new AppTile(app);
        connect(tile, &AppTile::activated, this, [this, &app] { m_frame.apps.open(QLatin1String(app.id)); });
        // The hook is tested once, here: a createShortcut installed after the page is built
        // doesn't reach its tiles. The label is put together when the shortcut is requested, so it
        // follows the language of that moment.
        if (m_frame.launcher.createShortcut) {
            tile->enableShortcut([this, &app] {
                const QString id = QLatin1String(app.id);
                return m_frame.launcher.createShortcut(id, QStringLiteral("Nimbeo ") + m_frame.tr.mapEntry(u"apps", id, u"name"));
            });
        }
        m_tiles << tile;
    }
    m_grid->setSpacing(14);
    column->addLayout(m_grid);

    auto *noMatchLayout = new QVBoxLayout(m_noMatch);
    m_noMatchText->setObjectName(QStringLiteral("noMatch"));
    m_noMatchText->setProperty("role", "muted");
    m_noMatchText->setAlignment(Qt::AlignCenter);
    m_clearSearch->setObjectName(QStringLiteral("clearSearch"));
    m_clearSearch->setProperty("role", "link");
    // Clearing the field emits textChanged, which brings the tiles back through relayoutTiles().
    connect(m_clearSearch, &QPushButton::clicked, m_search, &QLineEdit::clear);
    noMatchLayout->addWidget(m_noMatchText);
    noMatchLayout->addWidget(m_clearSearch, 0, Qt::AlignCenter);
    column->addWidget(m_noMatch);

    new QVBoxLayout(m_librarySections);
    m_librarySections->layout()->setContentsMargins(0, 10, 0, 0);
    column->addWidget(m_librarySections);
    column->addStretch();

    connect(&frame.language, &PersistedStoreBase::changed, this, &LauncherPage::retranslate);
    // follow() updates a row's labels in place where it can; false means the set of rows may
    // differ, so the sections are built again.
    connect(&frame.library, &DocumentLibrary::documentsChanged, this, [this](const LibraryChange &change) {
        if (!m_sections || !m_sections->follow(change))
            rebuildLibrarySections();
    });
    // The greeting carries the user's first name, so a session change needs the same refresh as a
    // language change.
    connect(&frame.session, &PersistedStoreBase::changed, this, &LauncherPage::retranslate);
    m_desktop = new LauncherDesktop(frame, this);
    // Needs the tiles, the notice row and the section box to exist already, since it fills them
    // all; it also gives m_columns its first real value.
    retranslate();
    // A zero timer fires once control is back in the event loop, so opening an application can't
    // navigate away while this page is still being constructed. With this as context, the call is
    // dropped if the page is destroyed first.
    QTimer::singleShot(0, this, &LauncherPage::openLaunchApplication);
}

void LauncherPage::retranslate()
{
    // The date and greeting are computed here and nowhere else, so a page left open keeps them
    // until the next language or session change.
    m_date->setText(dateLine(QDate::currentDate(), m_frame.language.lang()));
    const auto &user = m_frame.session.user();
    const QString first = user ? user->firstName() : QString();
    const int hour = QTime::currentTime().hour();
    // Hours 0 to 11 give the morning text, 12 to 17 the afternoon and 18 to 23 the evening: 11:59
    // is still morning, 18:00 is evening.
    const auto key = hour < 12 ? u"greetingMorning" : hour < 18 ? u"greetingAfternoon" : u"greetingEvening";
    m_greeting->setText(m_frame.tr(u"dashboard", key, {{QStringLiteral("name"), first}}));
    m_search->setPlaceholderText(m_frame.tr(u"dashboard", u"searchPlaceholder"));
    m_clearSearch->setText(m_frame.tr(u"dashboard", u"clearSearch"));
    for (AppTile *tile : m_tiles) {
        const QString id = QLatin1String(tile->app().id);
        tile->setTexts(m_frame.tr.mapEntry(u"apps", id, u"name"), m_frame.tr.mapEntry(u"apps", id, u"description"));
        tile->setShortcutTitle(m_frame.tr(u"updates", u"shortcut"));
    }
    m_chrome->refresh();
    refreshNotices();
    // Must run after a language change as well: the search matches translated names and
    // descriptions, and the no-match text is set there.
    relayoutTiles();
    rebuildLibrarySections();
}

void LauncherPage::relayoutTiles()
{
    // Accents and case aside: "taches" finds Tâches.
    const QString needle = text::folded(m_search->text().trimmed());
    // Takes the tiles out of the grid before placing the matches, or hidden tiles would keep their
    // cells and leave gaps. removeWidget() neither deletes nor hides a tile, so visibility is set
    // separately below.
    for (AppTile *tile : m_tiles)
        m_grid->removeWidget(tile);
    QList<AppTile *> shown;
    for (AppTile *tile : m_tiles) {
        const QString id = QLatin1String(tile->app().id);
        const bool match = needle.isEmpty()
            || text::folded(m_frame.tr.mapEntry(u"apps", id, u"name")).contains(needle)
            || text::folded(m_frame.tr.mapEntry(u"apps", id, u"description")).contains(needle);
        tile->setVisible(match);
        if (match)
            shown << tile;
    }
    // 96 is the content column's left and right margins, 48 each. A page 1000 wide leaves 904 and
    // gets 6 columns; 8 columns start at a width of 1416. resizeEvent() repeats this calculation,
    // and the two must stay the same.
    const int available = width() - 96;
    m_columns = available >= 1320 ? 8 : available >= 900 ? 6 : 4;
    // Fills row by row: with 6 columns, the eighth match (i = 7) lands in row 1, column 1.
    for (int i = 0; i < shown.size(); ++i)
        m_grid->addWidget(shown[i], i / m_columns, i % m_columns);
    // Goes over 8 columns, the largest count, so that columns used by an earlier, wider layout
    // lose their stretch and stop taking up space.
    for (int c = 0; c < 8; ++c)
        m_grid->setColumnStretch(c, c < m_columns ? 1 : 0);
    m_noMatch->setVisible(shown.isEmpty());
    m_noMatchText->setText(m_frame.tr(u"dashboard", u"noMatch", {{QStringLiteral("text"), m_search->text()}}));
}

void LauncherPage::refreshNotices()
{
    QLayout *row = m_notices->layout();
    // The chips and the trailing stretch are added anew each time, so the row is emptied first;
    // otherwise every refresh would append to the last.
    clearLayout(row);
    const int mail = m_frame.launcher.unreadMail();
    const int messages = m_frame.launcher.unreadMessages();
    const int tasks = m_frame.launcher.dueTasks();
    if (mail > 0)
        row->addWidget(noticeChip(m_frame.tr(u"dashboard", u"unreadEmails", {{QStringLiteral("n"), mail}}),
                                  QStringLiteral("mail"), QStringLiteral("orange-500"), [this] { m_frame.apps.open(QStringLiteral("mail")); }));
    if (messages > 0)
        row->addWidget(noticeChip(m_frame.tr(u"dashboard", u"unreadMessages", {{QStringLiteral("n"), messages}}),
                                  QStringLiteral("messages-square"), QStringLiteral("violet-600"),
                                  [this] { m_frame.router.push(QStringLiteral("/messages")); }));
    if (tasks > 0)
        row->addWidget(noticeChip(m_frame.tr(u"dashboard", u"dueTasks", {{QStringLiteral("n"), tasks}}),
                                  QStringLiteral("square-check-big"), QStringLiteral("rose-500"), [this] { m_frame.apps.open(QStringLiteral("tasks")); }));
    // The cast relies on the constructor having given m_notices a QHBoxLayout; another layout type
    // there would make it undefined behaviour. The stretch keeps the chips to the left.
    static_cast<QHBoxLayout *>(row)->addStretch();
    m_notices->setVisible(mail > 0 || messages > 0 || tasks > 0);
    // Zero is passed on too, so that a badge can follow its count back down. Due tasks have a chip
    // but no badge.
    for (AppTile *tile : m_tiles) {
        if (qstrcmp(tile->app().id, "mail") == 0)
            tile->setBadge(mail);
        else if (qstrcmp(tile->app().id, "messages") == 0)
            tile->setBadge(messages);
    }
}

// The chip is returned without a parent; adding it to the row's layout hands it to m_notices. The
// action is connected with the page as context, so it can't run after the page is gone.
QWidget *LauncherPage::noticeChip(const QString &text, const QString &icon, const QString &colour, std::function<void()> action)
{
    auto *chip = new QPushButton(icons::icon(icon, theme::step(colour)), text);
    chip->setObjectName(QStringLiteral("notice"));
    chip->setCursor(Qt::PointingHandCursor);
    chip->setStyleSheet(QStringLiteral("QPushButton { border-radius: 16px; padding: 6px 14px; font-weight: 600; }"));
    connect(chip, &QPushButton::clicked, this, std::move(action));
    return chip;
}

void LauncherPage::rebuildLibrarySections()
{
    QLayout *box = m_librarySections->layout();
    clearLayout(box);
    // m_sections has to be replaced together with the widget, because the library handler calls
    // follow() on it.
    m_sections = new LibrarySections(m_frame);
    box->addWidget(m_sections);
}

void LauncherPage::openLaunchApplication()
{
    LauncherServices &launcher = m_frame.launcher;
    // Without the hook nothing is marked as handled. The flag lives in the shared services, not in
    // the page, so a launcher page created later in the same run finds it set and stays put.
    if (launcher.launchHandled || !launcher.launchApp)
        return;
    // Set before the hook is called and the application opened, so a page created along the way
    // can't act on it a second time. An empty or unknown id uses up the launch as well.
    launcher.launchHandled = true;
    const std::optional<QString> app = launcher.launchApp();
    if (!app || app->isEmpty() || !apps::isAppId(*app))
        return;
    m_frame.apps.open(*app);
}

void LauncherPage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The gradient runs corner to corner over the current rect, so it stretches with the page; the
    // translucent content widget lets it show through.
    QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
    if (theme::isDark()) {
        gradient.setColorAt(0, QColor(0x0f172a));
        gradient.setColorAt(0.5, QColor(0x1e293b));
        gradient.setColorAt(1, QColor(0x1a1f2e));
    } else {
        gradient.setColorAt(0, QColor(0xbae6fd));
        gradient.setColorAt(0.45, QColor(0xe0f2fe));
        gradient.setColorAt(1, QColor(0xc7d2fe));
    }
    painter.fillRect(rect(), gradient);
}

void LauncherPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int available = width() - 96;
    const int columns = available >= 1320 ? 8 : available >= 900 ? 6 : 4;
    // Tiles are laid out again just when the count changes: going from 1000 to 1100 wide keeps 6
    // columns, and the grid stretches by itself.
    if (columns != m_columns)
        relayoutTiles();
    // The notice is positioned by hand, so it has to be told about each resize. The check covers a
    // resize that comes before the constructor has set m_desktop.
    if (m_desktop)
        m_desktop->place();
}

} // namespace frame
