/*
 * Loads one library document into an editor with its ribbon, ruler, panels and status line, and
 * writes changes back. An edit reaches contentChanged, which restarts the count timer and
 * schedules both the record save and the journal; textFields supplies the same fields to both.
 * Header, footer and page settings are saved through writers of their own. On opening, edits still
 * held by the journal return as unsaved changes. Theme and focus mode meet in applyLook, while
 * lock, read mode and unreadable content meet in updateEditable.
 */
#include "writer_page.h"
#include "suite/writer/ui/writer_texts.h"

#include "suite/common/richtext/editor/block_style.h"
#include "suite/common/richtext/editor/document_mapping.h"
#include "suite/common/richtext/editor/editor_commands.h"
#include "suite/common/richtext/editor/rich_text_editor.h"
#include "layout/desk_view.h"
#include "layout/page_card.h"
#include "layout/ruler.h"
#include "print/document_look.h"
#include "print/document_paginator.h"
#include "references/footnote_list.h"
#include "references/reference_tools.h"
#include "suite/common/document_theme.h"
#include "suite/common/json_fields.h"
#include "suite/frame/model/i18n/language_store.h"
#include "suite/frame/model/i18n/translations.h"
#include "suite/frame/model/library/document_library.h"
#include "suite/frame/model/library/record_writer.h"
#include "suite/frame/model/store/key_value_store.h"
#include "suite/frame/model/routing/router.h"
#include "suite/frame/model/theme/theme_store.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/routing/page_host.h"
#include "suite/frame/ui/shell/dialogs.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/icons.h"
#include "suite/frame/ui/widgets/missing_document_view.h"
#include "suite/common/richtext/model/node.h"
#include "suite/common/richtext/model/text_extract.h"
#include "workspace/context_bars.h"
#include "review/changes_panel.h"
#include "aids/writing_aids.h"
#include "review/review_workspace.h"
#include "workspace/find_bar.h"
#include "workspace/link_dialog.h"
#include "workspace/page_layout_panel.h"
#include "workspace/ribbon.h"
#include "workspace/slash_menu.h"
#include "workspace/status_bar.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QToolButton>
#include <QVBoxLayout>

