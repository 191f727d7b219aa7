// The ribbon of the Sheets page: its tabs, the commands of the grid and the zoom.
#include "sheet_commands.h"
#include "sheet_grid.h"
#include "sheets_page.h"
#include "suite/frame/model/i18n/translations.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/icons.h"
#include "suite/sheets/model/workbook_session.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace sheets {

// Builds the ribbon: a tab bar over a stack of button rows, with the zoom box beside the tabs.
// Tabs and rows are joined by index alone, so the rows must be created in the order of the tab
// names. The button helpers here also serve the header and the format controls, and they store
// each icon's name so that applyLook can redraw it. The handlers read the session, commands and
// grid when clicked, so most of the ribbon's wiring does not depend on when those are created.
QToolButton *SheetsPage::soonButton(const QString &icon, const QString &tip)
{
    auto *button = new QToolButton;
    button->setIcon(frame::icons::icon(icon));
    // applyLook finds the button by this property and draws its icon again in the new text colour.
    button->setProperty(kLineIcon, icon);
    button->setAutoRaise(true);
    button->setEnabled(false);
    // A disabled button shows no tooltip by itself; the attribute keeps it visible.
    button->setAttribute(Qt::WA_AlwaysShowToolTips);
    button->setToolTip(tip + QStringLiteral(" — ") + m_frame.tr(u"common", u"soon"));
    return button;
}

// The button has no parent yet and gets one when its row takes it. Without a label it shows just
// the icon; with one, the text stands beside the icon.
QToolButton *SheetsPage::actionButton(const QString &name, const QString &icon, const QString &tip, const QString &label)
{
    auto *button = new QToolButton;
    button->setObjectName(name);
    button->setIcon(frame::icons::icon(icon));
    button->setProperty(kLineIcon, icon);
    button->setAutoRaise(true);
    button->setToolTip(tip);
    if (!label.isEmpty()) {
        button->setText(label);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }
    return button;
}

