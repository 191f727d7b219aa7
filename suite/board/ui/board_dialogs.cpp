/*
 * Fills page overlays with widgets that read a board from the store when built and write changes
 * back by board id. Small shared helpers make the overlay, its secondary text and its close
 * button; closing is a deferred delete of the overlay, which takes its child widgets with it.
 * Handlers use the overlay as their context, so they are disconnected when it goes, but they hold
 * the store by reference, so the store must outlive an open dialog. The version list and template
 * grid are rebuilt from scratch by a fill step, while settings are written at once, with no apply
 * button.
 */
#include "board_dialogs.h"

#include "suite/board/model/boards_store.h"
#include "suite/common/text_folding.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/icons.h"
#include "suite/frame/ui/widgets/layouts.h"
#include "suite/frame/ui/widgets/page_overlay.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace board {

using namespace Qt::Literals::StringLiterals;

namespace {

// The overlay deletes itself once dismissed, so the returned pointer is good only while the dialog
// is open. deleteLater lets the handlers of that signal finish before the object goes.
frame::PageOverlay *overlay(QWidget *page, int width, const QString &title, const QString &name)
{
    auto *o = new frame::PageOverlay(page, width, title);
    o->setObjectName(name);
    QObject::connect(o, &frame::PageOverlay::dismissed, o, &QObject::deleteLater);
    return o;
}

QLabel *muted(const QString &text)
{
    auto *label = new QLabel(text);
    // Set before the label is shown, so a style that selects on the role applies without the
    // repolish that the restore button needs further down.
    label->setProperty("role", u"muted"_s);
    label->setWordWrap(true);
    return label;
}

// The button has no parent here. The caller adds it to the overlay's layout, and the widget of
// that layout then owns it.
QPushButton *closeButton(frame::PageOverlay *o, const QString &text)
{
    auto *close = new QPushButton(text);
    QObject::connect(close, &QPushButton::clicked, o, &QObject::deleteLater);
    return close;
}

} // namespace

// The result is in the machine's local time zone, on a 24-hour clock with zero padding: 0 gives
// "01:00" where local time was one hour ahead of UTC at the epoch.
QString clockTime(qint64 msecsSinceEpoch)
{
    return QDateTime::fromMSecsSinceEpoch(msecsSinceEpoch).toLocalTime().toString(u"HH:mm"_s);
}