namespace writer {

using richtext::BlockInfo;
using richtext::BlockStyler;
using richtext::Counts;
using richtext::ReadResult;
using richtext::RichTextEditor;
using richtext::TextLook;
using richtext::documentFromStored;
using richtext::emptyDocument;
using richtext::firstBlockText;
using richtext::setTextLook;
using richtext::textLook;

// The order of construction matters. The writers come first, then the widgets, then the stored
// values, and most signals are connected last, so that filling the widgets is not taken for
// editing. An unknown id ends the constructor early with no writers and no editor, which is why
// several methods test their pointers.
WriterPage::WriterPage(frame::FrameContext &frame, WriterStores &stores, const frame::RouteMatch &route, QWidget *parent)
    : QWidget(parent), m_frame(frame), m_stores(stores), m_language(std::make_unique<WriterLanguageScope>(frame.tr.lang())),
      m_id(route.param(QStringLiteral("id"))),
      m_titleRule(frame.library.getDoc(m_id) ? frame.library.getDoc(m_id)->title : QString()), m_journal(stores.journal)
{
    setObjectName(QStringLiteral("writerPage"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    const std::optional<frame::SuiteDocument> doc = frame.library.getDoc(m_id);
    if (!doc) {
        // Nothing typed here could be stored: offer a new document instead of an editor.
        m_missing = true;
        layout->addWidget(new frame::MissingDocumentView(frame, QStringLiteral("writer")));
        frame::setPageTitle(this, frame.tr(u"writer", u"appName"));
        return;
    }
    m_textWriter = std::make_unique<frame::RecordWriter>(frame.library, m_id, kTextDelayMs);
    // The tree is serialised only when it is written, never per keystroke.
    m_textWriter->collectOnWrite([this] { return textFields(); });
    m_journalSave = std::make_unique<autosave::Autosave>(kJournalMs, [this] { return writeJournal(); }, kJournalMs);
    connect(m_textWriter.get(), &frame::RecordWriter::statusChanged, this, [this](autosave::SaveStatus status) {
        if (status != autosave::SaveStatus::Saved)
            return;
        // Once the record holds the text, the journal has nothing left to protect: its waiting
        // write is dropped and its stored entry removed.
        m_journalSave->discard();
        m_journal.clear(m_id);
    });
    m_headerFooterWriter = std::make_unique<frame::RecordWriter>(frame.library, m_id, kHeaderFooterDelayMs);
    m_pageSettingsWriter = std::make_unique<frame::RecordWriter>(frame.library, m_id, kPageSettingsDelayMs);
    // Counting a long document on every keystroke would cost more than the keystroke.
    m_countTimer.setSingleShot(true);
    // Each change restarts the timer, so the counts follow 150 ms after the last keystroke of a
    // burst.
    m_countTimer.setInterval(150);
    connect(&m_countTimer, &QTimer::timeout, this, &WriterPage::refreshCounts);
    m_settings = PageSettings::fromJson(doc->field(QLatin1String("pageSettings")));

    m_editor = new RichTextEditor;
    m_editor->setObjectName(QStringLiteral("writerEditor"));
    m_editor->setPlaceholderText(frame.tr(u"writer", u"placeholder"));
    m_editor->setTextSource(editorWords());
    m_editor->installEventFilter(this);

    m_ribbon = new Ribbon(m_editor);
    m_review = new ReviewWorkspace(frame, stores, *this);
    m_aids = new WritingAids(frame, m_editor, this);
    layout->addWidget(buildHeader());
    layout->addWidget(m_ribbon);
    m_tableBar = new TableToolbar(m_editor);
    layout->addWidget(m_tableBar);
    m_find = new FindBar(m_editor, this);
    m_readBanner = buildReadBanner();
    layout->addWidget(m_readBanner);
    const ReadResult read = documentFromStored(doc->content);
    if (!read.node) {
        // The editor will show an empty document in place of content it could not read. This flag
        // keeps it read-only and makes textFields leave the content out, so the stored original is
        // not overwritten by that empty page.
        m_contentLocked = true;
        m_notice = buildNotice(read.error, doc->content);
        layout->addWidget(m_notice);
    }
    auto *body = new QHBoxLayout;
    body->setSpacing(0);
    // buildSheet also creates the ruler, card, footnotes and the header and footer fields, so none
    // of them can be used above this line.
    m_desk = new DeskView(buildSheet());
    m_find->floatOver(m_desk);
    m_layoutPanel = new PageLayoutPanel;
    body->addWidget(m_desk, 1);
    body->addWidget(m_layoutPanel);
    for (ReviewPanel *panel : m_review->panels())
        body->addWidget(panel);
    layout->addLayout(body, 1);
    m_references = new ReferenceTools(this, m_editor, stores.citations, body);
    connect(m_ribbon, &Ribbon::toolRequested, m_references, &ReferenceTools::run);
    connect(m_ribbon, &Ribbon::linkRequested, this, [this] {
        if (!m_editor->isReadOnly())
            new LinkDialog(this, m_editor);
    });
    connect(m_references, &ReferenceTools::revealRequested, this, [this](int position, bool centre) {
        QTextCursor at(m_editor->document());
        at.setPosition(position);
        m_editor->setTextCursor(at);
        // The desk is moved explicitly because revealCaret, which follows caret moves, does
        // nothing while the editor lacks focus.
        m_desk->bringTo(m_editor->viewport(), m_editor->caretRect(at), centre);
    });
    m_status = new StatusBar;
    layout->addWidget(m_status);

    // The look must be in place before the text is laid out.
    setTextLook(lookFor(m_settings, frame::theme::isDark()));
    m_editor->document()->setDefaultFont(bodyFont(m_settings));
    // The tree is loaded before treeChanged is connected further down, so opening a document does
    // not schedule a save through that signal.
    m_editor->setTree(read.node ? *read.node : emptyDocument());
    m_card->setSettings(m_settings);
    m_ruler->setSettings(m_settings);
    m_ribbon->setSettings(m_settings);
    m_layoutPanel->setSettings(m_settings);
    m_footnotes->setStored(doc->field(QLatin1String("footnotes")));
    m_header->setText(doc->field(QLatin1String("header")).toString());
    m_footer->setText(doc->field(QLatin1String("footer")).toString());

    m_bubble = new BubbleMenu(m_editor, this);
    connect(m_editor, &QTextEdit::selectionChanged, this, &WriterPage::updateBubble);
    m_slash = new SlashMenu(this);
    connect(m_slash, &SlashMenu::chosen, this, &WriterPage::runSlashCommand);
    // Focus mode hides the header and the ribbon, so this floating button gives a visible way out.
    // It belongs to the page itself and is placed by hand, in setFocusMode and resizeEvent.
    m_focusExit = new QPushButton(this);
    m_focusExit->setObjectName(QStringLiteral("writerFocusExit"));
    m_focusExit->setIcon(frame::icons::icon(QStringLiteral("x"), QColor(0xe2e8f0)));
    m_focusExit->setToolTip(wt(u"leaveFocus"));
    m_focusExit->setFixedSize(36, 36);
    m_focusExit->setStyleSheet(QStringLiteral("QPushButton { background: #1e293b; border: 1px solid #334155; border-radius: 18px; }"
                                              "QPushButton:hover { background: #334155; }"));
    connect(m_focusExit, &QPushButton::clicked, this, [this] { setFocusMode(false); });
    m_focusExit->hide();

    connect(m_ribbon, &Ribbon::settingsEdited, this, &WriterPage::applyPageSettings);
    connect(m_layoutPanel, &PageLayoutPanel::settingsEdited, this, &WriterPage::applyPageSettings);
    connect(m_ribbon, &Ribbon::zoomChosen, this, &WriterPage::setZoom);
    connect(m_ribbon, &Ribbon::rulerToggled, this, [this](bool on) {
        m_rulerOn = on;
        // The choice is remembered in m_rulerOn even during focus mode, where the ruler stays
        // hidden; leaving that mode brings it back.
        m_ruler->setVisible(on && !m_focusMode);
    });
    connect(m_ribbon, &Ribbon::lineNumbersToggled, m_card, &PageCard::setLineNumbers);
    connect(m_ribbon, &Ribbon::marksToggled, m_card, &PageCard::setFormattingMarks);
    connect(m_ribbon, &Ribbon::goalChanged, m_status, &StatusBar::setGoal);
    connect(m_ribbon, &Ribbon::layoutPanelToggled, this, [this] { m_layoutPanel->setVisible(!m_layoutPanel->isVisible()); });
    connect(m_ribbon, &Ribbon::lockClicked, this, &WriterPage::lockOrUnlock);
    connect(m_ribbon, &Ribbon::authorEdited, m_review, &ReviewWorkspace::setAuthorName);
    connect(m_ribbon, &Ribbon::trackingToggled, m_review, [this] { m_review->setTracking(!m_review->tracking()); });
    connect(m_ribbon, &Ribbon::spellingToggled, m_aids, &WritingAids::toggleChecking);
    connect(m_ribbon, &Ribbon::changesPanelToggled, m_review, [this] { m_review->togglePanel(m_review->changesPanel()); });
    connect(m_review, &ReviewWorkspace::trackingChanged, m_ribbon, &Ribbon::setTracking);
    connect(m_bubble, &BubbleMenu::commentRequested, m_review, &ReviewWorkspace::addComment);
    connect(m_editor, &RichTextEditor::treeChanged, this, &WriterPage::contentChanged);
    connect(m_editor, &QTextEdit::cursorPositionChanged, this, [this] {
        m_ruler->setIndentLevel(BlockInfo::of(m_editor->textCursor().block()).attrs.value(QLatin1String("indent")).toInt());
        updateSlashMenu();
        revealCaret();
    });
    connect(&frame.language, &frame::PersistedStoreBase::changed, this, &WriterPage::refreshTexts);
    connect(&frame.theme, &frame::PersistedStoreBase::changed, this, &WriterPage::applyLook);

    // The stored default title is shown as an empty field, so the placeholder appears and the user
    // need not delete it before typing.
    m_title->setText(doc->title == QLatin1String("Sans titre") ? QString() : doc->title);
    updateEditable();
    applyLook();
    refreshCounts();
    frame::setPageTitle(this, frame.tr(u"writer", u"appName"), doc->title);
    // Recovery comes after the signals are connected and the first counts are made, since it
    // replaces what was just loaded and counts again. With unreadable content it is skipped,
    // because the editor is then locked.
    if (!m_contentLocked)
        recoverUnsavedEdits(*doc);
    m_editor->setFocus();
}

WriterPage::~WriterPage()
{
    // A save still waiting when the page is left is written now, before the look goes.
    if (m_textWriter)
        m_textWriter->flush();
    // Saved: the journal went with the save. Refused: the journal keeps the edits.
    if (m_journalSave && m_textWriter->status() != autosave::SaveStatus::Saved)
        m_journalSave->flush();
    // The text look is shared state set through a free function, not a property of this page, so
    // it is put back to its default. A page that found no document did not set it and leaves it
    // alone.
    if (!m_missing)
        setTextLook({});
}

QWidget *WriterPage::buildSheet()
{
    auto *sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("writerSheet"));
    sheet->setAttribute(Qt::WA_TranslucentBackground);
    auto *column = new QVBoxLayout(sheet);
    // The sheet takes the size its contents ask for, so it grows and shrinks with the card instead
    // of being stretched by the desk.
    column->setSizeConstraint(QLayout::SetFixedSize);
    column->setContentsMargins(0, 12, 0, 12);
    column->setSpacing(8);
    m_ruler = new Ruler;
    m_ruler->hide();
    column->addWidget(m_ruler, 0, Qt::AlignHCenter);
    // Builds one row with a line edit and a page number button, for the header or the footer. The
    // edit is taken by reference so that the new widget lands in m_header or m_footer.
    const auto field = [this](QLineEdit *&edit, const char *name, const QString &placeholder, bool header) {
        auto *row = new QWidget;
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(6);
        edit = new QLineEdit;
        edit->setObjectName(QLatin1String(name));
        edit->setPlaceholderText(placeholder);
        auto *number = new QToolButton;
        number->setObjectName(QLatin1String(name) + QStringLiteral("Page"));
        number->setText(QStringLiteral("#"));
        number->setToolTip(wt(u"insertPageNumber"));
        // Copies the pointer itself, because the button's handler runs long after this reference
        // parameter is gone.
        QLineEdit *target = edit;
        connect(number, &QToolButton::clicked, this, [this, target, header] {
            target->setText(target->text() + QStringLiteral("{{page}}"));
            // setText does not emit textEdited, so the new text has to be passed on by hand to be
            // saved. A field reading "Page " becomes "Page {{page}}".
            header ? setHeaderText(target->text()) : setFooterText(target->text());
        });
        connect(edit, &QLineEdit::textEdited, this, [this, header](const QString &text) {
            header ? setHeaderText(text) : setFooterText(text);
        });
        line->addWidget(edit, 1);
        line->addWidget(number);
        return row;
    };
    column->addWidget(field(m_header, "writerHeaderField", wt(u"headerPlaceholder"), true));
    m_card = new PageCard(m_editor);
    m_footnotes = new FootnoteList(m_editor);
    m_card->setBelowText(m_footnotes);
    connect(m_footnotes, &FootnoteList::edited, this, &WriterPage::contentChanged);
    column->addWidget(m_card, 0, Qt::AlignHCenter);
    column->addWidget(field(m_footer, "writerFooterField", wt(u"footerPlaceholder"), false));
    return sheet;
}

QWidget *WriterPage::buildReadBanner()
{
    auto *banner = new QWidget;
    banner->setObjectName(QStringLiteral("writerReadBanner"));
    banner->setAttribute(Qt::WA_StyledBackground);
    banner->setStyleSheet(QStringLiteral("#writerReadBanner { background: #eff6ff; border-bottom: 1px solid #bfdbfe; } QLabel { color: #1e40af; }"));
    auto *row = new QHBoxLayout(banner);
    row->setContentsMargins(16, 6, 16, 6);
    auto *text = new QLabel(wt(u"readModeBanner"));
    auto *resume = new QPushButton(wt(u"resumeEditing"));
    resume->setObjectName(QStringLiteral("writerResumeEditing"));
    resume->setProperty("role", "link");
    connect(resume, &QPushButton::clicked, this, [this] { setReadMode(false); });
    row->addWidget(text);
    row->addWidget(resume);
    row->addStretch();
    banner->hide();
    return banner;
}

QWidget *WriterPage::buildNotice(const QString &error, const QJsonValue &original)
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("writerUnreadable"));
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(24, 12, 24, 0);
    auto *text = new QLabel(m_frame.tr(u"writer", u"unreadableContent", {{QStringLiteral("error"), error}}));
    text->setObjectName(QStringLiteral("writerUnreadableText"));
    text->setProperty("role", "error");
    text->setWordWrap(true);
    auto *copy = new QPushButton(m_frame.tr(u"writer", u"copyOriginal"));
    connect(copy, &QPushButton::clicked, this, [original] {
        // A stored string is copied as it is, and an object or array as compact JSON. Any other
        // kind of value gives an empty clipboard text.
        QApplication::clipboard()->setText(original.isString() ? original.toString()
                                           : original.isObject() ? json::compact(original.toObject())
                                           : original.isArray()  ? json::compact(original.toArray())
                                                                 : QString());
    });
    auto *restart = new QPushButton(m_frame.tr(u"writer", u"startEmpty"));
    restart->setObjectName(QStringLiteral("writerStartEmpty"));
    restart->setProperty("role", "danger");
    connect(restart, &QPushButton::clicked, this, [this] {
        m_frame.dialogs.confirm(m_frame.tr(u"writer", u"startEmptyConfirm"), [this] {
            // The lock is lifted first, because contentChanged schedules nothing while it is set.
            // After the confirmation the next save replaces the unreadable content with the empty
            // document.
            m_contentLocked = false;
            m_editor->setTree(emptyDocument());
            updateEditable();
            m_notice->hide();
            contentChanged();
        });
    });
    row->addWidget(text, 1);
    row->addWidget(copy);
    row->addWidget(restart);
    return box;
}

