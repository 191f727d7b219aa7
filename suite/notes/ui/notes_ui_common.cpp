/*
 * Gives the Notes widgets style sheets and icons that can be made again when the theme changes. A
 * widget's sheet is held as a list of functions in a hidden child object, and applying it runs
 * them in order and joins the results. The button helpers register their colours this way, so
 * restyle() only has to find those children and the stored icon names below a root. The colour
 * helpers read the theme at the moment of the call, so they belong inside such functions.
 */
#include "notes_ui_common.h"

#include "suite/frame/model/i18n/translations.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/icons.h"
#include "suite/notes/model/note_records.h"

namespace notes {
namespace {

// Kept as a child of the widget it styles, so it lives and dies with it.
class ThemedSheet : public QObject
{
public:
    explicit ThemedSheet(QWidget *widget) : QObject(widget) { setObjectName(QStringLiteral("themedSheet")); }

    // Looks at direct children only, so the sheet of a nested widget is not taken for this one's.
    // The class has no Q_OBJECT, hence dynamic_cast.
    static ThemedSheet *of(QWidget *widget)
    {
        for (QObject *child : widget->children())
            if (auto *sheet = dynamic_cast<ThemedSheet *>(child))
                return sheet;
        return nullptr;
    }

    // Replaces the widget's whole style sheet, so text set directly with setStyleSheet() after
    // registration is lost at the next call. The parent is a QWidget because the constructor
    // accepts nothing else.
    void apply() const
    {
        QString sheet;
        for (const auto &make : m_parts)
            sheet += make();
        static_cast<QWidget *>(parent())->setStyleSheet(sheet);
    }

    // Run in order; on equal specificity, rules from later parts win.
    QList<std::function<QString()>> m_parts;
};

const char *const kLineIcon = "lineIcon";

} // namespace

void setThemedSheet(QWidget *widget, std::function<QString()> make)
{
    ThemedSheet *sheet = ThemedSheet::of(widget);
    if (!sheet)
        sheet = new ThemedSheet(widget);
    // Drops earlier parts, including a fixed sheet that addThemedSheet had kept.
    sheet->m_parts = {std::move(make)};
    sheet->apply();
}

void addThemedSheet(QWidget *widget, std::function<QString()> make)
{
    ThemedSheet *sheet = ThemedSheet::of(widget);
    if (!sheet) {
        sheet = new ThemedSheet(widget);
        // apply() overwrites what the widget had, so a fixed sheet becomes the first part. This is
        // done only on first registration: later the sheet is itself made from the parts, and
        // keeping it would freeze the old colours.
        if (const QString fixed = widget->styleSheet(); !fixed.isEmpty())
            sheet->m_parts.append([fixed] { return fixed; });
    }
    sheet->m_parts.append(std::move(make));
    sheet->apply();
}

void setLineIcon(QAbstractButton *button, const QString &name)
{
    // restyle() reads the name back from this property; an empty one is skipped there.
    button->setProperty(kLineIcon, name);
    button->setIcon(frame::icons::icon(name));
}

void restyle(QWidget *root)
{
    for (QObject *child : root->findChildren<QObject *>(QStringLiteral("themedSheet")))
        if (auto *sheet = dynamic_cast<ThemedSheet *>(child))
            sheet->apply();
    // Icons drawn in the text colour; icons given a colour of their own are set again
    // by the refresh that follows.
    for (QAbstractButton *button : root->findChildren<QAbstractButton *>())
        if (const QString icon = button->property(kLineIcon).toString(); !icon.isEmpty())
            button->setIcon(frame::icons::icon(icon));
}

QString notesText(const frame::FrameContext &frame, const char *key, const QList<QPair<QString, QVariant>> &args)
{
    return frame.tr(u"notes", QString::fromLatin1(key), args);
}

QPushButton *flatButton(const QString &icon, const QString &text, const QString &objectName, bool iconOnly)
{
    auto *button = new QPushButton(iconOnly ? QString() : text);
    if (!icon.isEmpty())
        setLineIcon(button, icon);
    button->setObjectName(objectName);
    button->setToolTip(text);
    button->setAccessibleName(text);
    button->setCursor(Qt::PointingHandCursor);
    button->setIconSize(QSize(17, 17));
    // The checked colours show only if the caller makes the button checkable.
    setThemedSheet(button, [] { return QStringLiteral("QPushButton { border: none; background: transparent; padding: 6px 8px; border-radius: 8px; color: %1; }"
                                         "QPushButton:hover { background: %2; }"
                                         "QPushButton:checked { background: %3; color: %4; }"
                                         "QPushButton:disabled { color: %5; }")
                              .arg(frame::theme::text().name(), softFill().name(), selectionFill().name(), frame::theme::accent().name(),
                                   frame::theme::mutedText().name()); });
    return button;
}

QPushButton *primaryButton(const QString &text, const QString &objectName)
{
    auto *button = new QPushButton(text);
    button->setObjectName(objectName);
    button->setCursor(Qt::PointingHandCursor);
    setThemedSheet(button, [] { return QStringLiteral("QPushButton { border: none; border-radius: 8px; padding: 7px 14px; font-weight: 600;"
                                         " color: white; background: %1; } QPushButton:hover { background: %2; }"
                                         "QPushButton:disabled { background: %3; }")
                              .arg(frame::theme::step("amber-500").name(), frame::theme::step("amber-600").name(), frame::theme::step("slate-400").name()); });
    return button;
}

QColor noteAccent(const QString &colorKey) { return frame::theme::step(noteColorStep(colorKey)); }

QColor softFill() { return frame::theme::isDark() ? frame::theme::step("slate-800") : frame::theme::step("slate-100"); }

QColor selectionFill()
{
    return frame::theme::isDark() ? QColor(0x45, 0x35, 0x10) : frame::theme::step("amber-50");
}

// An unknown key comes back unchanged, so the caller still has something to show.
QString noteColorLabel(const QString &key)
{
    for (const NoteColor &color : noteColors())
        if (key == QLatin1String(color.key))
            return QString::fromUtf8(color.label);
    return key;
}

} // namespace notes
