/*
 * Builds the pieces that the settings tabs are put together from. page() makes the scrolling frame
 * and hands back the layout that the rows go into; row() places a control, such as one from
 * toggle() or choice(), beside its title and hint. These controls start from a given value and
 * report changes through a callback, so nothing here knows where a setting is stored. htmlField()
 * differs in that it reports only when its button is pressed.
 */
#include "settings_form.h"

#include "body_editor.h"
#include "suite/common/richtext/editor/rich_text_editor.h"
#include "suite/frame/ui/pages/settings/settings_widgets.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace mail::settingsform {

QWidget *page(QVBoxLayout *&content)
{
    auto *scroll = new QScrollArea;
    // The inner widget follows the viewport's width, so wrapping labels break at the visible edge;
    // with the horizontal scroll bar off, wider content could not be reached by one.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *inner = new QWidget;
    inner->setObjectName(QStringLiteral("settingsTabContent"));
    content = new QVBoxLayout(inner);
    content->setContentsMargins(24, 16, 24, 20);
    content->setSpacing(10);
    scroll->setWidget(inner);
    return scroll;
}

QLabel *heading(const QString &text)
{
    auto *label = new QLabel(text);
    label->setProperty("mailSettings", "heading");
    label->setStyleSheet(QStringLiteral("font-size: 13px; font-weight: 700; padding-top: 8px;"));
    return label;
}

QLabel *hint(const QString &text, const QString &objectName)
{
    auto *label = new QLabel(text);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: palette(placeholder-text); font-size: 12px;"));
    if (!objectName.isEmpty())
        label->setObjectName(objectName);
    return label;
}

QWidget *row(const QString &title, const QString &hintText, QWidget *control)
{
    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 2, 0, 2);
    line->setSpacing(16);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(1);
    auto *name = new QLabel(title);
    name->setWordWrap(true);
    texts->addWidget(name);
    if (!hintText.isEmpty())
        texts->addWidget(hint(hintText));
    line->addLayout(texts, 1);
    line->addWidget(control, 0, Qt::AlignVCenter);
    return row;
}

frame::ToggleSwitch *toggle(bool on, const QString &objectName, std::function<void(bool)> changed)
{
    auto *toggle = new frame::ToggleSwitch;
    toggle->setObjectName(objectName);
    // Set before connecting, so the initial state does not reach `changed`.
    toggle->setChecked(on);
    QObject::connect(toggle, &QAbstractButton::toggled, toggle, std::move(changed));
    return toggle;
}

QComboBox *choice(const Options &options, const QVariant &current, const QString &objectName,
                  std::function<void(const QVariant &)> changed)
{
    auto *box = new QComboBox;
    box->setObjectName(objectName);
    for (const auto &[label, value] : options)
        box->addItem(label, value);
    // findData gives -1 for a value that is not among the options; max turns that into 0, the
    // first entry.
    box->setCurrentIndex(std::max(0, box->findData(current)));
    // activated comes from a pick by the user, not from setCurrentIndex, so the fallback above is
    // shown but not reported.
    QObject::connect(box, &QComboBox::activated, box, [box, changed = std::move(changed)] { changed(box->currentData()); });
    return box;
}

QWidget *htmlField(const Text &text, const QString &html, const QString &placeholder, const QString &objectName,
                   std::function<void(const QString &html)> save)
{
    auto *field = new QWidget;
    field->setObjectName(objectName);
    auto *layout = new QVBoxLayout(field);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *editor = new BodyEditor(text);
    editor->setObjectName(objectName + QStringLiteral("Editor"));
    editor->setHtml(html);
    editor->editor()->setPlaceholderText(placeholder);
    editor->setMinimumHeight(180);
    layout->addWidget(editor);
    auto *saveButton = new QPushButton(text(u"save"));
    saveButton->setObjectName(objectName + QStringLiteral("Save"));
    saveButton->setCursor(Qt::PointingHandCursor);
    // The handler keeps a reference to `text`, which must outlive the field; `save` is moved into
    // it.
    QObject::connect(saveButton, &QPushButton::clicked, field, [editor, save = std::move(save), saveButton, &text] {
        // When the editor counts as empty, an empty string is saved instead of whatever markup
        // html() would give.
        save(editor->isEmpty() ? QString() : editor->html());
        frame::settings::flashButton(saveButton, text(u"saved"), text(u"save"), 1500);
    });
    layout->addWidget(saveButton, 0, Qt::AlignRight);
    return field;
}

} // namespace mail::settingsform