void WriterPage::contentChanged()
{
    m_countTimer.start();
    // The title rule gets the current title and the first block's text, and returns a value when
    // the title should follow the text. An empty result leaves the title as it stands.
    if (const std::optional<QString> title = m_titleRule.titleAfterChange(m_title->text(), firstBlockText(m_editor->document()))) {
        m_title->setText(*title);
        frame::setPageTitle(this, m_frame.tr(u"writer", u"appName"), *title);
        m_review->titleChanged();
    }
    // With unreadable content the counts and title may still change on screen, but no save is
    // scheduled from here.
    if (m_contentLocked)
        return;
    m_textWriter->schedule();
    m_journalSave->schedule();
}

void WriterPage::titleEdited(const QString &title)
{
    // Tells the title rule that the user has chosen a title, which it weighs in later calls to
    // titleAfterChange. Unlike contentChanged, this method also schedules a save while the content
    // is locked; textFields then carries the title alone.
    m_titleRule.userEdited();
    m_review->titleChanged();
    frame::setPageTitle(this, m_frame.tr(u"writer", u"appName"), title);
    m_textWriter->schedule();
    m_journalSave->schedule();
}

autosave::SaveStatus WriterPage::writeJournal()
{
    // Only a pending or failed save leaves edits that the record lacks. In the other states there
    // is nothing to journal, and Saved is reported without writing.
    if (m_textWriter->status() != autosave::SaveStatus::Pending && m_textWriter->status() != autosave::SaveStatus::Failed)
        return autosave::SaveStatus::Saved;
    // The record is read again on each write, since its updatedAt may have moved since the page
    // was opened. Recovery passes the same field to pending, which ties the entry to the record it
    // was based on.
    const std::optional<frame::SuiteDocument> doc = m_frame.library.getDoc(m_id);
    if (!doc)
        return autosave::SaveStatus::Missing;
    try {
        m_journal.record(m_id, doc->updatedAt, textFields());
    } catch (const frame::StorageError &) {
        // A storage error becomes a status here, so it does not escape into the autosave that
        // called this method.
        return autosave::SaveStatus::Failed;
    }
    return autosave::SaveStatus::Saved;
}

