/*
 * Shared helpers for the tasks pages: translated texts, colours that follow the theme, small
 * widget factories and the page style sheet. The factories and pageStyleSheet() belong together:
 * the factories set a "tasks" property on a button, and the sheet's selectors match on its value,
 * so a value changed in one place must change in the other. Widgets come back without a parent,
 * and the caller has to add them to a layout or give them one.
 */
#include "tasks_ui_common.h"

#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/icons.h"
#include "suite/tasks/model/task_records.h"

#include <QDateTime>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>

namespace tasks {

QString text(const frame::FrameContext &frame, QStringView key, const frame::TemplateArgs &args)
{
    return frame.tr(u"tasks", key, args);
}

QString priorityText(const frame::FrameContext &frame, const QString &priority)
{
    return frame.tr.mapEntry(u"tasks", u"priority", priority);
}

// The date in UTC, not local time. At 00:30 on a Tuesday in a zone one hour ahead, it is 23:30 on
// Monday in UTC, so this gives Monday.
QDate today() { return QDateTime::currentDateTimeUtc().date(); }

// Text that QColor cannot parse gives the fallback, so callers get a usable colour even from a bad
// stored value. QColor accepts colour names as well as hex.
QColor hexColor(const QString &hex, const QColor &fallback)
{
    const QColor colour(hex);
    return colour.isValid() ? colour : fallback;
}

QColor taskColor(const QString &colorKey) { return frame::theme::step(taskColorStep(colorKey)); }

// Any value other than the three known ones is drawn in the muted text colour.
QColor priorityColor(const QString &priority)
{
    if (priority == QLatin1String("high"))
        return frame::theme::step("red-500");
    if (priority == QLatin1String("medium"))
        return frame::theme::step("amber-500");
    if (priority == QLatin1String("low"))
        return frame::theme::step("blue-500");
    return frame::theme::mutedText();
}

QColor columnFill() { return frame::theme::isDark() ? QColor(0x17, 0x1f, 0x2e) : frame::theme::step("slate-100"); }

// Matches columnFill() in light mode; the two differ only in dark mode.
QColor softFill() { return frame::theme::isDark() ? frame::theme::step("slate-800") : frame::theme::step("slate-100"); }

// Maps a stored icon name to an icon file name. Two names need their own case, and the rest are
// lowercased, so "Folder" becomes "folder". Lowercasing adds no hyphens, so an icon whose file
// name has one needs a case here too.
QString projectIconFile(const QString &icon)
{
    if (icon == QLatin1String("Code2"))
        return QStringLiteral("code-xml");
    if (icon == QLatin1String("Home"))
        return QStringLiteral("house");
    return icon.toLower();
}

// With iconOnly the text is not shown but still serves as tooltip and accessible name, so callers
// should pass a real label either way. An empty icon name gives a button with text alone.
QPushButton *flatButton(const QString &icon, const QString &text, const QString &objectName, bool iconOnly)
{
    auto *button = new QPushButton(iconOnly ? QString() : text);
    if (!icon.isEmpty()) {
        button->setIcon(frame::icons::icon(icon));
        button->setProperty("lineIcon", icon);
    }
    button->setObjectName(objectName);
    button->setProperty("tasks", "flat");
    button->setToolTip(text);
    button->setAccessibleName(text);
    button->setCursor(Qt::PointingHandCursor);
    button->setIconSize(QSize(16, 16));
    return button;
}

QPushButton *primaryButton(const QString &text, const QString &objectName)
{
    auto *button = new QPushButton(text);
    button->setObjectName(objectName);
    button->setProperty("tasks", "primary");
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// role sets the "role" property for style rules to match; null leaves it unset.
QLabel *label(const QString &text, const char *role)
{
    auto *label = new QLabel(text);
    if (role)
        label->setProperty("role", role);
    return label;
}

QString pageStyleSheet()
{
    // name() gives #rrggbb without alpha. The values are fixed when the string is built, so a
    // theme change needs a new sheet. selected and selectedText are the same colours that
    // SidebarEntry paints by hand, and the two places must be kept in step.
    const QString bg = frame::theme::background().name(), surface = frame::theme::surface().name(), border = frame::theme::border().name(),
                  fg = frame::theme::text().name(), muted = frame::theme::mutedText().name(), soft = softFill().name(),
                  accent = frame::theme::step("indigo-500").name(), accentHover = frame::theme::step("indigo-600").name(),
                  selected = (frame::theme::isDark() ? QColor(0x31, 0x2e, 0x81) : frame::theme::step("indigo-50")).name(),
                  selectedText = (frame::theme::isDark() ? frame::theme::step("indigo-200") : frame::theme::step("indigo-700")).name();
    // Order matters among rules of equal weight, where the later one wins: :checked follows
    // :hover, so a checked flat button keeps its selected fill under the mouse.
    return QStringLiteral(
               "#tasksPage { background: %1; }"
               "#tasksHeader, #tasksSidebar, #taskDetail, #taskAssistant { background: %2; }"
               "#tasksHeader { border-bottom: 1px solid %3; }"
               "#tasksSidebar { border-right: 1px solid %3; }"
               "#taskDetail, #taskAssistant { border-left: 1px solid %3; }"
               "QPushButton[tasks=\"flat\"] { border: none; background: transparent; padding: 6px 9px; border-radius: 8px; color: %4; text-align: left; }"
               "QPushButton[tasks=\"flat\"]:hover { background: %6; }"
               "QPushButton[tasks=\"flat\"]:checked { background: %9; color: %10; }"
               "QPushButton[tasks=\"flat\"]:disabled { color: %5; }"
               "QPushButton[tasks=\"primary\"] { border: none; border-radius: 8px; padding: 7px 14px; font-weight: 600; color: white; background: %7; }"
               "QPushButton[tasks=\"primary\"]:hover { background: %8; }"
               "QPushButton[tasks=\"primary\"]:disabled { background: %5; }"
               "QPushButton[tasks=\"chip\"] { border: 1px solid %3; background: %2; padding: 3px 8px; border-radius: 12px; color: %4; }"
               "QPushButton[tasks=\"chip\"]:checked { border-color: %7; background: %9; color: %10; }"
               "QPushButton[tasks=\"chip\"]:disabled { color: %5; }"
               "QLabel[tasks=\"section\"] { color: %5; font-size: 11px; font-weight: 700; letter-spacing: 0.5px; }"
               "QLabel[tasks=\"field\"] { color: %5; font-size: 12px; font-weight: 600; }"
               "QTabBar::tab { background: transparent; border: none; padding: 8px 10px; color: %5; font-weight: 600; }"
               "QTabBar::tab:selected { color: %10; border-bottom: 2px solid %7; }"
               "QScrollArea { border: none; background: transparent; }"
               "QScrollArea > QWidget > QWidget { background: transparent; }")
        .arg(bg, surface, border, fg, muted, soft, accent, accentHover, selected)
        .arg(selectedText);
}

// Replaces only a title that is truly empty; one made of spaces is returned as it is.
QString displayTitle(const frame::FrameContext &frame, const Task &task)
{
    return task.title.isEmpty() ? text(frame, u"untitled") : task.title;
}

// Returns a reference to one shared function object, so assigning to it replaces the file dialog
// for later callers. The default is set up on the first call, suggests defaultName in the download
// folder and returns an empty string when the user cancels.
SaveChooser &saveChooser()
{
    static SaveChooser chooser = [](QWidget *parent, const QString &defaultName) {
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
        return QFileDialog::getSaveFileName(parent, QString(), folder + u'/' + defaultName);
    };
    return chooser;
}

} // namespace tasks
