/*
 * Lays out the settings page: a header with back and sign-out, and a navigation column beside a
 * stack of four scrolling sections. build() creates all of this under m_body and runs again when
 * the language or the theme changes, because texts and colours are fixed when the widgets are
 * made. m_section lives outside m_body, so the chosen section survives a rebuild. Navigation
 * clicks go through showSection, which other code can call as well.
 */
#include "settings_page.h"

#include "settings_sections.h"
#include "suite/frame/ui/pages/launcher/launcher_chrome.h"

#include "suite/frame/model/i18n/language_store.h"
#include "suite/frame/model/i18n/translations.h"
#include "suite/frame/model/routing/router.h"
#include "suite/frame/model/session/session_store.h"
#include "suite/frame/model/theme/theme_store.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/routing/page_host.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/icons.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace frame {

namespace {

// The key serves twice: it looks up the translated label and ends the button's object name.
struct NavEntry
{
    const char16_t *key;
    const char *icon;
};

// Indexed by SettingsPage::Section, so the order matters. Security is 1: kNav[1] holds securite
// and the shield, the button id is 1 and SecuritySection is at index 1 in the stack. Another entry
// also needs an enum value, a widget in the stack and a higher limit in both loops over kNav.
constexpr NavEntry kNav[] = {
    {u"profil", "user"},
    {u"securite", "shield"},
    {u"ia", "sparkles"},
    {u"apparence", "palette"},
};

// The section grows with the window up to 760 pixels and then stays at the left, while the stretch
// takes the rest. A viewport 1000 wide leaves 936 inside the margins, so 176 remain empty on the
// right.
QWidget *scrolled(QWidget *section)
{
    auto *holder = new QWidget;
    auto *row = new QHBoxLayout(holder);
    row->setContentsMargins(32, 28, 32, 40);
    section->setMaximumWidth(760);
    row->addWidget(section, 1, Qt::AlignTop);
    row->addStretch(0);
    auto *scroll = new QScrollArea;
    // Lets the holder follow the width of the viewport; otherwise it would keep its own size and
    // the section would not grow with the window.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(holder);
    return scroll;
}

} // namespace

SettingsPage::SettingsPage(FrameContext &frame, AiSettingsStore &ai, QWidget *parent)
    : QWidget(parent)
    , m_frame(frame)
    , m_ai(ai)
{
    setObjectName(QStringLiteral("settings-page"));
    // build() reaches this layout through layout(), so it has to exist before the first call.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    build();
    // Redrawn whole: the sections hold nothing worth keeping across a language or theme change.
    auto rebuild = [this] { build(); };
    connect(&frame.language, &PersistedStoreBase::changed, this, rebuild);
    connect(&frame.theme, &PersistedStoreBase::changed, this, rebuild);
}