// Edits a crash kept from the record come back as unsaved changes, saved at the next pause.
void WriterPage::recoverUnsavedEdits(const frame::SuiteDocument &doc)
{
    const std::optional<QJsonObject> fields = m_journal.pending(m_id, doc.updatedAt);
    if (!fields)
        return;
    const ReadResult read = documentFromStored(fields->value(QLatin1String("content")));
    // If the journalled content cannot be read, nothing is restored, not even the title, and the
    // page stays as loaded from the record.
    if (!read.node)
        return;
    m_editor->setTree(*read.node);
    // An entry without footnotes keeps those already loaded from the record, instead of clearing
    // them.
    if (fields->contains(QLatin1String("footnotes")))
        m_footnotes->setStored(fields->value(QLatin1String("footnotes")));
    // The title is set after the tree, because replacing the tree can reach contentChanged, where
    // the title rule may pick another one. The journalled title has the last word.
    m_title->setText(fields->value(QLatin1String("title")).toString());
    refreshCounts();
    // The restored text exists in the journal but not in the record, so both writers are started
    // as after a normal edit.
    m_textWriter->schedule();
    m_journalSave->schedule();
}

// Collects what the record save and the journal both write. While the content is locked it returns
// just the title, so neither of them receives the editor's stand-by empty tree.
QJsonObject WriterPage::textFields() const
{
    QJsonObject fields{{QStringLiteral("title"), m_title->text()}};
    if (!m_contentLocked) {
        fields.insert(QStringLiteral("content"), m_editor->tree().toJson());
        fields.insert(QStringLiteral("footnotes"), footnotesToJson(m_footnotes->entries()));
    }
    return fields;
}

