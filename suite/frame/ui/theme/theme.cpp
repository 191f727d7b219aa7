/*
 * Turns one of two fixed colour tables into the application's palette and style sheet, and serves
 * the same colours to widgets that paint themselves. A single flag, g_dark, selects the table:
 * apply sets it first, and the colour getters look it up again on each call. A widget that asks
 * while painting therefore follows a theme change, while one that stored a colour or built its own
 * sheet from it keeps the old value until it asks again.
 */
#include "theme.h"

#include "suite/common/palette_steps.h"

#include <QApplication>
#include <QFont>
#include <QPalette>
#include <QStyleFactory>

namespace frame {

namespace theme {
namespace {

// Written by apply alone. Until its first call the getters answer with the light colours.
bool g_dark = false;

// One theme's colours as "#rrggbb" strings, a form that both style sheets and QColor::fromString
// read.
struct Colours
{
    // The order matters twice: the two tables below are filled by position, and styleSheet passes
    // the fields in this same order as %1 to %9.
    const char *background, *surface, *raised, *border, *text, *muted, *accent, *accentText, *selection;
};

constexpr Colours kLight = {"#f8fafc", "#ffffff", "#f1f5f9", "#e2e8f0", "#0f172a", "#64748b", "#2563eb", "#ffffff", "#bfdbfe"};
// The accent is a lighter blue here than in the light table, so the text on it is dark instead of
// white.
constexpr Colours kDark = {"#0f172a", "#1e293b", "#273449", "#334155", "#f1f5f9", "#94a3b8", "#60a5fa", "#0f172a", "#1e3a8a"};

// Returns a reference to the table itself, not a copy, because styleSheet recognises the dark
// theme by its address.
const Colours &current() { return g_dark ? kDark : kLight; }

// Fills the nine colours into %1 to %9 and the theme's name into %10, which selects the arrow
// images: in the dark theme "combo-arrow-%10.svg" becomes "combo-arrow-dark.svg". All arguments go
// in with one arg call, so %10 is read as the tenth place and not as %1 followed by a zero. The
// danger, error, notice and warning roles have fixed colours in both themes. Role selectors are
// evaluated when a widget is polished, so changing such a property on a widget already shown needs
// an unpolish and polish, as the drawer's delete button does.
QString styleSheet(const Colours &c)
{
    // Widgets opt into looks with dynamic properties: role="card", role="primary" …
    return QStringLiteral(R"(
QMainWindow, QDialog { background: %1; }
QMessageBox { background: %2; border: 1px solid %4; }
QMessageBox QLabel#qt_msgbox_label { font-weight: 600; }
QMessageBox QLabel#qt_msgbox_informativelabel { min-width: 320px; }
QWidget { color: %5; font-size: 14px; }
QToolTip { background: %2; color: %5; border: 1px solid %4; padding: 4px 8px; border-radius: 6px; }
QLineEdit, QTextEdit, QPlainTextEdit, QComboBox, QAbstractSpinBox {
  background: %2; border: 1px solid %4; border-radius: 8px; padding: 7px 10px; selection-background-color: %9; }
QLineEdit:focus, QTextEdit:focus, QPlainTextEdit:focus, QComboBox:focus, QAbstractSpinBox:focus { border: 1px solid %7; }
QComboBox { padding-right: 20px; }
QComboBox::drop-down { subcontrol-origin: padding; subcontrol-position: center right; width: 18px; border: none; background: transparent; }
QComboBox::down-arrow { image: url(:/theme/combo-arrow-%10.svg); width: 12px; height: 12px; }
QAbstractSpinBox { padding-right: 24px; }
QAbstractSpinBox::up-button, QAbstractSpinBox::down-button { subcontrol-origin: border; width: 22px; border: none; background: transparent; }
QAbstractSpinBox::up-button { subcontrol-position: top right; margin-top: 3px; }
QAbstractSpinBox::down-button { subcontrol-position: bottom right; margin-bottom: 3px; }
QAbstractSpinBox::up-arrow { image: url(:/theme/spin-up-%10.svg); width: 10px; height: 10px; }
QAbstractSpinBox::down-arrow { image: url(:/theme/combo-arrow-%10.svg); width: 10px; height: 10px; }
QDateTimeEdit::drop-down { subcontrol-origin: padding; subcontrol-position: center right; width: 20px; border: none; background: transparent; }
QDateTimeEdit::down-arrow { image: url(:/theme/combo-arrow-%10.svg); width: 12px; height: 12px; }
QAbstractSpinBox::up-button:hover, QAbstractSpinBox::down-button:hover { background: %3; border-radius: 4px; }
QComboBox QAbstractItemView { background: %2; border: 1px solid %4; selection-background-color: %3; selection-color: %5; outline: none; }
QPushButton { background: %3; border: 1px solid %4; border-radius: 8px; padding: 7px 14px; }
QPushButton:hover { border-color: %6; }
QPushButton:disabled { color: %6; }
QPushButton[role="primary"] { background: %7; color: %8; border: none; font-weight: 600; }
QPushButton[role="primary"]:disabled { background: %4; color: %6; }
QPushButton[role="danger"] { background: #ef4444; color: white; border: none; font-weight: 600; }
QPushButton[role="link"], QToolButton[role="link"] { background: transparent; border: none; color: %7; padding: 0; }
QToolButton { background: transparent; border: none; border-radius: 8px; padding: 6px; }
QToolButton:hover { background: %3; }
QFrame[role="card"] { background: %2; border: 1px solid %4; border-radius: 14px; }
QLabel[role="muted"] { color: %6; }
QLabel[role="title"] { font-size: 26px; font-weight: 700; }
QLabel[role="heading"] { font-size: 16px; font-weight: 600; }
QLabel[role="error"] { background: #fef2f2; color: #b91c1c; border: 1px solid #fecaca; border-radius: 8px; padding: 8px 12px; }
QLabel[role="notice"] { background: #ecfdf5; color: #047857; border: 1px solid #a7f3d0; border-radius: 8px; padding: 8px 12px; }
QLabel[role="warning"] { background: #fffbeb; color: #92400e; border-bottom: 1px solid #fde68a; padding: 8px 20px; font-weight: 600; }
QScrollArea { background: transparent; border: none; }
QScrollArea > QWidget > QWidget { background: transparent; }
QMenu { background: %2; border: 1px solid %4; border-radius: 10px; padding: 6px; }
QMenu::item { padding: 7px 18px; border-radius: 6px; }
QMenu::item:selected { background: %3; }
QScrollBar:vertical { background: transparent; width: 10px; margin: 2px; }
QScrollBar::handle:vertical { background: %4; border-radius: 4px; min-height: 30px; }
QScrollBar::add-line, QScrollBar::sub-line { height: 0; width: 0; }
QScrollBar:horizontal { background: transparent; height: 10px; margin: 2px; }
QScrollBar::handle:horizontal { background: %4; border-radius: 4px; min-width: 30px; }
)")
        .arg(QLatin1String(c.background), QLatin1String(c.surface), QLatin1String(c.raised), QLatin1String(c.border),
             QLatin1String(c.text), QLatin1String(c.muted), QLatin1String(c.accent), QLatin1String(c.accentText),
             QLatin1String(c.selection), QLatin1String(&c == &kDark ? "dark" : "light"));
}

} // namespace

void apply(QApplication &app, bool dark)
{
    // Must come before current(), which reads the flag; otherwise the previous theme would be
    // applied again.
    g_dark = dark;
    const Colours &c = current();
    // The application takes ownership of the style. If Fusion cannot be created, the style in use
    // stays.
    if (QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        app.setStyle(fusion);
    // The palette repeats the table for what the sheet does not cover, and for local sheets that
    // refer to palette roles, such as palette(highlight) in AiKeyArea.
    QPalette palette;
    palette.setColor(QPalette::Window, QColor::fromString(QLatin1String(c.background)));
    palette.setColor(QPalette::Base, QColor::fromString(QLatin1String(c.surface)));
    palette.setColor(QPalette::AlternateBase, QColor::fromString(QLatin1String(c.raised)));
    palette.setColor(QPalette::Button, QColor::fromString(QLatin1String(c.raised)));
    palette.setColor(QPalette::WindowText, QColor::fromString(QLatin1String(c.text)));
    palette.setColor(QPalette::Text, QColor::fromString(QLatin1String(c.text)));
    palette.setColor(QPalette::ButtonText, QColor::fromString(QLatin1String(c.text)));
    palette.setColor(QPalette::PlaceholderText, QColor::fromString(QLatin1String(c.muted)));
    // Text fields do not use this pair for their selection background: the sheet gives them the
    // softer selection colour, %9.
    palette.setColor(QPalette::Highlight, QColor::fromString(QLatin1String(c.accent)));
    palette.setColor(QPalette::HighlightedText, QColor::fromString(QLatin1String(c.accentText)));
    palette.setColor(QPalette::Link, QColor::fromString(QLatin1String(c.accent)));
    palette.setColor(QPalette::ToolTipBase, QColor::fromString(QLatin1String(c.surface)));
    palette.setColor(QPalette::ToolTipText, QColor::fromString(QLatin1String(c.text)));
    app.setPalette(palette);
    QFont font(QStringLiteral("Inter"));
    // Lets the system choose another sans serif face where Inter is not installed.
    font.setStyleHint(QFont::SansSerif);
    // The same size as the 14px that the sheet sets on QWidget.
    font.setPixelSize(14);
    app.setFont(font);
    app.setStyleSheet(styleSheet(c));
}

bool isDark() { return g_dark; }

// Looks up a named palette step, independently of g_dark. fromRgb ignores the alpha part, so the
// result is opaque.
QColor step(QAnyStringView paletteStep) { return QColor::fromRgb(palette::rgb(paletteStep.toString())); }

// The getters parse the table's string at each call; a paint routine that needs one colour many
// times can keep it for the length of that paint.
QColor background() { return QColor::fromString(QLatin1String(current().background)); }
QColor surface() { return QColor::fromString(QLatin1String(current().surface)); }
QColor border() { return QColor::fromString(QLatin1String(current().border)); }
QColor text() { return QColor::fromString(QLatin1String(current().text)); }
QColor mutedText() { return QColor::fromString(QLatin1String(current().muted)); }
QColor accent() { return QColor::fromString(QLatin1String(current().accent)); }

} // namespace theme

} // namespace frame