frame::PageOverlay *openVersionsDialog(QWidget *page, BoardsStore &store, const QString &boardId, const BoardText &text)
{
    frame::PageOverlay *o = overlay(page, 520, text(u"versionsTitle"), u"boardVersionsDialog"_s);
    auto *save = new QPushButton(frame::icons::icon(u"save"_s, Qt::white), text(u"saveNow"));
    save->setObjectName(u"boardSaveVersion"_s);
    save->setProperty("role", u"primary"_s);
    o->body()->addWidget(save);
    auto *list = new QVBoxLayout;
    o->body()->addLayout(list);
    auto fill = std::make_shared<std::function<void()>>();
    *fill = [&store, boardId, text, list, o, fill] {
        // Each run starts from an empty list and looks the board up again by id, so rows never
        // rest on a Board pointer kept from an earlier run. An unknown board shows the same
        // message as one without versions.
        frame::clearLayout(list);
        const Board *b = store.board(boardId);
        if (!b || b->versions.isEmpty()) {
            auto *none = new QLabel(text(u"noVersions"));
            none->setObjectName(u"boardNoVersions"_s);
            list->addWidget(none);
            list->addWidget(muted(text(u"noVersionsHint")));
            return;
        }
        for (qsizetype i = 0; i < b->versions.size(); ++i) {
            const BoardVersion &v = b->versions[i];
            auto *row = new QFrame;
            row->setObjectName(u"boardVersionRow"_s);
            row->setProperty("role", u"card"_s);
            auto *layout = new QHBoxLayout(row);
            auto *labels = new QVBoxLayout;
            QString head = v.label;
            // Prefixes are put in front one after the other, so the last one added reads first: an
            // automatic version at index 0 labelled "L" shows the "auto" text, then the "current"
            // text, then "L".
            if (i == 0)
                head = text(u"current") + u" · "_s + head;
            if (v.automatic)
                head = text(u"auto") + u" · "_s + head;
            labels->addWidget(new QLabel(head));
            labels->addWidget(muted(QString::number(v.snapshot.elements.size()) + text(u"elementsSeparator")
                                    + QString::number(v.snapshot.connectors.size()) + text(u"connectors")));
            layout->addLayout(labels, 1);
            // The entry at index 0 is shown as the current one, so it gets no restore button.
            if (i > 0) {
                auto *restore = new QPushButton(text(u"restore"));
                restore->setObjectName(u"boardRestoreVersion"_s);
                // The id is copied because v refers into the store's own list, which can change
                // between building the row and the click.
                const QString versionId = v.id;
                // Confirmed in place: the button asks once more before it acts.
                QObject::connect(restore, &QPushButton::clicked, o, [&store, boardId, versionId, restore, text, o] {
                    // The first click only sets this property and changes the button's look; the
                    // second finds it set and goes on to restore. A refill makes new buttons, so a
                    // half-given confirmation is forgotten after a save.
                    if (!restore->property("confirming").toBool()) {
                        restore->setProperty("confirming", true);
                        restore->setText(text(u"confirmRestore"));
                        restore->setProperty("role", u"danger"_s);
                        // Qt does not re-evaluate style sheet selectors when a dynamic property
                        // changes, so the style has to be taken off and put on again for the
                        // danger role to show.
                        restore->style()->unpolish(restore);
                        restore->style()->polish(restore);
                        return;
                    }
                    store.restoreVersion(boardId, versionId);
                    o->deleteLater();
                });
                layout->addWidget(restore);
            }
            list->addWidget(row);
        }
    };
    (*fill)();
    // The stamp is joined straight onto the translated text, so any space between them must come
    // from the text table. Filling again after the save shows the list as the store now has it.
    QObject::connect(save, &QPushButton::clicked, o, [&store, boardId, text, fill] {
        const QString stamp = QDateTime::currentDateTime().toString(u"dd/MM/yyyy HH:mm:ss"_s);
        store.saveVersion(boardId, text(u"manualSave") + stamp);
        (*fill)();
    });
    o->body()->addWidget(closeButton(o, text(u"close")), 0, Qt::AlignRight);
    return o;
}