void WriterPage::setHeaderText(const QString &text)
{
    if (m_headerFooterWriter)
        m_headerFooterWriter->change({{QStringLiteral("header"), text}});
    // While the user types, the field already holds this text. Setting it again would send the
    // cursor to the end of the line, so it is done only when the text came from elsewhere. The
    // same applies to the footer.
    if (m_header && m_header->text() != text)
        m_header->setText(text);
}

void WriterPage::setFooterText(const QString &text)
{
    if (m_headerFooterWriter)
        m_headerFooterWriter->change({{QStringLiteral("footer"), text}});
    if (m_footer && m_footer->text() != text)
        m_footer->setText(text);
}

void WriterPage::setPageSettings(const QJsonObject &settings)
{
    // With a page on screen the settings go through applyPageSettings, which updates the widgets
    // and then saves. Without a card there is nothing to update, and the JSON is handed to the
    // writer if one exists.
    if (m_card)
        applyPageSettings(PageSettings::fromJson(settings));
    else if (m_pageSettingsWriter)
        m_pageSettingsWriter->change({{QStringLiteral("pageSettings"), settings}});
}

void WriterPage::applyPageSettings(const PageSettings &settings)
{
    // Compared before m_settings is replaced, as the old theme is lost afterwards. The full
    // restyling in applyLook is then run for a theme change alone, not for every margin edit.
    const bool themeChanged = settings.themeId() != m_settings.themeId();
    m_settings = settings;
    m_card->setSettings(settings);
    m_ruler->setSettings(settings);
    // The ribbon and the layout panel can both edit the settings, so each is given the result to
    // keep the two in step.
    m_ribbon->setSettings(settings);
    m_layoutPanel->setSettings(settings);
    if (themeChanged)
        applyLook();
    if (m_pageSettingsWriter)
        m_pageSettingsWriter->change({{QStringLiteral("pageSettings"), settings.toJson()}});
}

