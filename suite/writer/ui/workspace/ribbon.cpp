/*
 * Builds the tabbed toolbar of the writer and keeps its tools in step with the caret. Tools send
 * their actions to the editor's commands; the editor's cursorPositionChanged and treeChanged
 * signals come back through refresh(), which sets the Home tools without firing those actions
 * again. A tab is built the first time it is asked for, so setTracking() and setLocked() store
 * their value and check that their button exists. Page settings take another path: editSettings()
 * changes a copy, shows it and emits settingsEdited.
 */
#include "ribbon.h"
#include "case_menu.h"
#include "format_painter.h"
#include "suite/writer/ui/writer_texts.h"

#include "ribbon_style.h"
#include "suite/frame/ui/widgets/icons.h"
#include "suite/common/richtext/editor/block_style.h"
#include "suite/common/richtext/editor/editor_commands.h"
#include "suite/common/richtext/editor/text_properties.h"
#include "suite/common/richtext/editor/rich_text_editor.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTextBlock>
#include <QToolButton>
#include <QVBoxLayout>

namespace writer {

using richtext::BlockInfo;
using richtext::EditorCommands;
using richtext::RichTextEditor;
using richtext::SortDirection;
using richtext::SortKind;
using richtext::cssFontFamilies;
namespace {

// The pixmap is cleared first because a new QPixmap holds undefined pixels, which would show
// outside the rounded corners. The 1.5 offset centres the 1 px pen on whole pixels, so the border
// covers pixels 1 and 14 on each axis instead of straddling two.
QIcon swatch(const QString &colour)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(0xcbd5e1));
    p.setBrush(QColor::fromString(colour));
    p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 3, 3);
    return QIcon(pixmap);
}

// With no focus policy of its own, the box doesn't take the keyboard focus from the editor when it
// is clicked.
QComboBox *comboBox(const QString &name, const QString &title, int width)
{
    auto *box = new QComboBox;
    box->setObjectName(name);
    box->setToolTip(title);
    box->setFocusPolicy(Qt::NoFocus);
    box->setFixedWidth(width);
    return box;
}

} // namespace

// The order is a contract: the position here is the index that buildTab() switches on, and
// lockPasswordField() asks for 5 by number. A new tab in the middle means changing both.
QStringList Ribbon::tabNames()
{
    return {wt(u"tabHome"), wt(u"tabInsert"), wt(u"tabDesign"), wt(u"tabView"), wt(u"tabDraw"), wt(u"tabReview")};
}

Ribbon::Ribbon(RichTextEditor *editor, QWidget *parent) : QWidget(parent), m_editor(editor)
{
    setObjectName(QStringLiteral("writerRibbon"));
    // A QWidget subclass paints a style sheet background only with this attribute, and setDark()
    // gives the ribbon one.
    setAttribute(Qt::WA_StyledBackground);
    // Styled before its tools exist, so each is polished once, not again when restyled.
    setDark(false);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *tabRow = new QHBoxLayout;
    tabRow->setContentsMargins(12, 4, 12, 0);
    tabRow->setSpacing(2);
    const QStringList names = tabNames();
    for (int i = 0; i < names.size(); ++i) {
        auto *tabButton = new QToolButton;
        tabButton->setObjectName(QStringLiteral("ribbonTab%1").arg(i));
        tabButton->setProperty("ribbonTab", true);
        tabButton->setText(names[i]);
        tabButton->setCheckable(true);
        tabButton->setFocusPolicy(Qt::NoFocus);
        connect(tabButton, &QToolButton::clicked, this, [this, i] { setCurrentTab(i); });
        m_tabs.append(tabButton);
        tabRow->addWidget(tabButton);
    }
    tabRow->addStretch();
    m_zoom = comboBox(QStringLiteral("writerZoom"), wt(u"zoom"), 84);
    for (int step : ribbon::zoomSteps())
        m_zoom->addItem(QStringLiteral("%1 %").arg(step), step);
    m_zoom->setCurrentIndex(int(ribbon::zoomSteps().indexOf(100)));
    // activated fires on the user's choice only, so setting the index from code doesn't send
    // zoomChosen back.
    connect(m_zoom, &QComboBox::activated, this, [this](int index) { Q_EMIT zoomChosen(m_zoom->itemData(index).toInt()); });
    tabRow->addWidget(m_zoom);
    column->addLayout(tabRow);
    m_stack = new QStackedWidget;
    m_pages.resize(names.size());
    column->addWidget(m_stack);
    // Home is built here, after the stack and m_pages are ready and before refresh() needs its
    // tools.
    setCurrentTab(0);
    connect(editor, &QTextEdit::cursorPositionChanged, this, &Ribbon::refresh);
    connect(editor, &RichTextEditor::treeChanged, this, &Ribbon::refresh);
    refresh();
}

