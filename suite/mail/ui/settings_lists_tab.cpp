// "Étiquettes" and "Avancé": the labels and folders, and the blocked senders.
#include "mail_ui_common.h"
#include "settings_form.h"
#include "settings_tabs.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/pages/settings/settings_widgets.h"
#include "suite/frame/ui/shell/dialogs.h"
#include "suite/frame/ui/shell/file_choosers.h"
#include "suite/frame/ui/widgets/layouts.h"
#include "suite/mail/model/mail_settings.h"
#include "suite/mail/model/mail_store.h"

#include <QDate>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QToolButton>
#include <QVBoxLayout>

namespace mail::settingstabs {

namespace {

// A bordered row with an optional colour dot and a text; callers add their button at the end
// through row->layout(). Without a valid colour the dot is left out, as for folders and blocked
// senders.
QFrame *itemRow(const QString &objectName, const QString &text, const QColor &dot = {})
{
    auto *row = new QFrame;
    row->setObjectName(objectName);
    // The selector names this frame because QLabel is itself a QFrame: a bare QFrame rule would
    // draw the border around the labels inside as well.
    row->setStyleSheet(QStringLiteral("QFrame#%1 { border: 1px solid palette(mid); border-radius: 8px; }").arg(objectName));
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(12, 4, 4, 4);
    if (dot.isValid()) {
        auto *swatch = new QLabel;
        swatch->setFixedSize(10, 10);
        // A radius of 5 on a 10 by 10 square gives a full circle.
        swatch->setStyleSheet(QStringLiteral("background: %1; border-radius: 5px;").arg(dot.name()));
        line->addWidget(swatch);
    }
    auto *label = new QLabel(text);
    label->setObjectName(objectName + QStringLiteral("Text"));
    // QLabel would otherwise guess the format and could render a name that looks like HTML as
    // markup.
    label->setTextFormat(Qt::PlainText);
    line->addWidget(label, 1);
    return row;
}

// A line edit with its confirm and cancel buttons, behind an opening button.
struct AddForm
{
    QPushButton *open = nullptr;
    QWidget *form = nullptr;
    QLineEdit *field = nullptr;
    // An empty column under the field, which the caller may fill after construction; the label
    // form puts its colour picker there.
    QVBoxLayout *extra = nullptr;

