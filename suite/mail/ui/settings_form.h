#pragma once
// The rows every tab of the mail settings is made of: a title with its hint on the left
// and the control on the right, under section headings, in a scrolling page.
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <utility>

class QComboBox;
class QLabel;
class QVBoxLayout;
class QWidget;

namespace frame {
class ToggleSwitch;
}

namespace mail {
class Text;
}

namespace mail::settingsform {

using Options = QList<std::pair<QString, QVariant>>;

// A scrolling page; its rows go into `content`.
QWidget *page(QVBoxLayout *&content);
QLabel *heading(const QString &text);
QLabel *hint(const QString &text, const QString &objectName = {});
QWidget *row(const QString &title, const QString &hintText, QWidget *control);
frame::ToggleSwitch *toggle(bool on, const QString &objectName, std::function<void(bool)> changed);
QComboBox *choice(const Options &options, const QVariant &current, const QString &objectName,
                  std::function<void(const QVariant &)> changed);

// The composer's HTML editor with an "Enregistrer" button that hands the HTML to `save`.
QWidget *htmlField(const Text &text, const QString &html, const QString &placeholder, const QString &objectName,
                   std::function<void(const QString &html)> save);

} // namespace mail::settingsform
