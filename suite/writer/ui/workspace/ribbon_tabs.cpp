// The Insertion, Conception, Affichage, Dessin and Révision tabs of the ribbon.
#include "ribbon.h"
#include "suite/writer/ui/writer_texts.h"

#include "suite/common/document_theme.h"
#include "suite/frame/ui/widgets/icons.h"
#include "suite/common/richtext/editor/block_style.h"
#include "suite/common/richtext/editor/editor_commands.h"
#include "suite/common/richtext/editor/rich_text_editor.h"

#include <QComboBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QToolButton>
#include <QWidgetAction>

namespace writer {

using richtext::EditorCommands;
using richtext::cssFontFamilies;
using richtext::makeNode;

// Builds on button() and ties the click to toolRequested, so a new reference tool needs no signal
// of its own, only an id the page understands. The id also ends the object name: "contents" gives
// writerTool_contents. The lambda stores the bare pointer, not the text, and reads it at click
// time, so id must outlive the button. The string literals passed in this file do; the buffer of a
// temporary string would not.
QToolButton *Ribbon::tool(const QString &icon, const QString &title, const char *id, const QString &label)
{
    QToolButton *b = button(icon, title, label);
    b->setObjectName(QStringLiteral("writerTool_") + QLatin1String(id));
    connect(b, &QToolButton::clicked, this, [this, id] { Q_EMIT toolRequested(QLatin1String(id)); });
    return b;
}

// Two kinds of tool meet here. Those that change the text call the editor's commands directly; the
// link button and the tool() buttons only emit a signal and leave the work to the page. Buttons
// that need no further wiring are made inline in the tab() call at the end.
QWidget *Ribbon::buildInsert()
{
    // The click handlers below capture c by reference. That stays valid after this method returns
    // because c names the editor's own command object, not a local copy, but that object has to
    // live as long as the buttons can be clicked.
    EditorCommands &c = m_editor->commands();
    QToolButton *link = button(QStringLiteral("link"), wt(u"insertLink"));
    link->setObjectName(QStringLiteral("writerInsertLink"));
    connect(link, &QToolButton::clicked, this, &Ribbon::linkRequested);
    QToolButton *image = soon(QStringLiteral("image"), wt(u"insertImage"));
    QToolButton *table = button(QStringLiteral("table"), wt(u"insertTable"));
    table->setObjectName(QStringLiteral("writerInsertTable"));
    connect(table, &QToolButton::clicked, this, [&c] { c.insertTable(); });
    QToolButton *pageBreak = button(QStringLiteral("between-horizontal-end"), wt(u"pageBreakShortcut"));
    connect(pageBreak, &QToolButton::clicked, this, [&c] { c.setPageBreak(); });
    QToolButton *rule = button(QStringLiteral("separator-horizontal"), wt(u"horizontalRule"));
    connect(rule, &QToolButton::clicked, this, [&c] { c.insertBlockNode(makeNode(QStringLiteral("horizontalRule"))); });
    // No icon here: the first argument is empty and the short label "fn" stands in for it. The
    // table and equation caption buttons do the same.
    QToolButton *footnote = button({}, wt(u"footnote"), QStringLiteral("fn"));
    footnote->setObjectName(QStringLiteral("writerInsertFootnote"));
    connect(footnote, &QToolButton::clicked, this, [&c] { c.insertFootnote(); });
    QToolButton *quote = button(QStringLiteral("quote"), wt(u"blockquote"));
    connect(quote, &QToolButton::clicked, this, [&c] { c.toggleBlockquote(); });
    QToolButton *code = button(QStringLiteral("code"), wt(u"codeBlock"));
    connect(code, &QToolButton::clicked, this, [&c] { c.toggleCodeBlock(); });
    QToolButton *textBox = button(QStringLiteral("text-cursor-input"), wt(u"floatingTextBox"));
    connect(textBox, &QToolButton::clicked, this, [&c] { c.insertTextBox(); });
    QToolButton *figure = button(QStringLiteral("captions"), wt(u"figureCaption"), wt(u"figureShort"));
    // The argument is the caption kind handed to the command, not a text for display, so it
    // doesn't go through wt(). The three kinds used are "figure", "tableau" and "equation"; the
    // second is spelt in French and must match what the command expects.
    connect(figure, &QToolButton::clicked, this, [&c] { c.insertFigureCaption(QStringLiteral("figure")); });
    QToolButton *tableCaption = button({}, wt(u"tableCaption"), wt(u"tableShort"));
    connect(tableCaption, &QToolButton::clicked, this, [&c] { c.insertFigureCaption(QStringLiteral("tableau")); });
    QToolButton *equationCaption = button({}, wt(u"equationCaption"), wt(u"equationShort"));
    connect(equationCaption, &QToolButton::clicked, this, [&c] { c.insertFigureCaption(QStringLiteral("equation")); });

    return tab({group(wt(u"groupElements"), {link, image, table, pageBreak, rule}),
                group(wt(u"groupBlocks"), {footnote, quote, code, tool(QStringLiteral("list-tree"), wt(u"tableOfContents"), "contents")}),
                group(wt(u"groupObjects"), {soon(QStringLiteral("shapes"), wt(u"shapes")),
                                                 soon(QStringLiteral("chart-bar"), wt(u"charts")),
                                                 soon(QStringLiteral("omega"), wt(u"symbols")),
                                                 tool(QStringLiteral("sigma"), wt(u"equation"), "equation"), textBox}),
                group(wt(u"groupReferences"), {tool(QStringLiteral("bookmark"), wt(u"bookmark"), "bookmark"),
                                                     tool(QStringLiteral("book-open"), wt(u"citations"), "citations")}),
                group(wt(u"groupCaptions"), {figure, tableCaption, equationCaption}),
                group(QString(), {soon(QStringLiteral("blocks"), wt(u"reusableBlocks"),
                                       wt(u"groupBlocks"))})});
}

// The controls made here don't read m_settings, so they start without showing the current page.
// setSettings() gives them their marks and has to run after this. In the other direction, a user's
// choice goes through editSettings() with a small function that changes one field and leaves the
// rest of the settings alone.
QWidget *Ribbon::buildDesign()
{
    m_themeButton = button(QStringLiteral("palette"), wt(u"documentTheme"), wt(u"theme"));
    m_themeButton->setObjectName(QStringLiteral("writerThemeButton"));
    // With InstantPopup a press opens the menu at once and the button sends no click of its own,
    // which is why only the menu rows are connected.
    m_themeButton->setPopupMode(QToolButton::InstantPopup);
    // setMenu() doesn't take ownership of the menu, so the button is made its parent here and
    // deletes it.
    auto *themes = new QMenu(m_themeButton);
    for (const doctheme::DocumentTheme &theme : doctheme::documentThemes()) {
        auto *row = new QWidgetAction(themes);
        // Previews the theme in its own heading colour and fonts. A theme with an empty font name
        // falls back to Inter, and otherwise the first family of its list is used. The four values
        // go in through one arg() call, which replaces them in a single pass, so a percent sign
        // inside a value can't be taken for a later placeholder.
        auto *label = new QLabel(QStringLiteral("<span style='color:%1;font-size:14px;font-weight:600;font-family:%2'>%3</span><br>"
                                                "<span style='font-size:11px;font-family:%4'>Aa — texte exemple</span>")
                                     .arg(theme.h1, theme.headingFont.isEmpty() ? QStringLiteral("Inter") : cssFontFamilies(theme.headingFont).first(),
                                          theme.label, theme.bodyFont.isEmpty() ? QStringLiteral("Inter") : cssFontFamilies(theme.bodyFont).first()));
        label->setContentsMargins(28, 4, 12, 4);
        label->setStyleSheet(QStringLiteral("QLabel { border-left: 10px solid %1; margin-left: 8px; padding-left: 8px; }").arg(theme.accent));
        // The action takes ownership of the label, which is why the label was created without a
        // parent.
        row->setDefaultWidget(label);
        // Copied because the handler runs long after the loop, when the theme reference is gone.
        // The inner lambda does hold id by reference, so editSettings() has to call it before
        // returning.
        const QString id = theme.id;
        connect(row, &QAction::triggered, this, [this, id] { editSettings([&](PageSettings &s) { s.theme = id; }); });
        themes->addAction(row);
    }
    m_themeButton->setMenu(themes);
    QToolButton *portrait = button(QStringLiteral("rectangle-vertical"), wt(u"portrait"));
    QToolButton *landscape = button(QStringLiteral("rectangle-horizontal"), wt(u"landscape"));
    // The order matters: setSettings() takes index 0 for portrait and index 1 for landscape.
    m_orientation = {portrait, landscape};
    for (QToolButton *b : m_orientation) {
        // A click flips the clicked button's own mark and nothing here unchecks the other one. The
        // pair shows one choice because setSettings() sets both marks from the settings.
        b->setCheckable(true);
        const QString value = b == portrait ? QStringLiteral("portrait") : QStringLiteral("landscape");
        connect(b, &QToolButton::clicked, this, [this, value] { editSettings([&](PageSettings &s) { s.orientation = value; }); });
    }
    m_paper = new QComboBox;
    m_paper->setObjectName(QStringLiteral("writerPaperSize"));
    m_paper->setToolTip(wt(u"paperSize"));
    m_paper->setFocusPolicy(Qt::NoFocus);
    for (const PaperSize &size : paperSizes())
        m_paper->addItem(size.id, size.id);
    // activated fires when the user picks an entry, not when setCurrentIndex() is called.
    // setSettings() can therefore update the list without being answered by another edit. The
    // pattern list below relies on the same thing.
    connect(m_paper, &QComboBox::activated, this, [this](int index) {
        const QString id = m_paper->itemData(index).toString();
        editSettings([&](PageSettings &s) { s.size = id; });
    });
    // The loop appends, so old pointers would stay in front if the tab were built again, and
    // setSettings() would then mark the wrong buttons.
    m_columns.clear();
    // Position and value differ by one: the button for n columns sits at index n - 1, and
    // setSettings() compares with i + 1 for that reason.
    for (int n = 1; n <= 3; ++n) {
        QToolButton *b = button({}, wt(u"columnsCount", {{QStringLiteral("n"), n}}),
                                QString::number(n));
        b->setObjectName(QStringLiteral("writerColumns%1").arg(n));
        b->setCheckable(true);
        connect(b, &QToolButton::clicked, this, [this, n] { editSettings([&](PageSettings &s) { s.columns = n; }); });
        m_columns.append(b);
    }
    m_grid = new QComboBox;
    m_grid->setObjectName(QStringLiteral("writerGrid"));
    m_grid->setToolTip(wt(u"pagePattern"));
    m_grid->setFocusPolicy(Qt::NoFocus);
    // The visible text is translated, while the second argument is the fixed value written to
    // backgroundGrid and looked up again by setSettings(). Changing such a value would stop
    // settings that already hold it from matching.
    m_grid->addItem(wt(u"patternNone"), QStringLiteral("none"));
    m_grid->addItem(wt(u"patternLines"), QStringLiteral("lines"));
    m_grid->addItem(wt(u"patternGrid"), QStringLiteral("grid"));
    m_grid->addItem(wt(u"patternDots"), QStringLiteral("dots"));
    connect(m_grid, &QComboBox::activated, this, [this](int index) {
        const QString value = m_grid->itemData(index).toString();
        editSettings([&](PageSettings &s) { s.backgroundGrid = value; });
    });
    QToolButton *ruler = button(QStringLiteral("ruler"), wt(u"toggleRuler"), wt(u"ruler"));
    ruler->setObjectName(QStringLiteral("writerRulerToggle"));
    ruler->setCheckable(true);
    // toggled carries the new state and also fires when code calls setChecked(), unlike clicked.
    // Setting this button from code would therefore emit rulerToggled as well.
    connect(ruler, &QToolButton::toggled, this, &Ribbon::rulerToggled);
    QToolButton *advanced = button(QStringLiteral("settings-2"),
                                   wt(u"advancedLayout"),
                                   wt(u"advanced"));
    advanced->setObjectName(QStringLiteral("writerLayoutPanelButton"));
    connect(advanced, &QToolButton::clicked, this, &Ribbon::layoutPanelToggled);
    // A list of QToolButton pointers doesn't convert to the list of QWidget pointers that group()
    // takes, so the pointers are copied over one by one.
    QList<QWidget *> columns(m_columns.begin(), m_columns.end());
    return tab({group(wt(u"theme"), {m_themeButton}), group(wt(u"orientation"), {portrait, landscape}),
                group(wt(u"size"), {m_paper}), group(wt(u"columns"), columns),
                group(wt(u"groupBackground"), {m_grid}), group(QString(), {ruler, advanced})});
}

// Nothing built here is kept in a member. The line number toggle and the word goal report outwards
// through signals, and setSettings() doesn't touch them.
QWidget *Ribbon::buildView()
{
    QToolButton *lines = button(QStringLiteral("list-ordered"), wt(u"toggleLineNumbers"),
                                wt(u"lineNumbers"));
    lines->setObjectName(QStringLiteral("writerLineNumbersToggle"));
    lines->setCheckable(true);
    connect(lines, &QToolButton::toggled, this, &Ribbon::lineNumbersToggled);
    auto *goal = new QLineEdit;
    goal->setObjectName(QStringLiteral("writerGoal"));
    goal->setPlaceholderText(wt(u"goalButton"));
    goal->setToolTip(wt(u"goalHint"));
    // The field is the validator's parent because setValidator() doesn't take ownership.
    goal->setValidator(new QIntValidator(0, 1000000, goal));
    goal->setFixedWidth(90);
    // The signal goes out at each change of the text, not once the number is complete: typing 500
    // sends 5, 50 and then 500. An emptied field sends 0, since toInt() returns 0 for text it
    // can't read.
    connect(goal, &QLineEdit::textChanged, this, [this](const QString &text) { Q_EMIT goalChanged(text.toInt()); });
    auto *words = new QLabel(QStringLiteral("mots"));
    words->setProperty("role", "muted");
    return tab({group(wt(u"groupTools"), {soon(QStringLiteral("book-a"), wt(u"thesaurus"), wt(u"synonyms")),
                                                tool(QStringLiteral("bookmark"), wt(u"bookmarksPanel"), "bookmarks", wt(u"bookmarks"))}),
                group(wt(u"tabView"), {lines}),
                group(wt(u"groupAi"), {soon(QStringLiteral("sparkles"), wt(u"aiCompletionHint"),
                                                  wt(u"aiCompletion")),
                                             tool(QStringLiteral("network"), wt(u"mindMapHint"), "mindMap", wt(u"mindMap"))}),
                group(wt(u"groupGoal"), {goal, words})});
}

// Makes no connection and stores no pointer, so the other methods of this file don't depend on
// whether this tab has been built.
QWidget *Ribbon::buildDraw()
{
    return tab({group(wt(u"groupArea"), {soon(QStringLiteral("square-pen"), wt(u"insertDrawing"), wt(u"insertArea"))}),
                group(wt(u"groupTools"), {soon(QStringLiteral("pen-tool"), wt(u"pen")),
                                                 soon(QStringLiteral("brush"), wt(u"marker")),
                                                 soon(QStringLiteral("highlighter"), wt(u"highlighterPen")),
                                                 soon(QStringLiteral("eraser"), wt(u"eraser"))}),
                group(wt(u"colourLabel"), {soon(QStringLiteral("palette"), wt(u"strokeColour"))})});
}

// Sets m_tracking, m_password and m_lock, which are null until this has run. As the tab is built
// on first showing, code that uses these members has to allow for null.
QWidget *Ribbon::buildReview()
{
    auto *authorLabel = new QLabel(wt(u"authorLabel"));
    auto *author = new QLineEdit;
    author->setObjectName(QStringLiteral("writerAuthorField"));
    author->setPlaceholderText(wt(u"author"));
    author->setFixedWidth(130);
    // textEdited reports typing only. Filling the field from code with setText() would not come
    // back as authorEdited.
    connect(author, &QLineEdit::textEdited, this, &Ribbon::authorEdited);
    m_tracking = button(QStringLiteral("git-compare"), wt(u"trackingToggle"), wt(u"trackChanges"));
    m_tracking->setObjectName(QStringLiteral("writerRibbonTracking"));
    m_tracking->setCheckable(true);
    // Tracking may have been switched on before this tab existed, so the button starts from the
    // remembered state.
    m_tracking->setChecked(m_trackingOn);
    connect(m_tracking, &QToolButton::clicked, this, [this] {
        // Qt has already flipped the mark when clicked arrives, so it is put back before the page
        // is asked. With tracking off, a click checks the button, this line unchecks it, and it
        // stays so unless the page really turns tracking on. setChecked() doesn't emit clicked, so
        // the handler can't call itself.
        m_tracking->setChecked(m_trackingOn); // the page says when it changed
        Q_EMIT trackingToggled();
    });
    QToolButton *changesPanel = button(QStringLiteral("list-checks"), wt(u"changesPanelToggle"));
    changesPanel->setObjectName(QStringLiteral("writerRibbonChangesPanel"));
    connect(changesPanel, &QToolButton::clicked, this, &Ribbon::changesPanelToggled);
    QToolButton *spelling = button(QStringLiteral("spell-check"), wt(u"spellCheckerHint"), wt(u"spellChecker"));
    spelling->setObjectName(QStringLiteral("writerRibbonSpelling"));
    connect(spelling, &QToolButton::clicked, this, &Ribbon::spellingToggled);
    m_password = new QLineEdit;
    m_password->setObjectName(QStringLiteral("writerLockPassword"));
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setPlaceholderText(wt(u"password"));
    m_password->setToolTip(wt(u"passwordHint"));
    m_password->setFixedWidth(130);
    m_lock = button(QStringLiteral("lock-open"), wt(u"lockDocument"));
    m_lock->setObjectName(QStringLiteral("writerLockButton"));
    connect(m_lock, &QToolButton::clicked, this, &Ribbon::lockClicked);
    // Enter in the field does the same as the button. The signal carries no password, so its
    // receiver has to read the field itself.
    connect(m_password, &QLineEdit::returnPressed, this, &Ribbon::lockClicked);
    QToolButton *legal = button(QStringLiteral("gavel"), wt(u"legalNumberingHint"),
                                wt(u"legalNumbering"));
    legal->setCheckable(true);
    legal->setChecked(m_editor->commands().legalNumbering());
    // The button is set from the editor's state after the toggle rather than trusting the mark Qt
    // just flipped, so it stays right even if the command changes nothing.
    connect(legal, &QToolButton::clicked, this, [this, legal] {
        m_editor->commands().toggleLegalNumbering();
        legal->setChecked(m_editor->commands().legalNumbering());
    });
    // The tracking group needs two rows, the author above and the change tools below, so it calls
    // rowsGroup() directly; group() would put them all in a single row.
    return tab({rowsGroup(wt(u"groupTracking"), {{authorLabel, author}, {m_tracking, changesPanel}}),
                group(wt(u"groupLanguage"), {spelling,
                                                 soon(QStringLiteral("languages"), wt(u"translateHint"), wt(u"translate"))}),
                group(wt(u"groupRestrictions"), {m_password, m_lock}),
                group(QString(), {soon(QStringLiteral("variable"), wt(u"variablesHint"),
                                       wt(u"variables")),
                                  legal})});
}

// Shows the given settings in the Design tab without emitting settingsEdited: the handlers there
// listen to clicked and activated, which setChecked() and setCurrentIndex() don't fire. It can be
// called before that tab is built. The settings are then only stored, because the lists are empty
// and the combo boxes null.
void Ribbon::setSettings(const PageSettings &settings)
{
    m_settings = settings;
    if (m_orientation.size() == 2) {
        m_orientation[0]->setChecked(!settings.landscape());
        m_orientation[1]->setChecked(settings.landscape());
    }
    // Two columns check the button at index 1 and uncheck the others. A count outside 1 to 3
    // leaves them all unchecked.
    for (int i = 0; i < m_columns.size(); ++i)
        m_columns[i]->setChecked(settings.columns == i + 1);
    // findData() returns -1 for an unknown size, which would leave the box blank; qMax turns that
    // into the first entry. Only the display falls back, as m_settings keeps the value it was
    // given.
    if (m_paper)
        m_paper->setCurrentIndex(qMax(0, m_paper->findData(settings.size)));
    if (m_grid)
        m_grid->setCurrentIndex(qMax(0, m_grid->findData(settings.grid())));
}

} // namespace writer