// Check marks are set by hand on all the tabs: a click on the open tab has already unchecked its
// button, and this checks it again. The index must lie within the tab names, as tabPage() uses it
// unchecked.
void Ribbon::setCurrentTab(int index)
{
    m_stack->setCurrentWidget(tabPage(index));
    for (int i = 0; i < m_tabs.size(); ++i)
        m_tabs[i]->setChecked(i == index);
}

int Ribbon::currentTab() const { return int(m_pages.indexOf(m_stack->currentWidget())); }

// Builds a page on first use and hands back the same one afterwards; the stack takes ownership.
// m_pages holds the page before setSettings() and setLocked() run, so asking for it again during
// those calls wouldn't build it twice.
QWidget *Ribbon::tabPage(int index)
{
    if (!m_pages[index]) {
        m_pages[index] = buildTab(index);
        m_stack->addWidget(m_pages[index]);
        // What the page set before the tab existed.
        setSettings(m_settings);
        setLocked(m_locked);
    }
    return m_pages[index];
}

QWidget *Ribbon::buildTab(int index)
{
    switch (index) {
    case 0: return buildHome();
    case 1: return buildInsert();
    case 2: return buildDesign();
    case 3: return buildView();
    case 4: return buildDraw();
    default: return buildReview();
    }
}

// The tab is built first if need be, so the field can be reached before the user has opened that
// tab.
QLineEdit *Ribbon::lockPasswordField()
{
    tabPage(5);
    return m_password;
}

// The state is kept even while the button doesn't exist. setChecked() emits no clicked signal, so
// this doesn't count as a press.
void Ribbon::setTracking(bool on)
{
    m_trackingOn = on;
    if (m_tracking)
        m_tracking->setChecked(on);
}

// Makes a tool that leaves the focus in the editor. An icon alone tells a screen reader nothing,
// hence the accessible name. With a label, the style depends on the icon: without one, the tool
// shows text only. The button has no parent until a layout takes it.
QToolButton *Ribbon::button(const QString &icon, const QString &title, const QString &label)
{
    auto *b = new QToolButton;
    b->setToolTip(title);
    b->setAccessibleName(title);
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoRaise(true);
    if (!icon.isEmpty()) {
        b->setIcon(frame::icons::icon(icon, iconColour()));
        b->setProperty("iconName", icon); // drawn again in the display's colour by setDark
    }
    b->setIconSize(QSize(16, 16));
    if (!label.isEmpty()) {
        b->setText(label);
        b->setToolButtonStyle(icon.isEmpty() ? Qt::ToolButtonTextOnly : Qt::ToolButtonTextBesideIcon);
    }
    return b;
}

// Makes a disabled tool as a placeholder. The tooltip from button() is replaced with soonText(),
// while the accessible name stays the plain title.
QToolButton *Ribbon::soon(const QString &icon, const QString &title, const QString &label)
{
    QToolButton *b = button(icon, title, label);
    b->setEnabled(false);
    b->setToolTip(soonText(title));
    b->setProperty("soon", true);
    return b;
}

// The stretch at the end of a row packs its tools to the left. The one under the rows pushes the
// caption to the bottom, so captions line up across groups with different numbers of rows.
QWidget *Ribbon::rowsGroup(const QString &label, const QList<QList<QWidget *>> &rows)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(6, 0, 6, 0);
    column->setSpacing(2);
    for (const QList<QWidget *> &widgets : rows) {
        auto *row = new QHBoxLayout;
        row->setSpacing(1);
        for (QWidget *w : widgets)
            row->addWidget(w);
        row->addStretch();
        column->addLayout(row);
    }
    column->addStretch();
    if (!label.isEmpty()) {
        auto *caption = new QLabel(label);
        caption->setAlignment(Qt::AlignCenter);
        caption->setProperty("role", "muted");
        caption->setStyleSheet(QStringLiteral("font-size: 10px;"));
        column->addWidget(caption);
    }
    return box;
}