frame::PageOverlay *openTemplateGallery(QWidget *page, BoardsStore &store, const QString &boardId, const BoardText &text,
                                 const std::function<void()> &importJson)
{
    frame::PageOverlay *o = overlay(page, 760, text(u"galleryTitle"), u"boardTemplateGallery"_s);
    auto *search = new QLineEdit;
    search->setObjectName(u"boardTemplateSearch"_s);
    search->setPlaceholderText(text(u"searchPlaceholder"));
    o->body()->addWidget(search);
    auto *chips = new QHBoxLayout;
    // The group is exclusive by default, so checking one chip unchecks the others and
    // checkedButton() gives the single active category.
    auto *group = new QButtonGroup(o);
    // The leading empty string stands for "all categories". Its chip starts checked, so the first
    // fill applies no category filter.
    QStringList categories{QString()};
    categories.append(templateCategories());
    for (const QString &category : categories) {
        auto *chip = new QPushButton(category.isEmpty() ? text(u"all") : text(u"category_"_s + category));
        chip->setCheckable(true);
        chip->setChecked(category.isEmpty());
        chip->setProperty("category", category);
        group->addButton(chip);
        chips->addWidget(chip);
    }
    chips->addStretch();
    auto *importButton = new QPushButton(frame::icons::icon(u"upload"_s, frame::theme::text()), text(u"importJson"));
    chips->addWidget(importButton);
    // deleteLater only schedules the deletion, so the overlay and this handler's copy of
    // importJson stay alive until control is back in the event loop, even if the import runs a
    // modal dialog of its own.
    QObject::connect(importButton, &QPushButton::clicked, o, [o, importJson] {
        o->deleteLater();
        importJson();
    });
    o->body()->addLayout(chips);
    auto *grid = new QGridLayout;
    grid->setSpacing(10);
    o->body()->addLayout(grid);
    // Captures widget pointers and copies of the id and text lookup, so the copies of this lambda
    // held by the two connections below work after the function has returned.
    auto fill = [&store, boardId, text, grid, group, search, o] {
        frame::clearLayout(grid);
        const QString category = group->checkedButton() ? group->checkedButton()->property("category").toString() : QString();
        // Query and searched text go through the same folding, so they compare on equal terms. A
        // query of spaces trims to nothing and filters nothing. Before "::" the name text means
        // the scope that holds folded, not the parameter.
        const QString query = text::folded(search->text().trimmed());
        int n = 0;
        for (const BoardTemplate &t : boardTemplates()) {
            // Both filters must pass: the category has to match, and the query has to occur in
            // either the name or the description.
            if (!category.isEmpty() && t.category != category)
                continue;
            // Shown, and searched, in the interface's language.
            const QString name = text(u"template_"_s + t.id);
            const QString about = text(u"template_"_s + t.id + u"_description"_s);
            if (!query.isEmpty() && !text::folded(name).contains(query) && !text::folded(about).contains(query))
                continue;
            auto *card = new QFrame;
            card->setObjectName(u"boardTemplateCard"_s);
            card->setProperty("role", u"card"_s);
            auto *layout = new QVBoxLayout(card);
            auto *title = new QLabel(name);
            title->setStyleSheet(u"font-weight: 600;"_s);
            layout->addWidget(title);
            QLabel *description = muted(about);
            // Three lines: word-wrapped labels in a grid are otherwise squeezed to fewer.
            description->setMinimumHeight(3 * description->fontMetrics().lineSpacing() + 4);
            description->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            layout->addWidget(description, 1);
            auto *use = new QPushButton(text(u"useTemplate"));
            use->setObjectName(u"boardUseTemplate_"_s + t.id);
            use->setProperty("role", u"primary"_s);
            // Only the template's id is kept, and the template is looked up again at the click. If
            // it is not found the gallery just closes, with the board unchanged.
            QObject::connect(use, &QPushButton::clicked, o, [&store, boardId, id = t.id, o] {
                if (const BoardTemplate *chosen = boardTemplate(id))
                    store.importBoardFromTemplate(boardId, *chosen);
                o->deleteLater();
            });
            layout->addWidget(use);
            // n counts the cards shown, not the templates visited, so filtered ones leave no gaps:
            // the fifth card has n = 4 and lands in row 1, column 1.
            grid->addWidget(card, n / 3, n % 3);
            ++n;
        }
        if (n == 0) {
            auto *none = muted(text(u"noTemplates"));
            none->setObjectName(u"boardNoTemplates"_s);
            grid->addWidget(none, 0, 0);
        }
    };
    fill();
    // Typing and choosing a chip both rebuild the whole grid. buttonClicked comes after the check
    // has moved, so the fill already sees the new category.
    QObject::connect(search, &QLineEdit::textChanged, o, fill);
    QObject::connect(group, &QButtonGroup::buttonClicked, o, fill);
    search->setFocus();
    return o;
}