QWidget *SheetsPage::buildRibbon()
{
    auto *ribbon = new QWidget;
    ribbon->setObjectName(QStringLiteral("sheetsRibbon"));
    ribbon->setAttribute(Qt::WA_StyledBackground);
    auto *column = new QVBoxLayout(ribbon);
    column->setContentsMargins(8, 2, 8, 4);
    column->setSpacing(2);
    auto *tabs = new QTabBar;
    tabs->setObjectName(QStringLiteral("sheetsRibbonTabs"));
    tabs->setDrawBase(false);
    tabs->setExpanding(false);
    // The order here is the contract with the newPage calls below: the tab at index 2, tabDesign,
    // shows the third row created.
    for (const char16_t *key : {u"tabHome", u"tabInsert", u"tabDesign", u"tabView", u"tabDraw", u"tabReview"})
        tabs->addTab(m_frame.tr(u"sheets", QStringView(key)));
    auto *pages = new QStackedWidget;
    // Returns the row to fill, not the page; the stack owns the page, and the page owns its row.
    auto newPage = [pages] {
        auto *page = new QWidget;
        auto *row = new QHBoxLayout(page);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(4);
        pages->addWidget(page);
        return row;
    };
    auto tr = [this](const char16_t *key) { return m_frame.tr(u"sheets", QStringView(key)); };
    // Makes a new line on each call, because a widget can stand in one layout at a time. Its
    // colour comes from applyLook through the object name, which is why the styled background is
    // switched on.
    auto separator = [] {
        auto *line = new QWidget;
        line->setObjectName(QStringLiteral("sheetsRibbonSeparator"));
        line->setAttribute(Qt::WA_StyledBackground);
        line->setFixedSize(1, 22);
        return line;
    };

    QHBoxLayout *home = newPage();
    QToolButton *undo = actionButton(QStringLiteral("sheetsUndo"), QStringLiteral("undo-2"), tr(u"undo"));
    connect(undo, &QToolButton::clicked, this, [this] { m_session->undo(); });
    QToolButton *redo = actionButton(QStringLiteral("sheetsRedo"), QStringLiteral("redo-2"), tr(u"redo"));
    connect(redo, &QToolButton::clicked, this, [this] { m_session->redo(); });
    QToolButton *copy = actionButton(QStringLiteral("sheetsCopy"), QStringLiteral("copy"), tr(u"copy"));
    connect(copy, &QToolButton::clicked, this, [this] { m_commands->copy(); });
    QToolButton *paste = actionButton(QStringLiteral("sheetsPaste"), QStringLiteral("clipboard-paste"), tr(u"paste"));
    connect(paste, &QToolButton::clicked, this, [this] { m_commands->paste(); });
    QToolButton *special = actionButton(QStringLiteral("sheetsPasteSpecialButton"), QStringLiteral("clipboard-list"),
                                        tr(u"pasteSpecial"));
    connect(special, &QToolButton::clicked, this, &SheetsPage::openPasteSpecial);
    m_painter = actionButton(QStringLiteral("sheetsPainter"), QStringLiteral("paintbrush"), tr(u"formatPainter"));
    m_painter->setCheckable(true);
    // The grid decides whether the painter is on, not the button's checked state, which the click
    // has already flipped by the time this runs.
    connect(m_painter, &QToolButton::clicked, this, [this] {
        if (m_grid->painterOn()) {
            m_grid->setPainter(std::nullopt);
            return;
        }
        const CellPtr cell = m_session->activeSheet().cells.get(m_grid->active());
        // A cell without a format still turns the painter on, with an empty object; only nullopt
        // turns it off.
        m_grid->setPainter(cell && cell->format ? cell->format->toJson() : QJsonObject());
    });
    m_merge = actionButton(QStringLiteral("sheetsMerge"), QStringLiteral("table-cells-merge"), tr(u"merge"));
    connect(m_merge, &QToolButton::clicked, this, [this] { m_commands->toggleMerge(); });
    // The list gives the order from left to right, and each separator() in it is a separate
    // widget.
    for (QWidget *w : std::initializer_list<QWidget *>{undo, redo, separator(), copy, paste, special, m_painter, separator(), m_merge})
        home->addWidget(w);
    home->addWidget(separator());
    // The helpers append their controls to the row they are given, so these calls must stay
    // between the separators they belong to.
    addFormatControls(home);
    home->addWidget(separator());
    addPresetControls(home);
    home->addStretch();

    QHBoxLayout *insert = newPage();
    // One entry describes one button, and run holds what a click does, so adding a command to this
    // group takes one more line. For the inserts the flag picks the side: false is above or left,
    // true is below or right.
    const struct
    {
        const char *name, *icon;
        const char16_t *key;
        QString label;
        std::function<void()> run;
    } structure[] = {
        {"sheetsInsertRowAbove", "between-horizontal-start", u"insertRowAbove", QStringLiteral("L↑"), [this] { m_commands->insertRow(false); }},
        {"sheetsInsertRowBelow", "between-horizontal-end", u"insertRowBelow", QStringLiteral("L↓"), [this] { m_commands->insertRow(true); }},
        {"sheetsInsertColLeft", "between-vertical-start", u"insertColLeft", QStringLiteral("C←"), [this] { m_commands->insertColumn(false); }},
        {"sheetsInsertColRight", "between-vertical-end", u"insertColRight", QStringLiteral("C→"), [this] { m_commands->insertColumn(true); }},
        {"sheetsDeleteRow", "trash-2", u"deleteRow", tr(u"deleteRowShort"), [this] { m_commands->deleteRow(); }},
        {"sheetsDeleteCol", "trash-2", u"deleteCol", tr(u"deleteColShort"), [this] { m_commands->deleteColumn(); }},
    };
    for (const auto &entry : structure) {
        QToolButton *button = actionButton(QString::fromLatin1(entry.name), QString::fromLatin1(entry.icon), tr(entry.key), entry.label);
        // The connection keeps its own copy of run, so the handler still works after this local
        // table is gone.
        connect(button, &QToolButton::clicked, this, entry.run);
        insert->addWidget(button);
    }
    insert->addWidget(separator());
    addBlockControls(insert);
    insert->addWidget(separator());
    QToolButton *chart = actionButton(QStringLiteral("sheetsInsertChart"), QStringLiteral("chart-column"), tr(u"insertChart"));
    // No id is passed, so the dialog opens for a new chart; the lambda also keeps the clicked
    // signal's checked flag away from the call.
    connect(chart, &QToolButton::clicked, this, [this] { openChartDialog(); });
    insert->addWidget(chart);
    QToolButton *sparkline = actionButton(QStringLiteral("sheetsInsertSparkline"), QStringLiteral("chart-spline"), tr(u"insertSparkline"));
    connect(sparkline, &QToolButton::clicked, this, &SheetsPage::openSparklineDialog);
    insert->addWidget(sparkline);
    for (const auto &[icon, key] : std::initializer_list<std::pair<const char *, const char16_t *>>{
             {"image", u"image"}, {"message-square-plus", u"comment"}, {"tag", u"namedRanges"}})
        insert->addWidget(soonButton(QString::fromLatin1(icon), tr(key)));
    insert->addStretch();

    QHBoxLayout *design = newPage();
    // Both freeze buttons are kept as members and are checkable, so they can show a state as well
    // as start a command.
    m_freezeRows = actionButton(QStringLiteral("sheetsFreezeRows"), QStringLiteral("panel-top"), tr(u"freezeRow"), tr(u"freezeRowShort"));
    m_freezeRows->setCheckable(true);
    connect(m_freezeRows, &QToolButton::clicked, this, [this] { m_commands->toggleFreezeRows(); });
    m_freezeCols = actionButton(QStringLiteral("sheetsFreezeCols"), QStringLiteral("panel-left"), tr(u"freezeCol"), tr(u"freezeColShort"));
    m_freezeCols->setCheckable(true);
    connect(m_freezeCols, &QToolButton::clicked, this, [this] { m_commands->toggleFreezeColumns(); });
    design->addWidget(m_freezeRows);
    design->addWidget(m_freezeCols);
    design->addWidget(separator());
    design->addWidget(soonButton(QStringLiteral("list-filter"), tr(u"autoFilter")));
    addSortControls(design);
    design->addWidget(separator());
    addRuleControls(design);
    design->addStretch();

    QHBoxLayout *view = newPage();
    // The first tooltip offers to hide the grid lines, which fits a grid that starts with them
    // shown.
    m_gridToggle = actionButton(QStringLiteral("sheetsGridToggle"), QStringLiteral("grid-3x3"), tr(u"hideGrid"));
    connect(m_gridToggle, &QToolButton::clicked, this, [this] {
        m_grid->setShowGrid(!m_grid->showGrid());
        // Read after the switch, so the tooltip names what the next click does: once the lines are
        // hidden, it offers to show them.
        m_gridToggle->setToolTip(m_frame.tr(u"sheets", m_grid->showGrid() ? u"hideGrid" : u"showGrid"));
    });
    m_headersToggle = actionButton(QStringLiteral("sheetsHeadersToggle"), QStringLiteral("panel-top-dashed"), tr(u"hideHeaders"));
    connect(m_headersToggle, &QToolButton::clicked, this, [this] {
        m_grid->setShowHeaders(!m_grid->showHeaders());
        // The same rule as for the grid lines: the text follows the new state, not the one before
        // the click.
        m_headersToggle->setToolTip(m_frame.tr(u"sheets", m_grid->showHeaders() ? u"hideHeaders" : u"showHeaders"));
    });
    QToolButton *find = actionButton(QStringLiteral("sheetsFindReplaceButton"), QStringLiteral("search"), tr(u"findReplace"));
    connect(find, &QToolButton::clicked, this, [this] { openFind(false); });
    view->addWidget(m_gridToggle);
    view->addWidget(m_headersToggle);
    view->addWidget(separator());
    view->addWidget(find);
    view->addStretch();
    QHBoxLayout *draw = newPage();
    draw->addWidget(soonButton(QStringLiteral("pen-tool"), tr(u"pen")));
    draw->addWidget(soonButton(QStringLiteral("eraser"), tr(u"eraser")));
    draw->addWidget(separator());
    // The drawing tab has chart and sparkline buttons of its own, as those of the insert tab
    // cannot sit in two rows; both pairs open the same dialogs.
    QToolButton *drawChart = actionButton(QStringLiteral("sheetsDrawChart"), QStringLiteral("chart-pie"), tr(u"drawChart"));
    connect(drawChart, &QToolButton::clicked, this, [this] { openChartDialog(); });
    draw->addWidget(drawChart);
    QToolButton *drawSparkline = actionButton(QStringLiteral("sheetsDrawSparkline"), QStringLiteral("chart-spline"), tr(u"drawSparkline"));
    connect(drawSparkline, &QToolButton::clicked, this, &SheetsPage::openSparklineDialog);
    draw->addWidget(drawSparkline);
    draw->addStretch();
    QHBoxLayout *review = newPage();
    review->addWidget(soonButton(QStringLiteral("spell-check"), tr(u"spellcheck")));
    review->addWidget(soonButton(QStringLiteral("message-square"), tr(u"comments")));
    QToolButton *fields = actionButton(QStringLiteral("sheetsConditionalFields"), QStringLiteral("variable"), tr(u"conditionalFields"),
                                       tr(u"conditionalFieldsShort"));
    connect(fields, &QToolButton::clicked, this, &SheetsPage::openRulesDialog);
    review->addWidget(fields);
    review->addStretch();
    // Tab bar and stack both start at index 0 once they are filled, so the first row matches the
    // first tab without a signal.
    connect(tabs, &QTabBar::currentChanged, pages, &QStackedWidget::setCurrentIndex);

    m_zoom = new QComboBox;
    m_zoom->setObjectName(QStringLiteral("sheetsZoom"));
    m_zoom->setToolTip(tr(u"zoom"));
    // The number is stored beside the text, so "125 %" carries 125 and the handler has no text to
    // parse.
    for (int percent : {50, 75, 90, 100, 110, 125, 150, 175, 200})
        m_zoom->addItem(QStringLiteral("%1 %").arg(percent), percent);
    // Connected after the items are added: the first item put into an empty box makes it current,
    // and a handler already in place would set the zoom to 50.
    connect(m_zoom, &QComboBox::currentIndexChanged, this, [this] { m_grid->setZoom(m_zoom->currentData().toInt()); });
    // The zoom box shares the line of the tabs and not a page of the stack, so it stays visible
    // whichever tab is open.
    auto *top = new QHBoxLayout;
    top->addWidget(tabs);
    top->addStretch();
    top->addWidget(m_zoom);
    column->addLayout(top);
    column->addWidget(pages);
    return ribbon;
}

} // namespace sheets
