#pragma once
// Pieces every part of the Tasks page shares: its texts, colours, buttons, the page's
// style sheet and the file chooser that tests answer.
#include "suite/frame/model/i18n/translations.h"

#include <QColor>
#include <QDate>
#include <QString>
#include <functional>

namespace frame {
struct FrameContext;
}

class QPushButton;
class QLabel;
class QWidget;

namespace tasks {

struct Task;
struct TasksState;

// Lookups in the "tasks" translation section.
QString text(const frame::FrameContext &frame, QStringView key, const frame::TemplateArgs &args = {});
QString priorityText(const frame::FrameContext &frame, const QString &priority);

// "Today" as the filters, the list and the launcher count it: the UTC calendar day.
QDate today();

QColor hexColor(const QString &hex, const QColor &fallback = QColor(0x64, 0x74, 0x8b));
QColor taskColor(const QString &colorKey);
QColor priorityColor(const QString &priority);
// Backgrounds of the board's columns, chips and hovered rows in the current palette.
QColor columnFill();
QColor softFill();

// A project icon name ("Code2") as the line icon's file name ("code-xml").
QString projectIconFile(const QString &icon);

// A borderless button with a line icon; iconOnly keeps the text as its tooltip.
QPushButton *flatButton(const QString &icon, const QString &text, const QString &objectName, bool iconOnly = false);
QPushButton *primaryButton(const QString &text, const QString &objectName);
QLabel *label(const QString &text, const char *role = nullptr);

// The style sheet of the whole page, made from the current palette.
QString pageStyleSheet();

// "Sans titre" for an untitled task.
QString displayTitle(const frame::FrameContext &frame, const Task &task);

// Where an export is saved: a save dialog by default; tests install their own answer.
using SaveChooser = std::function<QString(QWidget *parent, const QString &defaultName)>;
SaveChooser &saveChooser();

} // namespace tasks