void WriterPage::refreshCounts()
{
    if (!m_editor)
        return;
    const Counts counts = m_editor->counts();
    m_status->setCounts(counts.words, counts.characters, m_editor->document()->toPlainText());
}

void WriterPage::refreshTexts()
{
    // The sheet lives in the desk's scene, outside this page's children.
    m_language->change(m_frame.tr.lang(), {this, m_card->parentWidget()});
    if (auto *more = findChild<QToolButton *>(QStringLiteral("writerMoreButton")))
        more->setMenu(buildMoreMenu(more)); // its entries are filled templates
    // The mode does not change here. Setting it again picks the read button's tooltip anew in the
    // current language.
    setReadMode(m_readMode);
    refreshCounts();
    m_title->setPlaceholderText(m_frame.tr(u"common", u"untitled"));
    m_review->retranslate();
    m_aids->retranslate();
}

QString WriterPage::titleText() const { return m_title->text(); }

// Brings the document text, the widgets and the icons in line with the app theme, the page
// settings and focus mode. It can be called again at any time after construction: the costly part,
// restyling the text, is skipped when the look has not changed.
void WriterPage::applyLook()
{
    const bool dark = frame::theme::isDark();
    // Focus mode uses the dark text look even when the app theme is light, because its desk is
    // dark.
    const TextLook look = lookFor(m_settings, dark || m_focusMode);
    if (!(look == textLook())) {
        // restyleForLook takes no look as an argument, so the shared one must be in place before
        // the blocks are restyled. The work is wrapped in one editor step.
        setTextLook(look);
        m_editor->document()->setDefaultFont(bodyFont(m_settings));
        QTextCursor step = m_editor->beginStep(false);
        BlockStyler(m_editor->document()).restyleForLook();
        m_editor->endStep(step);
    }
    m_card->setDark(dark);
    // The card is told about focus mode separately in setFocusMode, so it gets the plain theme.
    // The footnotes have no such call here and get both conditions in one value.
    m_footnotes->setDark(dark || m_focusMode);
    m_review->restyle();
    m_references->setDark(dark);
    m_ruler->setDark(dark);
    m_ribbon->setDark(dark);
    m_status->setDark(dark);
    m_slash->setDark(dark);
    m_bubble->setDark(dark);
    m_tableBar->setStyleSheet(QStringLiteral("#writerTableToolbar { background: %1; border-bottom: 1px solid %2; }"
                                             "QToolButton { border: none; border-radius: 6px; padding: 3px 8px; } QToolButton:hover { background: %2; }")
                                  .arg(dark ? QStringLiteral("#0f172a") : QStringLiteral("#f8fafc"), frame::theme::border().name()));
    m_desk->setDeskColor(m_focusMode ? QColor(0x0f172a) : dark ? QColor(0x0b1120) : QColor(0xeef1f5));
    const QString fieldStyle = QStringLiteral("QLineEdit { background: transparent; border: 1px dashed transparent; border-radius: 6px; "
                                              "padding: 4px 8px; color: %1; font-size: 12px; } QLineEdit:hover, QLineEdit:focus "
                                              "{ border-color: %2; background: %3; } QToolButton { color: %1; border: none; "
                                              "border-radius: 6px; padding: 2px 8px; } QToolButton:hover { background: %3; }")
                                   .arg(dark || m_focusMode ? QStringLiteral("#94a3b8") : QStringLiteral("#64748b"),
                                        dark || m_focusMode ? QStringLiteral("#334155") : QStringLiteral("#cbd5e1"),
                                        dark || m_focusMode ? QStringLiteral("#1e293b") : QStringLiteral("#ffffff"));
    // The parent is the row made in buildSheet, so one style sheet covers the line edit and its
    // page number button.
    m_header->parentWidget()->setStyleSheet(fieldStyle);
    m_footer->parentWidget()->setStyleSheet(fieldStyle);
    m_layoutPanel->setStyleSheet(QStringLiteral("#writerLayoutPanel { background: %1; border-left: 1px solid %2; }"
                                                "QPushButton[layoutChoice=\"true\"]:checked { background: %3; color: %4; border-color: %4; }")
                                     .arg(frame::theme::surface().name(), frame::theme::border().name(),
                                          dark ? QStringLiteral("#1e3a8a") : QStringLiteral("#dbeafe"),
                                          dark ? QStringLiteral("#bfdbfe") : QStringLiteral("#1d4ed8")));
    m_headerBar->setStyleSheet(QStringLiteral("#writerHeader { background: %1; border-bottom: 1px solid %2; }"
                                              "QToolButton { border: none; border-radius: 6px; padding: 5px; }"
                                              "QToolButton:hover { background: %3; } QToolButton:checked { background: %4; }")
                                   .arg(frame::theme::surface().name(), frame::theme::border().name(),
                                        dark ? QStringLiteral("#1f2937") : QStringLiteral("#f1f5f9"),
                                        dark ? QStringLiteral("#1e3a8a") : QStringLiteral("#dbeafe")));
    m_darkButton->setIcon(frame::icons::icon(dark ? QStringLiteral("sun") : QStringLiteral("moon")));
    m_darkButton->setToolTip(dark ? wt(u"lightMode") : wt(u"darkMode"));
    for (QToolButton *button : m_headerBar->findChildren<QToolButton *>()) {
        // Buttons that carry an icon name get their icon made again, so that it is drawn for the
        // current theme. Those without the property are left as they are.
        const QString name = button->property("iconName").toString();
        if (!name.isEmpty())
            button->setIcon(frame::icons::icon(name));
    }
}