QWidget *Ribbon::tab(const QList<QWidget *> &groups)
{
    auto *page = new QWidget;
    auto *row = new QHBoxLayout(page);
    row->setContentsMargins(10, 4, 10, 4);
    row->setSpacing(0);
    for (int i = 0; i < groups.size(); ++i) {
        // Separators go between groups only: four groups get three lines.
        if (i > 0) {
            auto *line = new QFrame;
            line->setFrameShape(QFrame::VLine);
            line->setProperty("ribbonSeparator", true);
            line->setFixedWidth(1);
            row->addWidget(line);
        }
        row->addWidget(groups[i]);
    }
    row->addStretch(1);
    // A window narrower than the tab's tools scrolls them instead of piling them up.
    auto *scroller = new QScrollArea;
    scroller->setWidget(page);
    scroller->setWidgetResizable(true);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Measured once the groups are in the page. The scroll bar's height is reserved even while it
    // is hidden, so its appearance doesn't cover the lower tools.
    scroller->setFixedHeight(page->sizeHint().height() + scroller->horizontalScrollBar()->sizeHint().height());
    scroller->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    return scroller;
}

// Serves two kinds of colour: a highlight is a mark of its own, while text colour is the color
// attribute of the text style. The split shows again in the clear entry, where one removes the
// mark and the other passes an empty value.
QToolButton *Ribbon::colourButton(const QString &icon, const QString &title, bool highlight)
{
    QToolButton *b = button(icon, title);
    b->setPopupMode(QToolButton::InstantPopup);
    auto *menu = new QMenu(b);
    const QString attr = QStringLiteral("color");
    for (const ribbon::Named &colour : highlight ? ribbon::highlightColours() : ribbon::textColours()) {
        QAction *action = menu->addAction(swatch(colour.value), colour.label);
        // The lambda runs long after the loop, so it captures a copy of the value rather than a
        // reference to colour.
        const QString value = colour.value;
        connect(action, &QAction::triggered, this, [this, highlight, value, b] {
            if (highlight)
                m_editor->commands().setMark(QStringLiteral("highlight"), {{QStringLiteral("color"), value}});
            else
                m_editor->commands().setTextStyleAttr(QStringLiteral("color"), value);
            // The icon takes the picked colour, until setDark() redraws it from the stored icon
            // name when the look changes.
            b->setIcon(frame::icons::icon(highlight ? QStringLiteral("highlighter") : QStringLiteral("baseline"), QColor::fromString(value)));
        });
    }
    menu->addSeparator();
    connect(menu->addAction(wt(u"clear")), &QAction::triggered, this, [this, highlight, attr] {
        if (highlight)
            m_editor->commands().unsetMark(QStringLiteral("highlight"));
        else
            m_editor->commands().setTextStyleAttr(attr, {});
    });
    b->setMenu(menu);
    return b;
}