frame::PageOverlay *openShareDialog(QWidget *page, const BoardText &text, const ShareActions &actions)
{
    frame::PageOverlay *o = overlay(page, 460, text(u"shareTitle"), u"boardShareDialog"_s);
    auto *tabs = new QTabWidget;
    // Makes one large two-line button that closes the dialog and runs its command. The command is
    // copied into the handler, so the ShareActions passed in need not outlive this call, but each
    // must be set: calling an empty std::function throws.
    auto action = [o](const QString &title, const QString &detail, const QString &icon, const QString &name,
                      const std::function<void()> &run) {
        auto *b = new QPushButton(frame::icons::icon(icon, frame::theme::accent()), title + u"\n"_s + detail);
        b->setObjectName(name);
        b->setStyleSheet(u"text-align: left; padding: 10px 12px;"_s);
        b->setMinimumHeight(54);
        QObject::connect(b, &QPushButton::clicked, o, [o, run] {
            // Scheduled before run() so that the dialog goes even when the command returns late.
            // The handler and its captures survive until the event loop takes over again.
            o->deleteLater();
            run();
        });
        return b;
    };
    auto *exportTab = new QWidget;
    auto *exportLayout = new QVBoxLayout(exportTab);
    exportLayout->addWidget(action(text(u"exportPng"), text(u"exportPngDetail"), u"image"_s, u"boardExportPng"_s, actions.exportPng));
    exportLayout->addWidget(action(text(u"exportJson"), text(u"exportJsonDetail"), u"file-json"_s, u"boardExportJson"_s, actions.exportJson));
    exportLayout->addStretch();
    tabs->addTab(exportTab, text(u"exportTab"));
    auto *importTab = new QWidget;
    auto *importLayout = new QVBoxLayout(importTab);
    importLayout->addWidget(action(text(u"importJsonFile"), text(u"importJsonDetail"), u"upload"_s, u"boardImportJson"_s, actions.importJson));
    importLayout->addStretch();
    tabs->addTab(importTab, text(u"importTab"));
    o->body()->addWidget(tabs);
    o->body()->addWidget(closeButton(o, text(u"close")), 0, Qt::AlignRight);
    return o;
}

frame::PageOverlay *openSettingsDialog(QWidget *page, BoardsStore &store, const QString &boardId, const BoardText &text)
{
    frame::PageOverlay *o = overlay(page, 440, text(u"settingsTitle"), u"boardSettingsDialog"_s);
    // This pointer serves only to set the starting values below. The handlers keep the board id
    // and go through the store instead, so they don't depend on the board staying at this address.
    const Board *b = store.board(boardId);
    // For an unknown board the caller still gets a valid overlay, with its title but no controls.
    if (!b)
        return o;
    o->body()->addWidget(new QLabel(text(u"background")));
    auto *patterns = new QHBoxLayout;
    auto *group = new QButtonGroup(o);
    const std::pair<QString, const char16_t *> kinds[] = {
        {u"blank"_s, u"bgBlank"}, {u"dots"_s, u"bgDots"}, {u"grid"_s, u"bgGrid"}, {u"lines"_s, u"bgLines"}};
    for (const auto &[kind, key] : kinds) {
        auto *button = new QPushButton(text(key));
        button->setObjectName(u"boardBackground_"_s + kind);
        button->setCheckable(true);
        button->setStyleSheet(u"QPushButton:checked { border: 2px solid #f97316; }"_s);
        button->setChecked(b->background == kind);
        group->addButton(button);
        // Connected to clicked rather than toggled: with toggled, the button losing its check in
        // the exclusive group would write its own background too.
        QObject::connect(button, &QPushButton::clicked, o, [&store, boardId, kind] {
            store.updateBoardSettings(boardId, [&kind](Board &board) { board.background = kind; });
        });
        patterns->addWidget(button);
    }
    o->body()->addLayout(patterns);
    o->body()->addWidget(new QLabel(text(u"bgColour")));
    auto *colourRow = new QHBoxLayout;
    auto *colour = new QLineEdit(b->bgColor);
    colour->setObjectName(u"boardBackgroundColour"_s);
    colour->setPlaceholderText(text(u"automatic"));
    // editingFinished fires on Enter or when the field loses focus, so half-typed colours are not
    // stored. An empty field stores an empty string, which the placeholder presents as automatic.
    QObject::connect(colour, &QLineEdit::editingFinished, o, [&store, boardId, colour] {
        store.updateBoardSettings(boardId, [v = colour->text().trimmed()](Board &board) { board.bgColor = v; });
    });
    auto *reset = new QPushButton(text(u"reset"));
    // Clearing the field from code does not emit editingFinished, so the stored colour has to be
    // cleared here as well.
    QObject::connect(reset, &QPushButton::clicked, o, [&store, boardId, colour] {
        colour->clear();
        store.updateBoardSettings(boardId, [](Board &board) { board.bgColor.clear(); });
    });
    colourRow->addWidget(colour, 1);
    colourRow->addWidget(reset);
    o->body()->addLayout(colourRow);
    auto *snap = new QCheckBox(text(u"snap"));
    snap->setObjectName(u"boardSnap"_s);
    // Set before toggled is connected, so opening the dialog does not write to the board.
    snap->setChecked(b->snapEnabled);
    QObject::connect(snap, &QCheckBox::toggled, o, [&store, boardId](bool on) {
        store.updateBoardSettings(boardId, [on](Board &board) { board.snapEnabled = on; });
    });
    o->body()->addWidget(snap);
    o->body()->addWidget(muted(text(u"snapDetail")));
    auto *sizeRow = new QHBoxLayout;
    sizeRow->addWidget(new QLabel(text(u"gridSize")));
    auto *size = new QSpinBox;
    size->setObjectName(u"boardSnapSize"_s);
    size->setRange(10, 100);
    size->setSingleStep(5);
    size->setSuffix(u" px"_s);
    // Also set before its signal is connected. A stored size outside 10 to 100 is therefore
    // clamped for display without being written back.
    size->setValue(b->snapSize);
    QObject::connect(size, &QSpinBox::valueChanged, o, [&store, boardId](int v) {
        // The step is 5 but other numbers can be typed, so the value is rounded down to a multiple
        // of 5: 17 is stored as 15. As the range starts at 10, the result stays within 10 to 100.
        store.updateBoardSettings(boardId, [v](Board &board) { board.snapSize = v - v % 5; });
    });
    sizeRow->addWidget(size);
    sizeRow->addStretch();
    o->body()->addLayout(sizeRow);
    o->body()->addWidget(closeButton(o, text(u"close")), 0, Qt::AlignRight);
    return o;
}