void WriterPage::updateEditable()
{
    // Three independent reasons can make the text read-only, and it becomes editable when none is
    // left. Leaving read mode in a locked document therefore does not unlock it. Change the flags
    // first, then call this method.
    m_editor->setReadOnly(m_contentLocked || m_readMode || m_locked);
    m_ribbon->refresh();
}

void WriterPage::setZoom(int percent)
{
    m_desk->setZoom(percent);
    // The zoom is read back from the desk, which may have settled on another value than the one
    // asked for. If the box has no such entry, findData returns -1 and the box keeps its
    // selection.
    const int index = m_ribbon->zoomBox()->findData(m_desk->zoom());
    if (index >= 0)
        m_ribbon->zoomBox()->setCurrentIndex(index);
    QFont font = m_status->font();
    // The status text follows the zoom between 10 and 18 pixels. At 100 percent it is 12; at 50
    // the result 6 is raised to 10; at 200 the result 24 is lowered to 18.
    font.setPixelSize(qBound(10, 12 * m_desk->zoom() / 100, 18));
    m_status->setFont(font);
}

void WriterPage::setReadMode(bool on)
{
    m_readMode = on;
    m_readBanner->setVisible(on);
    m_readButton->setChecked(on);
    m_readButton->setToolTip(on ? wt(u"leaveReadMode") : wt(u"readMode"));
    updateEditable();
}