// Makes the Home tools, wires them and lays them out in four groups. m_undo is set first and
// refresh() takes it as the sign that the tab exists, so nothing here may call refresh() directly
// before m_style, m_font, m_size and m_dropCap are set. c refers to the object the editor returns
// and the indent buttons go on using it after this method ends, so it must outlive them.
QWidget *Ribbon::buildHome()
{
    EditorCommands &c = m_editor->commands();
    m_undo = button(QStringLiteral("undo-2"), wt(u"undoShortcut"));
    m_redo = button(QStringLiteral("redo-2"), wt(u"redoShortcut"));
    connect(m_undo, &QToolButton::clicked, m_editor, &RichTextEditor::undoStep);
    connect(m_redo, &QToolButton::clicked, m_editor, &RichTextEditor::redoStep);
    QToolButton *painter = button(QStringLiteral("paintbrush"), wt(u"formatPainter"));
    painter->setObjectName(QStringLiteral("writerFormatPainter"));
    // No pointer is kept: the painter makes itself a child of the button and goes with it.
    new FormatPainter(m_editor, painter);

    m_style = comboBox(QStringLiteral("writerTextStyle"), wt(u"textStyle"), 108);
    for (const QString &style : ribbon::textStyles())
        m_style->addItem(frenchText(style));
    // Indices follow ribbon::textStyles(): 0 is a paragraph, 1 to 6 are heading levels, 7 is a
    // quote and anything above a code block. refresh() maps back with the same numbers, so the
    // three must change together.
    connect(m_style, &QComboBox::activated, this, [this](int index) {
        EditorCommands &cmd = m_editor->commands();
        if (index == 0)
            cmd.setParagraph();
        else if (index <= 6)
            cmd.setHeading(index);
        else if (index == 7)
            cmd.toggleBlockquote();
        else
            cmd.toggleCodeBlock();
    });
    m_font = comboBox(QStringLiteral("writerFont"), wt(u"font"), 116);
    for (const ribbon::Named &font : ribbon::fonts()) {
        m_font->addItem(frenchText(font.label), font.value);
        // An entry is previewed in its own font; one with an empty value keeps the font of the
        // box.
        if (!font.value.isEmpty()) {
            QFont shown;
            shown.setFamilies(cssFontFamilies(font.value));
            m_font->setItemData(m_font->count() - 1, shown, Qt::FontRole);
        }
    }
    connect(m_font, &QComboBox::activated, this, [this](int index) {
        m_editor->commands().setTextStyleAttr(QStringLiteral("fontFamily"), m_font->itemData(index).toString());
    });
    m_size = comboBox(QStringLiteral("writerFontSize"), wt(u"size"), 64);
    // Auto carries an empty string, which leads to unsetFontSize() and which refresh() looks up
    // when the caret's text has no size. The other entries carry the CSS form, so 18 is stored as
    // "18px".
    m_size->addItem(QStringLiteral("Auto"), QString());
    for (int size : ribbon::fontSizes())
        m_size->addItem(QString::number(size), QStringLiteral("%1px").arg(size));
    connect(m_size, &QComboBox::activated, this, [this](int index) {
        const QString size = m_size->itemData(index).toString();
        size.isEmpty() ? m_editor->commands().unsetFontSize() : m_editor->commands().setFontSize(size);
    });

    QList<QWidget *> marks;
    // A list, not the hash below, sets the order on screen, since QHash keeps none. The type is
    // also the key in m_markButtons, which refresh() passes to isMarkActive().
    const QList<std::pair<QString, QString>> markList{
        {QStringLiteral("bold"), wt(u"boldShortcut")},   {QStringLiteral("italic"), wt(u"italicShortcut")},
        {QStringLiteral("underline"), wt(u"underlineShortcut")}, {QStringLiteral("strike"), wt(u"strike")},
        {QStringLiteral("superscript"), wt(u"superscript")}, {QStringLiteral("subscript"), wt(u"subscript")}};
    static const QHash<QString, QString> markIcons{{QStringLiteral("bold"), QStringLiteral("bold")},
                                                   {QStringLiteral("italic"), QStringLiteral("italic")},
                                                   {QStringLiteral("underline"), QStringLiteral("underline")},
                                                   {QStringLiteral("strike"), QStringLiteral("strikethrough")},
                                                   {QStringLiteral("superscript"), QStringLiteral("superscript")},
                                                   {QStringLiteral("subscript"), QStringLiteral("subscript")}};
    for (const auto &[type, title] : markList) {
        QToolButton *b = button(markIcons.value(type), title);
        b->setObjectName(QStringLiteral("mark_") + type);
        b->setCheckable(true);
        // C++17 doesn't let a lambda capture a structured binding, hence this copy and the similar
        // ones in the loops below.
        const QString t = type;
        // The click has already flipped the check mark; refresh() puts it back to what the text
        // really has, even if the command changed nothing.
        connect(b, &QToolButton::clicked, this, [this, t] { m_editor->commands().toggleMark(t); refresh(); });
        m_markButtons.insert(type, b);
        marks.append(b);
    }
    QToolButton *caseButton = button(QStringLiteral("case-sensitive"), wt(u"changeCase"));
    caseButton->setObjectName(QStringLiteral("writerChangeCase"));
    caseButton->setPopupMode(QToolButton::InstantPopup);
    caseButton->setMenu(caseMenu(*m_editor, caseButton));
    marks.append(caseButton);

    QToolButton *borders = button(QStringLiteral("square"), wt(u"paragraphBorders"));
    borders->setPopupMode(QToolButton::InstantPopup);
    auto *borderMenu = new QMenu(borders);
    const QList<std::pair<QString, QString>> borderList{
        {wt(u"borderAll"), QStringLiteral("all")},   {wt(u"borderBottom"), QStringLiteral("bottom")},
        {wt(u"borderTop"), QStringLiteral("top")}, {wt(u"marginLeft"), QStringLiteral("left")},
        {wt(u"marginRight"), QStringLiteral("right")},      {wt(u"borderTopBottom"), QStringLiteral("topbottom")},
        {wt(u"borderNone"), QStringLiteral("none")}};
    for (const auto &[label, value] : borderList) {
        const QString v = value;
        connect(borderMenu->addAction(label), &QAction::triggered, this, [this, v] { m_editor->commands().setParagraphBorder(v); });
    }
    borders->setMenu(borderMenu);
    QToolButton *sort = button(QStringLiteral("arrow-down-a-z"), wt(u"sortSelection"));
    sort->setPopupMode(QToolButton::InstantPopup);
    auto *sortMenu = new QMenu(sort);
    // The inner lambda copies d and k because they are gone once addSort returns.
    const auto addSort = [&](const QString &label, SortDirection d, SortKind k) {
        connect(sortMenu->addAction(label), &QAction::triggered, this, [this, d, k] { m_editor->commands().sortSelection(d, k); });
    };
    addSort(wt(u"sortAz"), SortDirection::Ascending, SortKind::Alpha);
    addSort(wt(u"sortZa"), SortDirection::Descending, SortKind::Alpha);
    addSort(wt(u"sort19"), SortDirection::Ascending, SortKind::Numeric);
    addSort(wt(u"sort91"), SortDirection::Descending, SortKind::Numeric);
    sort->setMenu(sortMenu);
    QToolButton *colour = colourButton(QStringLiteral("baseline"), wt(u"textColour"), false);
    QToolButton *highlight = colourButton(QStringLiteral("highlighter"), wt(u"highlight"), true);
    QToolButton *clear = button(QStringLiteral("remove-formatting"), wt(u"clearFormatting"));
    connect(clear, &QToolButton::clicked, this, [this] { m_editor->commands().clearFormatting(); });

    QList<QWidget *> lists;
    const QList<std::tuple<QString, QString, QString>> listList{
        {QStringLiteral("list"), wt(u"bulletList"), QStringLiteral("bulletList")},
        {QStringLiteral("list-ordered"), wt(u"orderedList"), QStringLiteral("orderedList")},
        {QStringLiteral("list-checks"), wt(u"taskList"), QStringLiteral("taskList")}};
    for (const auto &[icon, title, type] : listList) {
        QToolButton *b = button(icon, title);
        const QString t = type;
        connect(b, &QToolButton::clicked, this, [this, t] { m_editor->commands().toggleList(t); });
        lists.append(b);
    }
    const QList<std::tuple<QString, QString, QString>> alignList{
        {QStringLiteral("align-left"), wt(u"alignLeft"), QStringLiteral("left")},
        {QStringLiteral("align-center"), wt(u"alignCenter"), QStringLiteral("center")},
        {QStringLiteral("align-right"), wt(u"alignRight"), QStringLiteral("right")},
        {QStringLiteral("align-justify"), wt(u"alignJustify"), QStringLiteral("justify")}};
    for (const auto &[icon, title, align] : alignList) {
        QToolButton *b = button(icon, title);
        b->setCheckable(true);
        const QString a = align;
        // As with the marks, refresh() settles the check marks: pressing the alignment already in
        // force could otherwise leave its button unchecked.
        connect(b, &QToolButton::clicked, this, [this, a] { m_editor->commands().setTextAlign(a); refresh(); });
        m_alignButtons.insert(align, b);
        lists.append(b);
    }
    auto *lineHeight = comboBox(QStringLiteral("writerLineHeight"), wt(u"lineSpacing"), 96);
    for (const ribbon::Named &entry : ribbon::lineHeights())
        lineHeight->addItem(frenchText(entry.label), entry.value);
    connect(lineHeight, &QComboBox::activated, this, [this, lineHeight](int index) {
        m_editor->commands().setLineHeight(lineHeight->itemData(index).toString());
    });
    QToolButton *outdent = button(QStringLiteral("indent-decrease"), wt(u"outdent"));
    QToolButton *indent = button(QStringLiteral("indent-increase"), wt(u"indent"));
    connect(outdent, &QToolButton::clicked, this, [&c] { c.outdent(); });
    connect(indent, &QToolButton::clicked, this, [&c] { c.indent(); });
    // Builds both spacing boxes. The "0 pt" entry carries an empty string, not "0", while "12 pt"
    // carries "12". The inner lambda copies box and before, as both are locals of this call.
    const auto spacing = [this](const QString &name, const QString &title, bool before) {
        auto *box = comboBox(name, title, 62);
        box->addItem(QStringLiteral("0 pt"), QString());
        for (int pt : {6, 12, 18, 24})
            box->addItem(QStringLiteral("%1 pt").arg(pt), QString::number(pt));
        connect(box, &QComboBox::activated, this, [this, box, before](int index) {
            const QString value = box->itemData(index).toString();
            before ? m_editor->commands().setSpaceBefore(value) : m_editor->commands().setSpaceAfter(value);
        });
        return box;
    };
    QToolButton *marksToggle = button(QStringLiteral("pilcrow"), wt(u"showMarks"));
    marksToggle->setObjectName(QStringLiteral("writerShowMarks"));
    marksToggle->setCheckable(true);
    connect(marksToggle, &QToolButton::toggled, this, &Ribbon::marksToggled);
    m_dropCap = button(QStringLiteral("letter-text"), wt(u"dropCapHint"),
                       wt(u"dropCap"));
    m_dropCap->setCheckable(true);
    connect(m_dropCap, &QToolButton::clicked, this, [this] { m_editor->commands().toggleDropCap(); refresh(); });

    // Two rows a group, so that every tool shows at 1280 px without scrolling.
    QList<QWidget *> formatting = marks;
    formatting << borders << sort << colour << highlight << clear;
    return tab({rowsGroup(wt(u"groupHistory"), {{m_undo, m_redo}, {painter}}),
                rowsGroup(wt(u"font"), {{m_style, m_font, m_size}, formatting}),
                rowsGroup(wt(u"groupParagraph"),
                          {lists,
                           {lineHeight, outdent, indent, spacing(QStringLiteral("writerSpaceBefore"), wt(u"spaceBefore"), true),
                            spacing(QStringLiteral("writerSpaceAfter"), wt(u"spaceAfter"), false)}}),
                rowsGroup(QString(), {{marksToggle}, {m_dropCap}})});
}