    // Adds the opening button and the hidden form to `into`; from then on one replaces the other.
    // `submit` gets the trimmed text and decides what follows: true clears and closes the form,
    // false leaves it open with the text as typed.
    AddForm(QVBoxLayout *into, const QString &openText, const QString &placeholder, const QString &confirmText, const QString &cancelText,
            const QString &name, std::function<bool(const QString &)> submit)
    {
        open = textButton(QStringLiteral("plus"), openText, name + QStringLiteral("Open"));
        form = new QWidget;
        auto *column = new QVBoxLayout(form);
        column->setContentsMargins(0, 0, 0, 0);
        auto *line = new QHBoxLayout;
        field = new QLineEdit;
        field->setObjectName(name + QStringLiteral("Field"));
        field->setPlaceholderText(placeholder);
        auto *confirm = new QPushButton(confirmText);
        confirm->setObjectName(name + QStringLiteral("Confirm"));
        auto *cancel = new QPushButton(cancelText);
        cancel->setObjectName(name + QStringLiteral("Cancel"));
        line->addWidget(field, 1);
        line->addWidget(confirm);
        line->addWidget(cancel);
        column->addLayout(line);
        extra = new QVBoxLayout;
        column->addLayout(extra);
        into->addWidget(open, 0, Qt::AlignLeft);
        into->addWidget(form);
        form->hide();
        // The form outlives this builder: the handlers hold the widgets, not it.
        const auto shown = [field = field, form = form, open = open](bool on) {
            // Clearing on both opening and closing means that text left by a cancelled entry does
            // not come back.
            field->clear();
            form->setVisible(on);
            open->setVisible(!on);
            if (on)
                field->setFocus();
        };
        const auto done = [field = field, submit, shown] {
            // Typing "  Work " submits "Work". Blanks alone submit an empty text, which the tabs
            // below refuse by returning false, so the form stays open.
            if (submit(field->text().trimmed()))
                shown(false);
        };
        // The form is the context object of these connections, so they end when it is destroyed.
        QObject::connect(open, &QPushButton::clicked, form, [shown] { shown(true); });
        QObject::connect(cancel, &QPushButton::clicked, form, [shown] { shown(false); });
        QObject::connect(confirm, &QPushButton::clicked, form, done);
        QObject::connect(field, &QLineEdit::returnPressed, form, done);
    }
};

// Lists the labels and the custom folders, with an adding form for each. Additions and deletions
// go to the store only; the rows follow through its changed signal, which is connected to
// rebuild().
class LabelsTab : public QWidget
{
public:
    LabelsTab(frame::FrameContext &frame, const Text &text, MailStore &store) : m_frame(frame), m_text(text), m_store(store)
    {
        auto *outer = new QVBoxLayout(this);
        outer->setContentsMargins(0, 0, 0, 0);
        QVBoxLayout *content = nullptr;
        outer->addWidget(settingsform::page(content));
        // value() gives a default string if the list has fewer than five colours, where at() would
        // not accept the index.
        m_colour = labelColours().value(4);
        content->addWidget(settingsform::heading(text(u"labels")));
        m_labels = new QVBoxLayout;
        m_labels->setSpacing(6);
        content->addLayout(m_labels);
        // Unlike the folder form, this builder gets a name, since its `extra` column is needed
        // below. It may go at the end of the constructor, as the callback captures only the tab.
        AddForm label(content, text(u"setLabelAdd"), text(u"labelNamePlaceholder"), text(u"create"), text(u"cancel"), QStringLiteral("newLabel"),
                      [this](const QString &name) {
                          if (name.isEmpty())
                              return false;
                          // m_colour is read when the form is submitted, not when the form is
                          // built.
                          m_store.createLabel(name, m_colour);
                          return true;
                      });
        label.extra->addWidget(colourPicker(m_colour));
        content->addWidget(settingsform::heading(text(u"customFolders")));
        m_folders = new QVBoxLayout;
        m_folders->setSpacing(6);
        content->addLayout(m_folders);
        AddForm(content, text(u"setFolderAdd"), text(u"folderNamePlaceholder"), text(u"create"), text(u"cancel"), QStringLiteral("newFolder"),
                [this](const QString &name) {
                    if (name.isEmpty())
                        return false;
                    m_store.createCustomFolder(name);
                    return true;
                });
        content->addStretch(1);
        connect(&m_store, &frame::PersistedStoreBase::changed, this, &LabelsTab::rebuild);
        rebuild();
    }

private:
    void rebuild()
    {
        const MailState &state = m_store.state();
        if (state.labels == m_shownLabels && state.customFolders == m_shownFolders)
            return;
        // Copies, not references, so the next call can compare the store's new state with what the
        // rows were made from.
        m_shownLabels = state.labels;
        m_shownFolders = state.customFolders;
        // Both lists are cleared even when only one has changed, as the code below refills both.
        frame::clearLayout(m_labels);
        frame::clearLayout(m_folders);
        if (state.labels.isEmpty())
            m_labels->addWidget(settingsform::hint(m_text(u"setLabelsEmpty")));
        for (const MailLabel &label : state.labels) {
            QFrame *row = itemRow(QStringLiteral("labelRow"), label.name, QColor(label.color));
            auto *remove = iconButton(QStringLiteral("trash-2"), m_text(u"delete"), QStringLiteral("labelDelete"));
            // The id and the name are copied, so the handler does not depend on the list entry it
            // was made from. The deletion runs only from the dialog's callback.
            connect(remove, &QToolButton::clicked, this, [this, id = label.id, name = label.name] {
                m_frame.dialogs.confirm(m_text(u"confirmDelete", {{QStringLiteral("name"), name}}), [this, id] { m_store.deleteLabel(id); });
            });
            row->layout()->addWidget(remove);
            m_labels->addWidget(row);
        }
        if (state.customFolders.isEmpty())
            m_folders->addWidget(settingsform::hint(m_text(u"setFoldersEmpty")));
        for (const MailFolder &folder : state.customFolders) {
            QFrame *row = itemRow(QStringLiteral("folderRow"), folder.name);
            auto *remove = iconButton(QStringLiteral("trash-2"), m_text(u"delete"), QStringLiteral("folderDelete"));
            connect(remove, &QToolButton::clicked, this, [this, id = folder.id, name = folder.name] {
                m_frame.dialogs.confirm(m_text(u"confirmDelete", {{QStringLiteral("name"), name}}), [this, id] { m_store.deleteCustomFolder(id); });
            });
            row->layout()->addWidget(remove);
            m_folders->addWidget(row);
        }
    }

