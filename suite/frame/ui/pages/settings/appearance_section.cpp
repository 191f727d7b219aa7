/*
 * Settings section with a dark mode switch and a choice between French and English. Each control
 * only calls the theme or language store; the section keeps no state of its own. The icon, texts
 * and colours are computed once in the constructor and nothing here updates them, so a new theme
 * or language shows in them after the section is built again.
 */
#include "settings_sections.h"
#include "settings_widgets.h"

#include "suite/frame/model/i18n/language_store.h"
#include "suite/frame/model/i18n/translations.h"
#include "suite/frame/model/theme/theme_store.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/icons.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace frame {

AppearanceSection::AppearanceSection(FrameContext &frame, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(18);
    auto *title = new QLabel(frame.tr(u"settings", u"appearanceTitle"));
    title->setProperty("role", "title");
    layout->addWidget(title);

    QVBoxLayout *content = nullptr;
    layout->addWidget(settings::card(content));
    const bool dark = frame.theme.isDark();
    auto *darkRow = new QHBoxLayout;
    auto *icon = new QLabel;
    icon->setPixmap(icons::pixmap(QLatin1String(dark ? "moon" : "sun"), 22, theme::mutedText()));
    darkRow->addWidget(icon);
    darkRow->addSpacing(6);
    auto *words = new QVBoxLayout;
    words->setSpacing(2);
    auto *label = new QLabel(frame.tr(u"settings", u"darkMode"));
    label->setStyleSheet(QStringLiteral("font-weight: 600;"));
    words->addWidget(label);
    words->addWidget(settings::muted(frame.tr(u"settings", dark ? u"active" : u"inactive"), "dark-mode-state"));
    darkRow->addLayout(words, 1);
    auto *toggle = new ToggleSwitch;
    toggle->setObjectName(QStringLiteral("dark-mode"));
    toggle->setChecked(dark);
    // The frame is captured by reference and must outlive the section; the same holds for the
    // language buttons.
    connect(toggle, &ToggleSwitch::clicked, this, [&frame] { frame.theme.toggle(); });
    darkRow->addWidget(toggle);
    content->addLayout(darkRow);

    auto *line = new QFrame;
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: %1;").arg(theme::border().name()));
    content->addSpacing(6);
    content->addWidget(line);
    content->addSpacing(6);

    auto *langRow = new QHBoxLayout;
    auto *globe = new QLabel;
    globe->setPixmap(icons::pixmap(QStringLiteral("globe"), 22, theme::mutedText()));
    langRow->addWidget(globe);
    langRow->addSpacing(6);
    auto *langLabel = new QLabel(frame.tr(u"settings", u"language"));
    langLabel->setStyleSheet(QStringLiteral("font-weight: 600;"));
    langRow->addWidget(langLabel, 1);
    // A button group is exclusive by default: checking one language unchecks the other, and a
    // click on the checked one leaves it checked. It is parented to the section because no layout
    // owns it.
    auto *group = new QButtonGroup(this);
    // The checked text is dark in the dark theme and white in the light one, to stand out from the
    // accent behind it.
    const QString sheet = QStringLiteral("QPushButton:checked { background: %1; color: %2; border: none; font-weight: 600; }")
                              .arg(theme::accent().name(), theme::isDark() ? QStringLiteral("#0f172a") : QStringLiteral("#ffffff"));
    // Another language needs a pair here: the code passed to setLang() and the name shown, which
    // is deliberately not translated. If the stored code matches no pair, no button starts
    // checked.
    for (const auto &[code, name] : {std::pair{u"fr", u"Français"}, std::pair{u"en", u"English"}}) {
        auto *choice = new QPushButton(QString::fromUtf16(name));
        // A QString of its own, so that the click handler can keep a copy after the loop has
        // ended.
        const QString id = QString::fromUtf16(code);
        choice->setObjectName(QStringLiteral("lang-") + id);
        choice->setCheckable(true);
        choice->setChecked(frame.language.lang() == id);
        choice->setCursor(Qt::PointingHandCursor);
        choice->setStyleSheet(sheet);
        group->addButton(choice);
        connect(choice, &QPushButton::clicked, this, [&frame, id] { frame.language.setLang(id); });
        langRow->addWidget(choice);
    }
    content->addLayout(langRow);
    layout->addStretch();
}

} // namespace frame