// Brings the Home tools in line with the caret's text and paragraph. Setting a combo index or a
// check mark from code emits neither activated nor clicked, so this doesn't edit the document or
// call itself.
void Ribbon::refresh()
{
    if (!m_undo)
        return;
    m_undo->setEnabled(m_editor->canUndo() && !m_editor->isReadOnly());
    m_redo->setEnabled(m_editor->canRedo() && !m_editor->isReadOnly());
    EditorCommands &c = m_editor->commands();
    for (auto it = m_markButtons.begin(); it != m_markButtons.end(); ++it)
        it.value()->setChecked(c.isMarkActive(it.key()));
    const QTextBlock block = m_editor->textCursor().block();
    const BlockInfo info = BlockInfo::of(block);
    const QString align = info.attrs.value(QLatin1String("textAlign")).toString();
    // A paragraph without the attribute counts as left, so its Left button lights up although
    // nothing is stored.
    for (auto it = m_alignButtons.begin(); it != m_alignButtons.end(); ++it)
        it.value()->setChecked(it.key() == (align.isEmpty() ? QStringLiteral("left") : align));
    m_dropCap->setChecked(info.attrs.value(QLatin1String("dropCap")).toBool());
    int style = 0;
    bool inQuote = false;
    // A quote is a container around the block, not a type of block, so it is looked for among the
    // containers.
    for (const QJsonValue &entry : info.containers)
        inQuote = inQuote || entry[QLatin1String("t")].toString() == QLatin1String("blockquote");
    // The order decides nested cases: a heading inside a quote shows as a heading, a code block
    // inside one as a quote. A missing level reads as 1 and a level of 9 is held to 6, which keeps
    // style within the heading entries.
    if (info.type == QLatin1String("heading"))
        style = qBound(1, info.attrs.value(QLatin1String("level")).toInt(1), 6);
    else if (inQuote)
        style = 7;
    else if (info.type == QLatin1String("codeBlock"))
        style = 8;
    m_style->setCurrentIndex(style);
    const QString family = c.markAttrAtCaret(QStringLiteral("textStyle"), QStringLiteral("fontFamily"));
    const int fontIndex = m_font->findData(family);
    // A font the box doesn't list falls back to the first entry, so index 0 can also mean an
    // unlisted font. Sizes below work the same way.
    m_font->setCurrentIndex(fontIndex < 0 ? 0 : fontIndex);
    const QString size = c.markAttrAtCaret(QStringLiteral("textStyle"), QStringLiteral("fontSize"));
    const int sizeIndex = m_size->findData(size);
    m_size->setCurrentIndex(sizeIndex < 0 ? 0 : sizeIndex);
}

