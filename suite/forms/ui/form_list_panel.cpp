/*
 * Builds the side column in two parts: the buttons, filter chips and folder form are made once in
 * the constructor, while the folder rows and form rows are thrown away and rebuilt by refresh().
 * Both setters and the store's changed signal end in refresh(), so the rows are derived from the
 * store state plus m_current and m_status. Folder actions and form duplication go straight to the
 * store. Opening, creating and deleting a form, the gallery and the JSON export leave as signals,
 * and the owner acts on them. The owner also has to call setCurrentForm(), because a click on a
 * form does not move the highlight by itself.
 */
#include "form_list_panel.h"

#include "forms_ui_common.h"
#include "suite/forms/model/forms_store.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/icons.h"
#include "suite/frame/ui/widgets/layouts.h"

#include <QButtonGroup>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace forms {

namespace {

// The default of m_folderColour in the header has to be one of these strings, spelled the same
// way, or no swatch starts out checked.
const QStringList kFolderColours = {QStringLiteral("#ef4444"), QStringLiteral("#f97316"), QStringLiteral("#eab308"), QStringLiteral("#22c55e"),
                                    QStringLiteral("#06b6d4"), QStringLiteral("#3b82f6"), QStringLiteral("#8b5cf6"), QStringLiteral("#ec4899")};

// The button is returned without a parent. The caller's layout->addWidget() gives it one, and with
// it an owner.
QPushButton *sideButton(const QString &iconName, const QString &text, const QString &objectName)
{
    auto *b = new QPushButton(frame::icons::icon(iconName), text);
    b->setObjectName(objectName);
    b->setFlat(true);
    b->setStyleSheet(QStringLiteral("text-align: left; padding: 7px 10px;"));
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

} // namespace

// Store and translator are kept as references and read again on later refreshes and clicks, so
// both must outlive the panel.
FormListPanel::FormListPanel(FormsStore &store, const frame::Translator &tr, QWidget *parent) : QFrame(parent), m_store(store), m_tr(tr)
{
    setObjectName(QStringLiteral("formList"));
    setFixedWidth(272);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // With horizontal scrolling off, content wider than the column would be cut off. That is why
    // buttons with long texts below use an Ignored horizontal size policy: their text then does
    // not set a minimum width.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *inner = new QWidget;
    auto *layout = new QVBoxLayout(inner);
    layout->setContentsMargins(12, 14, 12, 14);
    layout->setSpacing(4);
    auto *create = filledButton(text(m_tr, u"newForm"), frame::theme::step("fuchsia-500"), 10);
    create->setObjectName(QStringLiteral("newForm"));
    create->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    create->setIcon(frame::icons::icon(QStringLiteral("plus"), Qt::white));
    connect(create, &QPushButton::clicked, this, &FormListPanel::newFormRequested);
    layout->addWidget(create);
    auto *gallery = sideButton(QStringLiteral("layout-template"), text(m_tr, u"templates"), QStringLiteral("openGallery"));
    gallery->setToolTip(text(m_tr, u"templateGallery"));
    connect(gallery, &QPushButton::clicked, this, &FormListPanel::galleryRequested);
    layout->addWidget(gallery);
    auto *json = sideButton(QStringLiteral("file-json"), text(m_tr, u"exportJson"), QStringLiteral("exportJson"));
    json->setToolTip(text(m_tr, u"exportJsonTitle"));
    connect(json, &QPushButton::clicked, this, &FormListPanel::exportJsonRequested);
    // Kept as a member because refresh() shows it only while the current form exists in the store.
    m_exportJson = json;
    layout->addWidget(json);

    m_chips = new QWidget;
    auto *chips = new QHBoxLayout(m_chips);
    chips->setContentsMargins(0, 8, 0, 4);
    chips->setSpacing(4);
    // A button group is exclusive by default, so checking one chip unchecks the one before.
    auto *group = new QButtonGroup(m_chips);
    // The first string of each pair is the value refresh() compares m_status with, and the second
    // is the translated label. A changed key must be changed there too.
    for (const auto &[key, name] : QList<QPair<QString, QString>>{{QStringLiteral("all"), text(m_tr, u"all")},
                                                                  {QStringLiteral("published"), text(m_tr, u"publishedFilter")},
                                                                  {QStringLiteral("draft"), text(m_tr, u"draftsFilter")}}) {
        auto *chip = new QPushButton(name);
        chip->setObjectName(QStringLiteral("chip_") + key);
        chip->setCheckable(true);
        chip->setChecked(key == m_status);
        chip->setProperty("role", "chip");
        chip->setStyleSheet(QStringLiteral("padding: 4px 10px;"));
        group->addButton(chip);
        chips->addWidget(chip);
        // A named copy is needed because a structured binding cannot be captured by a lambda
        // before C++20.
        const QString k = key;
        connect(chip, &QPushButton::clicked, this, [this, k] { setStatusFilter(k); });
    }
    chips->addStretch(1);
    layout->addWidget(m_chips);

    auto *foldersHead = new QHBoxLayout;
    auto *foldersCaption = mutedLabel(text(m_tr, u"folders").toUpper());
    foldersCaption->setStyleSheet(QStringLiteral("font-size: 11px; font-weight: 700; letter-spacing: 1px;"));
    foldersHead->addWidget(foldersCaption);
    foldersHead->addStretch(1);
    auto *addFolder = iconButton(QStringLiteral("plus"), text(m_tr, u"newFolder"), QStringLiteral("newFolder"));
    foldersHead->addWidget(addFolder);
    layout->addSpacing(6);
    layout->addLayout(foldersHead);

    // The form for a new folder sits outside m_folders, so a refresh() while the user is typing
    // leaves the typed name and the open form alone.
    m_newFolder = new QFrame;
    auto *folderForm = new QVBoxLayout(m_newFolder);
    folderForm->setContentsMargins(0, 0, 0, 0);
    auto *swatches = new QHBoxLayout;
    swatches->setSpacing(3);
    auto *swatchGroup = new QButtonGroup(m_newFolder);
    // The choice lives in m_folderColour, not in the buttons. It is not reset after a folder is
    // made, so the next folder starts with the same colour.
    for (const QString &colour : kFolderColours) {
        auto *swatch = new QPushButton;
        swatch->setCheckable(true);
        swatch->setChecked(colour == m_folderColour);
        swatch->setFixedSize(20, 20);
        swatch->setStyleSheet(QStringLiteral("QPushButton { background: %1; border-radius: 10px; border: 2px solid transparent; }"
                                             "QPushButton:checked { border-color: %2; }").arg(colour, frame::theme::text().name()));
        swatchGroup->addButton(swatch);
        swatches->addWidget(swatch);
        connect(swatch, &QPushButton::clicked, this, [this, colour] { m_folderColour = colour; });
    }
    swatches->addStretch(1);
    folderForm->addLayout(swatches);
    m_folderName = new QLineEdit;
    m_folderName->setObjectName(QStringLiteral("folderName"));
    m_folderName->setPlaceholderText(text(m_tr, u"folderName"));
    folderForm->addWidget(m_folderName);
    auto *folderButtons = new QHBoxLayout;
    auto *confirm = new QPushButton(text(m_tr, u"confirm"));
    confirm->setProperty("role", "primary");
    auto *cancel = new QPushButton(text(m_tr, u"cancel"));
    folderButtons->addWidget(confirm);
    folderButtons->addWidget(cancel);
    folderForm->addLayout(folderButtons);
    m_newFolder->hide();
    layout->addWidget(m_newFolder);
    // Shared by the Enter key and the confirm button. A name of blanks only, such as "   ", trims
    // to nothing and returns early, which leaves the form open for another try.
    const auto createFolder = [this] {
        const QString name = m_folderName->text().trimmed();
        if (name.isEmpty())
            return;
        m_store.createFolder(name, m_folderColour);
        m_folderName->clear();
        m_newFolder->hide();
    };
    // The form is shown first so that the name field is visible when it asks for the focus.
    connect(addFolder, &QPushButton::clicked, this, [this] {
        m_newFolder->show();
        m_folderName->setFocus();
    });
    connect(m_folderName, &QLineEdit::returnPressed, this, createFolder);
    connect(confirm, &QPushButton::clicked, this, createFolder);
    connect(cancel, &QPushButton::clicked, this, [this] {
        m_folderName->clear();
        m_newFolder->hide();
    });
    m_folders = new QVBoxLayout;
    m_folders->setSpacing(2);
    layout->addLayout(m_folders);

    layout->addSpacing(8);
    auto *formsCaption = mutedLabel(text(m_tr, u"forms").toUpper());
    formsCaption->setStyleSheet(QStringLiteral("font-size: 11px; font-weight: 700; letter-spacing: 1px;"));
    layout->addWidget(formsCaption);
    m_items = new QVBoxLayout;
    m_items->setSpacing(2);
    layout->addLayout(m_items);
    layout->addStretch(1);
    scroll->setWidget(inner);
    outer->addWidget(scroll);
    // Store changes made elsewhere, such as a new title or a publish, reach the rows through this
    // connection.
    connect(&store, &frame::PersistedStoreBase::changed, this, &FormListPanel::refresh);
    // The first fill comes last because refresh() uses m_exportJson, m_folders and m_items without
    // a null check.
    refresh();
}

// An empty or unknown id is accepted: no row is highlighted and the JSON export button is hidden.
void FormListPanel::setCurrentForm(const QString &formId)
{
    m_current = formId;
    refresh();
}

// The status filter belongs to this panel, whereas the folder filter is the store's
// selectedFolderId. A value other than "published" or "draft" lets forms of both kinds through,
// which is how "all" works.
void FormListPanel::setStatusFilter(const QString &status)
{
    m_status = status;
    refresh();
}

// Rebuilds both lists from the store state. It takes no account of what changed, so rows must hold
// no state of their own that should survive a store change.
void FormListPanel::refresh()
{
    m_exportJson->setVisible(m_store.form(m_current) != nullptr);
    // Both lists are emptied before filling, since the loops below only append and would otherwise
    // double the rows.
    frame::clearLayout(m_folders);
    frame::clearLayout(m_items);
    const FormsState &s = m_store.state();
    for (const FormFolder &folder : s.folders) {
        // Counts the folder's forms regardless of the status filter: with five forms, two of them
        // drafts, the row shows (5) even while the draft chip is active.
        const int count = int(std::count_if(s.forms.begin(), s.forms.end(), [&](const Form &f) { return f.folderId == folder.id; }));
        auto *row = new QHBoxLayout;
        auto *pick = new QPushButton;
        pick->setFlat(true);
        pick->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        pick->setStyleSheet(QStringLiteral("text-align: left; padding: 5px 8px; %1").arg(s.selectedFolderId == folder.id ? QStringLiteral("font-weight: 700;") : QString()));
        pick->setToolTip(folder.name);
        // The handlers keep a copy of the id, because the folder reference points into store state
        // that may have changed by the time of the click.
        const QString id = folder.id;
        // Works as a toggle: clicking the selected folder passes an empty id, which lifts the
        // folder filter. The selection is read at click time, not when the row was built.
        connect(pick, &QPushButton::clicked, this, [this, id] { m_store.selectFolder(m_store.state().selectedFolderId == id ? QString() : id); });
        auto *dot = new QLabel;
        dot->setFixedSize(10, 10);
        dot->setStyleSheet(QStringLiteral("background: %1; border-radius: 5px;").arg(folder.color));
        pick->setText(QStringLiteral("%1  (%2)").arg(folder.name).arg(count));
        row->addWidget(dot);
        row->addWidget(pick, 1);
        auto *remove = iconButton(QStringLiteral("x"), text(m_tr, u"deleteFolder"), QStringLiteral("deleteFolder"));
        // A folder is deleted at once, unlike a form, where the row merely asks the owner through
        // deleteRequested.
        connect(remove, &QPushButton::clicked, this, [this, id] { m_store.deleteFolder(id); });
        row->addWidget(remove);
        m_folders->addLayout(row);
    }
    int shown = 0;
    for (const Form &form : s.forms) {
        // An empty selectedFolderId means no folder filter, so forms outside folders are listed as
        // well.
        if (!s.selectedFolderId.isEmpty() && form.folderId != s.selectedFolderId)
            continue;
        // Both filters must let a form through. With "draft" chosen and folder A selected, a
        // published form in A passes the folder test and is dropped here.
        if ((m_status == QLatin1String("published") && !form.published) || (m_status == QLatin1String("draft") && form.published))
            continue;
        ++shown;
        auto *item = new QFrame;
        item->setObjectName(QStringLiteral("formItem"));
        const bool current = form.id == m_current;
        // The #formItem selector keeps the background on the frame. A bare style would be
        // inherited by the labels and buttons inside it.
        item->setStyleSheet(current ? QStringLiteral("#formItem { background: %1; border-radius: 10px; }").arg(frame::theme::isDark() ? QStringLiteral("#3b0a45") : QStringLiteral("#fdf4ff"))
                                    : QString());
        auto *row = new QHBoxLayout(item);
        row->setContentsMargins(8, 6, 4, 6);
        auto *open = new QPushButton;
        open->setObjectName(QStringLiteral("openForm"));
        open->setFlat(true);
        open->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        open->setStyleSheet(QStringLiteral("text-align: left; %1").arg(current ? QStringLiteral("font-weight: 700;") : QString()));
        // The substitute title is for display only; the stored title stays empty.
        open->setText(form.title.isEmpty() ? text(m_tr, u"untitled") : form.title);
        open->setToolTip(text(m_tr, u"fieldCount", {{QStringLiteral("n"), form.questionCount()}}));
        const QString id = form.id;
        connect(open, &QPushButton::clicked, this, [this, id] { Q_EMIT openRequested(id); });
        auto *texts = new QVBoxLayout;
        texts->setSpacing(0);
        texts->addWidget(open);
        auto *meta = mutedLabel((form.published ? QStringLiteral("🌐 ") : QString()) + text(m_tr, u"fieldCount", {{QStringLiteral("n"), form.questionCount()}}));
        meta->setStyleSheet(QStringLiteral("font-size: 12px; padding-left: 6px;"));
        texts->addWidget(meta);
        row->addLayout(texts, 1);
        auto *copy = iconButton(QStringLiteral("copy"), text(m_tr, u"duplicate"), QStringLiteral("duplicateForm"));
        auto *remove = iconButton(QStringLiteral("trash-2"), text(m_tr, u"delete"), QStringLiteral("deleteForm"));
        // The copy is made first, because openRequested carries the id of the new form and not
        // that of the original.
        connect(copy, &QPushButton::clicked, this, [this, id] { Q_EMIT openRequested(m_store.duplicateForm(id).id); });
        connect(remove, &QPushButton::clicked, this, [this, id] { Q_EMIT deleteRequested(id); });
        row->addWidget(copy);
        row->addWidget(remove);
        m_items->addWidget(item);
    }
    // This also appears when forms exist but the filters hide them, for example three drafts under
    // the "published" chip.
    if (shown == 0)
        m_items->addWidget(mutedLabel(text(m_tr, u"noForms")));
}

} // namespace forms
