/*
 * Lays out a sign-in page from a branding panel and a scrolling form column, both placed by hand
 * on each resize. The constructor builds the widgets once and leaves the form column empty for the
 * subclass. After that, resizeEvent() switches between the wide and the narrow arrangement, and
 * the changed() signals of the language and theme stores lead to retranslate() and restyle(),
 * which update the existing widgets.
 */
#include "auth_page.h"

#include "auth_widgets.h"
#include "branding_panel.h"

#include "suite/frame/model/i18n/language_store.h"
#include "suite/frame/model/theme/theme_store.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/theme/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace frame {

namespace {

constexpr int kFormWidth = 400;

// The form side's own look: roomier fields with a focus ring, in the current palette.
QString formSheet()
{
    // A resting field contrasts with the page, and a focused one takes the page's own colour, the
    // one paintEvent() fills in. The two colours therefore trade places between dark and light.
    const bool dark = theme::isDark();
    const QString field = dark ? theme::surface().name() : theme::background().name();
    const QString focused = dark ? theme::background().name() : theme::surface().name();
    // The numbers follow the order of the arguments below: %5 is the accent and %6 the focused
    // background. The authCanvas prefix keeps the rules off the branding panel.
    return QStringLiteral(
               "QWidget#authCanvas QWidget { color: %1; }"
               "QWidget#authCanvas QLabel[role=\"muted\"] { color: %2; }"
               "QWidget#authCanvas QLineEdit { background: %3; color: %1; border: 1px solid %4; border-radius: 10px;"
               " padding: 0 10px; font-size: 14px; }"
               "QWidget#authCanvas QLineEdit:focus { background: %6; border: 1px solid %5; }"
               "QWidget#authCanvas QPushButton[role=\"link\"] { color: %5; background: transparent; border: none; padding: 0; }")
        .arg(theme::text().name(), theme::mutedText().name(), field, theme::border().name(), theme::accent().name(),
             focused);
}

} // namespace

AuthPage::AuthPage(FrameContext &frame, QWidget *parent)
    : QWidget(parent), m_frame(frame)
{
    m_branding = new BrandingPanel(frame, this);

    m_scroll = new QScrollArea(this);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Created without a parent; m_scroll takes ownership in setWidget() below.
    auto *canvas = new QWidget;
    // formSheet() selects by this name, so its rules stop applying if the two differ.
    canvas->setObjectName(QStringLiteral("authCanvas"));
    canvas->setStyleSheet(formSheet());
    auto *outer = new QVBoxLayout(canvas);
    outer->setContentsMargins(40, 40, 40, 40);
    outer->addStretch(1);

    // Without the panel the mark and name sit above the form.
    m_compactMark = new QWidget;
    auto *markRow = new QHBoxLayout(m_compactMark);
    markRow->setContentsMargins(0, 0, 0, 24);
    markRow->setSpacing(10);
    markRow->addStretch();
    markRow->addWidget(new ProductMark(34, false));
    auto *name = new QLabel(QStringLiteral("Nimbeo"));
    name->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: 700;"));
    markRow->addWidget(name);
    markRow->addStretch();
    outer->addWidget(m_compactMark);

    auto *column = new QWidget;
    column->setObjectName(QStringLiteral("authForm"));
    column->setMaximumWidth(kFormWidth);
    column->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_form = new QVBoxLayout(column);
    m_form->setContentsMargins(0, 0, 0, 0);
    m_form->setSpacing(0);
    auto *centre = new QHBoxLayout;
    centre->addStretch(1);
    // The weight of 100 against 1 on each side gives the column nearly all the width until it
    // reaches 400 pixels; what is left then goes to the two stretches, which centre it.
    centre->addWidget(column, 100);
    centre->addStretch(1);
    outer->addLayout(centre);
    outer->addStretch(1);
    m_scroll->setWidget(canvas);

    // The constructor itself calls neither retranslate() nor restyle(), so a subclass has to set
    // its first texts. By the time a signal arrives, the virtual call reaches the subclass.
    connect(&frame.language, &PersistedStoreBase::changed, this, [this] {
        m_branding->retranslate();
        retranslate();
    });
    connect(&frame.theme, &PersistedStoreBase::changed, this, [this] { restyle(); });
}

void AuthPage::restyle()
{
    // Colours are written into the sheets and icons as fixed values, so each is made anew from the
    // current palette. An override that does not call this version leaves them in the old colours.
    m_scroll->widget()->setStyleSheet(formSheet());
    for (FormMessage *message : findChildren<FormMessage *>())
        message->restyle();
    auth::refreshFieldIcons(this);
    update();
}

void AuthPage::resizeEvent(QResizeEvent *)
{
    const bool wide = width() >= kWideFrom;
    // Rounded to the nearest pixel: at 880 wide, 510.4 gives a panel of 510 and leaves 370 for the
    // form. At 879 the panel has no width and the form takes the whole page.
    const int brandingWidth = wide ? int(width() * kBrandingShare + 0.5) : 0;
    m_branding->setVisible(wide);
    m_compactMark->setVisible(!wide);
    m_branding->setGeometry(0, 0, brandingWidth, height());
    m_scroll->setGeometry(brandingWidth, 0, width() - brandingWidth, height());
}

void AuthPage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), theme::isDark() ? theme::background() : theme::surface());
}

QString AuthPage::text(QStringView key, const TemplateArgs &args) const { return m_frame.tr(u"login", key, args); }

} // namespace frame