// Works on a copy so that old and new can be compared: a choice that changes nothing emits
// nothing. The ribbon gets the new settings before listeners hear of them.
void Ribbon::editSettings(const std::function<void(PageSettings &)> &change)
{
    PageSettings next = m_settings;
    change(next);
    if (next == m_settings)
        return;
    setSettings(next);
    Q_EMIT settingsEdited(next);
}

void Ribbon::setDark(bool dark)
{
    // Restyling repolishes every tool and redraws every icon: only when the look changes.
    if (m_styled && dark == m_dark)
        return;
    m_styled = true;
    // Must be set before the loop below, as iconColour() reads it.
    m_dark = dark;
    const QString surface = dark ? QStringLiteral("#111827") : QStringLiteral("#ffffff");
    const QString line = dark ? QStringLiteral("#1f2937") : QStringLiteral("#e2e8f0");
    const QString hover = dark ? QStringLiteral("#1f2937") : QStringLiteral("#f1f5f9");
    const QString active = dark ? QStringLiteral("#1e3a8a") : QStringLiteral("#dbeafe");
    const QString activeText = dark ? QStringLiteral("#bfdbfe") : QStringLiteral("#1d4ed8");
    setStyleSheet(QStringLiteral(
                      "#writerRibbon { background: %1; border-bottom: 1px solid %2; }"
                      "QToolButton { border: none; border-radius: 6px; padding: 4px; min-height: 22px; }"
                      "QToolButton:hover { background: %3; }"
                      "QToolButton:checked { background: %4; color: %5; }"
                      "QToolButton[ribbonTab=\"true\"] { padding: 5px 12px; font-weight: 500; border-radius: 6px 6px 0 0; }"
                      "QToolButton[ribbonTab=\"true\"]:checked { background: transparent; color: %5; border-bottom: 2px solid %5; }"
                      "QFrame[ribbonSeparator=\"true\"] { color: %2; background: %2; margin: 6px 2px; }"
                      "QComboBox { padding: 2px 6px; border: 1px solid %2; border-radius: 6px; min-height: 22px; }")
                      .arg(surface, line, hover, active, activeText));
    // Reaches the tools of tabs already built; a tab built later gets the right colour from
    // button(). Buttons without a stored icon name, such as the tab buttons, are skipped.
    for (QToolButton *b : findChildren<QToolButton *>()) {
        const QString name = b->property("iconName").toString();
        if (!name.isEmpty())
            b->setIcon(frame::icons::icon(name, iconColour()));
    }
}

// The light look returns a default QColor, which is invalid and so names no colour of its own.
QColor Ribbon::iconColour() const { return m_dark ? QColor(0xcbd5e1) : QColor(); }

// Stores the state first, so tabPage() can pass it on once the lock button exists. iconName
// changes along with the icon because setDark() redraws from it; otherwise a change of look would
// bring back the old symbol.
void Ribbon::setLocked(bool locked)
{
    m_locked = locked;
    if (!m_lock)
        return;
    const QString name = locked ? QStringLiteral("lock") : QStringLiteral("lock-open");
    m_lock->setProperty("iconName", name);
    m_lock->setIcon(frame::icons::icon(name, iconColour()));
    m_lock->setToolTip(locked ? wt(u"unlockDocument") : wt(u"lockDocument"));
}

} // namespace writer