    frame::FrameContext &m_frame;
    const Text &m_text;
    MailStore &m_store;
    QString m_colour;
    QVBoxLayout *m_labels = nullptr;
    QVBoxLayout *m_folders = nullptr;
    QList<MailLabel> m_shownLabels;
    QList<MailFolder> m_shownFolders;
};

// Shows the blocked senders and exports the data. Unlike LabelsTab it connects to no change
// signal, so each handler that edits the list must call rebuild() itself, or the rows keep showing
// the old one.
class AdvancedTab : public QWidget
{
public:
    AdvancedTab(frame::FrameContext &frame, const Text &text, MailStore &store, MailSettingsStore &settings)
        : m_frame(frame), m_text(text), m_store(store), m_settings(settings)
    {
        auto *outer = new QVBoxLayout(this);
        outer->setContentsMargins(0, 0, 0, 0);
        QVBoxLayout *content = nullptr;
        outer->addWidget(settingsform::page(content));
        content->addWidget(settingsform::heading(text(u"setBlocked")));
        content->addWidget(settingsform::hint(text(u"setBlockedHint")));
        m_list = new QVBoxLayout;
        m_list->setSpacing(6);
        content->addLayout(m_list);
        AddForm(content, text(u"setBlockOpen"), text(u"setBlockPlaceholder"), text(u"setBlock"), text(u"cancel"), QStringLiteral("block"),
                [this](const QString &address) {
                    if (address.isEmpty())
                        return false;
                    m_settings.addBlockedSender(address);
                    rebuild();
                    return true;
                });
        content->addWidget(settingsform::heading(text(u"setData")));
        auto *exportButton = textButton(QStringLiteral("download"), text(u"setExport"), QStringLiteral("exportData"));
        connect(exportButton, &QPushButton::clicked, this, &AdvancedTab::exportData);
        content->addWidget(exportButton, 0, Qt::AlignLeft);
        content->addStretch(1);
        rebuild();
    }

private:
    // The mailbox and the settings, as one JSON file of the person's choosing.
    void exportData()
    {
        // The proposed name carries the current date in ISO form, so exports of different days get
        // different names and sort by date.
        const QString path = frame::fileChoosers().save(window(), QStringLiteral("nimbeo-mail-%1.json").arg(QDate::currentDate().toString(Qt::ISODate)));
        // No path means that no file was picked, and the export ends without a message.
        if (path.isEmpty())
            return;
        const QJsonObject data{{QStringLiteral("mailbox"), m_store.state().toJson()}, {QStringLiteral("settings"), m_settings.settings().toJson()}};
        // QSaveFile writes to a temporary file and puts it in place only on commit(), so an
        // existing file at this path survives a failed export.
        QSaveFile file(path);
        // Each step runs only if the one before succeeded, and a failed commit() counts as a
        // failed export too. write() returns -1 on error, hence the test for less than zero.
        if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(data).toJson()) < 0 || !file.commit()) {
            m_frame.dialogs.message(m_text(u"setExportFailed", {{QStringLiteral("name"), QFileInfo(path).fileName()}}));
            return;
        }
        m_frame.dialogs.message(m_text(u"setExportDone", {{QStringLiteral("name"), QFileInfo(path).fileName()}}));
    }

    void rebuild()
    {
        frame::clearLayout(m_list);
        const QStringList &blocked = m_settings.settings().blockedSenders;
        if (blocked.isEmpty())
            m_list->addWidget(settingsform::hint(m_text(u"setBlockedEmpty"), QStringLiteral("blockedEmpty")));
        for (const QString &address : blocked) {
            QFrame *row = itemRow(QStringLiteral("blockedRow"), address);
            auto *remove = iconButton(QStringLiteral("trash-2"), m_text(u"setUnblock"), QStringLiteral("unblock"));
            // The address is copied, as the loop's reference points into the stored list that the
            // removal changes.
            connect(remove, &QToolButton::clicked, this, [this, address] {
                m_settings.removeBlockedSender(address);
                rebuild();
            });
            row->layout()->addWidget(remove);
            m_list->addWidget(row);
        }
    }

    // These four references belong to the caller and must outlive the tab, since its handlers use
    // them after construction.
    frame::FrameContext &m_frame;
    const Text &m_text;
    MailStore &m_store;
    MailSettingsStore &m_settings;
    QVBoxLayout *m_list = nullptr;
};

} // namespace

// The tab comes back without a parent, so the caller has to place it in a layout or delete it.
QWidget *labels(frame::FrameContext &frame, const Text &text, MailStore &store)
{
    return new LabelsTab(frame, text, store);
}

QWidget *advanced(frame::FrameContext &frame, const Text &text, MailStore &store, MailSettingsStore &settings)
{
    return new AdvancedTab(frame, text, store, settings);
}

} // namespace mail::settingstabs