void SettingsPage::build()
{
    if (m_body) {
        // The switch that asked for this may still be inside its own signal.
        m_body->hide();
        m_body->deleteLater();
    }
    m_body = new QWidget;
    layout()->addWidget(m_body);
    auto *column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // Header: back, title, sign-out.
    auto *header = new QFrame;
    header->setObjectName(QStringLiteral("settings-header"));
    header->setStyleSheet(QStringLiteral("QFrame#settings-header { background: %1; border-bottom: 1px solid %2; }")
                              .arg(theme::surface().name(), theme::border().name()));
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(16, 10, 20, 10);
    auto *back = new QToolButton;
    back->setObjectName(QStringLiteral("settings-back"));
    back->setIcon(icons::icon(QStringLiteral("arrow-left")));
    back->setIconSize({20, 20});
    back->setToolTip(m_frame.tr(u"settings", u"back"));
    back->setCursor(Qt::PointingHandCursor);
    connect(back, &QToolButton::clicked, this, [this] { m_frame.router.push(QStringLiteral("/dashboard")); });
    auto *title = new QLabel(m_frame.tr(u"settings", u"title"));
    title->setObjectName(QStringLiteral("settings-title"));
    title->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 700;"));
    auto *signOut = new QPushButton(icons::icon(QStringLiteral("log-out"), QColor(0xdc2626)), m_frame.tr(u"settings", u"signOut"));
    signOut->setObjectName(QStringLiteral("settings-sign-out"));
    signOut->setCursor(Qt::PointingHandCursor);
    signOut->setStyleSheet(QStringLiteral("QPushButton { color: #dc2626; }"));
    connect(signOut, &QPushButton::clicked, this, &SettingsPage::signOut);
    headerRow->addWidget(back);
    headerRow->addSpacing(6);
    headerRow->addWidget(title);
    headerRow->addStretch();
    headerRow->addWidget(signOut);
    column->addWidget(header);

    // Navigation column beside the chosen section.
    auto *main = new QHBoxLayout;
    main->setContentsMargins(0, 0, 0, 0);
    main->setSpacing(0);
    auto *navFrame = new QFrame;
    navFrame->setObjectName(QStringLiteral("settings-nav"));
    navFrame->setFixedWidth(250);
    navFrame->setStyleSheet(QStringLiteral("QFrame#settings-nav { background: %1; border-right: 1px solid %2; }"
                                           "QFrame#settings-nav QPushButton { text-align: left; border: none; background: transparent;"
                                           " padding: 9px 12px; border-radius: 8px; }"
                                           "QFrame#settings-nav QPushButton:hover { background: %3; }"
                                           "QFrame#settings-nav QPushButton:checked { background: %4; color: %5; font-weight: 600; }")
                                .arg(theme::surface().name(), theme::border().name(), theme::background().name(),
                                     theme::isDark() ? QStringLiteral("#1e3a8a") : QStringLiteral("#eff6ff"),
                                     theme::accent().name()));
    auto *navColumn = new QVBoxLayout(navFrame);
    navColumn->setContentsMargins(12, 20, 12, 12);
    navColumn->setSpacing(4);
    // Parented to the body, so the group goes away with its buttons on a rebuild and m_nav is
    // pointed at a new one.
    m_nav = new QButtonGroup(m_body);
    m_nav->setExclusive(true);
    for (int i = 0; i < 4; ++i) {
        const bool chosen = i == m_section;
        auto *button = new QPushButton(m_frame.tr.mapEntry(u"settings", u"nav", kNav[i].key));
        button->setObjectName(QStringLiteral("settings-nav-") + QString::fromUtf16(kNav[i].key));
        button->setCheckable(true);
        button->setChecked(chosen);
        // The tint is part of the icon and isn't reached by the checked rule of the style sheet,
        // so it is chosen here and again in showSection.
        button->setIcon(icons::icon(QLatin1String(kNav[i].icon), chosen ? theme::accent() : theme::mutedText()));
        button->setIconSize({18, 18});
        button->setCursor(Qt::PointingHandCursor);
        m_nav->addButton(button, i);
        navColumn->addWidget(button);
    }
    navColumn->addStretch();
    // idClicked comes from user clicks only, so the setChecked calls in showSection don't lead
    // back here.
    connect(m_nav, &QButtonGroup::idClicked, this, [this](int id) { showSection(Section(id)); });

    m_stack = new QStackedWidget;
    // The order of these four calls must follow the Section enum, because its values are used as
    // stack indexes.
    m_stack->addWidget(scrolled(new ProfileSection(m_frame)));
    m_stack->addWidget(scrolled(new SecuritySection(m_frame)));
    m_stack->addWidget(scrolled(new AiSection(m_frame, m_ai)));
    m_stack->addWidget(scrolled(new AppearanceSection(m_frame)));
    // Returns to the section that was open before a rebuild; on the first build this is Profile.
    m_stack->setCurrentIndex(m_section);
    main->addWidget(navFrame);
    main->addWidget(m_stack, 1);
    column->addLayout(main, 1);

    // The title is translated, so each rebuild sets it again. setPageTitle stores it on the page
    // for PageHost and also updates the window directly once the page is inside one.
    setPageTitle(this, m_frame.tr(u"settings", u"title"));
}

void SettingsPage::showSection(Section section)
{
    m_section = section;
    m_stack->setCurrentIndex(section);
    for (int i = 0; i < 4; ++i) {
        QAbstractButton *button = m_nav->button(i);
        // After a click the group has already moved the check mark, but a call from code relies on
        // this line. An exclusive group refuses to uncheck its current button, so going from 0 to
        // 2 leaves button 0 checked until the loop checks button 2.
        button->setChecked(i == section);
        button->setIcon(icons::icon(QLatin1String(kNav[i].icon), i == section ? theme::accent() : theme::mutedText()));
    }
}

void SettingsPage::signOut()
{
    signOutAndReload(m_frame);
}

} // namespace frame