frame::PageOverlay *openShortcutsDialog(QWidget *page, const BoardText &text)
{
    frame::PageOverlay *o = overlay(page, 460, text(u"shortcutsTitle"), u"boardShortcutsDialog"_s);
    // Each entry pairs the printed keys with the text key of their description. With nullptr the
    // cap comes from the table under the same key plus "Cap", as keyDelete uses "keyDeleteCap".
    const std::pair<const char16_t *, const char16_t *> rows[] = {
        {u"V", u"keySelect"},          {u"S", u"keySticky"},       {u"T", u"keyText"},        {u"R", u"keyRect"},
        {u"F", u"keyFrame"},           {u"P", u"keyDraw"},         {u"C", u"keyConnector"},   {nullptr, u"keyDelete"},
        {u"Ctrl+Z", u"keyUndo"},       {u"Ctrl+Y", u"keyRedo"},    {u"Ctrl+C", u"keyCopy"},   {u"Ctrl+V", u"keyPaste"},
        {u"Ctrl+D", u"keyDuplicate"},  {u"Ctrl+A", u"keySelectAll"}, {u"Ctrl+F", u"keyFind"}, {u"Ctrl+Shift+F", u"keyZoomSelection"},
        {u"Ctrl+G", u"keyGroup"},      {u"Ctrl+Shift+G", u"keyUngroup"}, {u"+", u"keyZoomIn"}, {u"-", u"keyZoomOut"},
        {u"0", u"keyZoomReset"},       {nullptr, u"keyPan"}, {u"F5", u"keyPresent"},   {u"?", u"keyShortcuts"}};
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(4);
    int n = 0;
    for (const auto &[keys, key] : rows) {
        // Keys named by a word ("Suppr", "Espace") are in the table; the others are as printed.
        auto *cap = new QLabel(keys ? QString::fromUtf16(keys) : text(QString::fromUtf16(key) + u"Cap"_s));
        cap->setStyleSheet(u"font-family: monospace; font-size: 12px; padding: 2px 6px; border: 1px solid %1; border-radius: 4px;"_s
                               .arg(frame::theme::border().name()));
        // Two shortcuts share a row, each taking a cap column and a description column: n = 5 goes
        // to row 2, columns 2 and 3. The 24 entries fill 12 rows.
        grid->addWidget(cap, n / 2, (n % 2) * 2, Qt::AlignLeft);
        grid->addWidget(new QLabel(text(key)), n / 2, (n % 2) * 2 + 1);
        ++n;
    }
    o->body()->addLayout(grid);
    o->body()->addWidget(closeButton(o, text(u"close")), 0, Qt::AlignRight);
    return o;
}

} // namespace board