void WriterPage::setFocusMode(bool on)
{
    // The flag is set before anything else because applyLook, called below, reads it to choose the
    // text look and the desk colour.
    m_focusMode = on;
    m_headerBar->setVisible(!on);
    m_ribbon->setVisible(!on);
    m_status->setVisible(!on);
    m_ruler->setVisible(m_rulerOn && !on);
    m_card->setFocusMode(on);
    m_focusButton->setChecked(on);
    m_focusButton->setToolTip(on ? wt(u"leaveFocus") : wt(u"focusMode"));
    m_focusExit->setVisible(on);
    m_focusExit->raise();
    // Keeps the button 20 pixels from the right edge. On a page 1200 wide the 36 pixel button
    // starts at 1144.
    m_focusExit->move(width() - m_focusExit->width() - 20, 16);
    applyLook();
    m_editor->setFocus();
}

// One button works both ways. Locking needs a non-empty password; unlocking needs the same one
// typed again. A refused attempt returns early and leaves the state and the typed text unchanged.
void WriterPage::lockOrUnlock()
{
    QLineEdit *field = m_ribbon->lockPasswordField();
    const QString typed = field->text();
    if (!m_locked) {
        if (typed.isEmpty())
            return;
        m_lockPassword = typed;
        m_locked = true;
        field->clear();
    } else {
        if (typed != m_lockPassword)
            return;
        m_lockPassword.fill(QLatin1Char(' '));
        m_lockPassword.clear();
        m_locked = false;
        field->clear();
    }
    m_ribbon->setLocked(m_locked);
    updateEditable();
}

PrintSetup WriterPage::printSetup() const
{
    PrintSetup setup;
    setup.page = m_settings;
    setup.header = m_header->text();
    setup.footer = m_footer->text();
    setup.footnotes = m_footnotes->entries();
    setup.title = m_title->text();
    // Printing asks for the look without the dark flag, so a page written in the dark theme or in
    // focus mode is printed with the light one.
    setup.look = lookFor(m_settings, false);
    return setup;
}

// Paginates the document as it stands in the editor, so edits not yet saved are printed too.
bool WriterPage::printTo(QPrinter &printer) const { return DocumentPaginator(*m_editor->document(), printSetup()).print(printer); }

void WriterPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The button is missing on a page without a document, and a resize must still work there.
    if (m_focusExit)
        m_focusExit->move(width() - m_focusExit->width() - 20, 16);
}

void WriterPage::updateBubble()
{
    const QTextCursor caret = m_editor->textCursor();
    if (!caret.hasSelection() || m_editor->isReadOnly() || m_focusMode) {
        m_bubble->hide();
        return;
    }
    QTextCursor start = caret;
    // The bubble is anchored to the start of the selection in document order, whichever way the
    // user dragged.
    start.setPosition(caret.selectionStart());
    const QRect rect = m_editor->caretRect(start);
    // The point passes through three coordinate systems: the editor's viewport, the zoomed desk
    // view, and this page, which is the bubble's parent.
    QPoint at = m_desk->viewport()->mapTo(this, m_desk->toView(m_editor->viewport(), rect.topLeft()));
    // The size must be settled first, since the height and width are used below to place the
    // bubble 8 pixels above the text.
    m_bubble->adjustSize();
    at.ry() -= m_bubble->height() + 8;
    // Keeps 8 pixels free on both sides. On a page 1000 wide, a 300 wide bubble wanted at 900 is
    // moved to 692. The inner qMax keeps the upper limit from falling below 8 when the page is
    // narrower than the bubble.
    at.setX(qBound(8, at.x(), qMax(8, width() - m_bubble->width() - 8)));
    at.setY(qMax(0, at.y()));
    m_bubble->move(at);
    m_bubble->show();
    m_bubble->raise();
}

void WriterPage::revealCaret()
{
    // Caret moves made while another widget has the focus do not scroll the desk, so the view
    // stays where the user left it.
    if (!m_desk || !m_editor->hasFocus())
        return;
    m_desk->reveal(m_editor->viewport(), m_editor->caretRect());
}

} // namespace writer
