/*
 * Shows a chart record as a form and builds a new record from the widgets on demand. The copy in
 * m_chart is never modified: chart() lays the fields over it each time it is called. refresh()
 * runs once at the end of construction and again whenever the type, range or headers change. It
 * asks the data source to read the range, and that one answer decides the error label, the save
 * button and the preview.
 */
#include "chart_dialog.h"

#include "dialog_parts.h"
#include "sheet_chart_view.h"
#include "suite/frame/model/i18n/translations.h"
#include "suite/frame/ui/frame_context.h"

#include <QButtonGroup>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace sheets {
namespace {

// The index here is also the button's id in m_types, so chart() turns a checked id back into a
// type through this table. The names also end the translation keys and object names, as in
// "chart_bar", and the button loop's bound of 5 has to follow the table's length.
const char *const kTypes[] = {"bar", "line", "area", "pie", "doughnut"};

} // namespace

ChartDialog::ChartDialog(frame::FrameContext &frame, const SheetChart &chart, bool editing, bool dark, DataSource data,
                         QWidget *parent)
    : QDialog(parent), m_chart(chart), m_data(std::move(data)), m_dark(dark)
{
    auto tr = [&frame](QStringView key) { return frame.tr(u"sheets", key); };
    setObjectName(QStringLiteral("sheetsChartDialog"));
    setWindowTitle(tr(editing ? u"chartEditTitle" : u"insertChart"));
    setMinimumWidth(480);
    auto *layout = new QVBoxLayout(this);
    auto *title = new QLabel(windowTitle());
    title->setProperty("role", "heading");
    layout->addWidget(title);

    layout->addWidget(fieldTitle(tr(u"chartType")));
    auto *typeRow = new QHBoxLayout;
    m_types = new QButtonGroup(this);
    for (int i = 0; i < 5; ++i) {
        const QString type = QString::fromLatin1(kTypes[i]);
        // The first button is checked provisionally because nothing else is yet, and the exclusive
        // group moves the check when a later type matches. For "pie", bar is checked at 0 and
        // gives way at 3; an unknown type leaves bar chosen.
        choiceButton(tr(QStringLiteral("chart_") + type), QStringLiteral("sheetsChartType_") + type, m_types, i, typeRow)
            ->setChecked(type == chart.type || (i == 0 && !m_types->checkedButton()));
    }
    layout->addLayout(typeRow);
    layout->addWidget(fieldTitle(tr(u"chartRange")));
    m_range = new QLineEdit(chart.dataRange);
    m_range->setObjectName(QStringLiteral("sheetsChartRange"));
    m_range->setPlaceholderText(QStringLiteral("A1:D6"));
    layout->addWidget(m_range);
    m_error = new QLabel(tr(u"chartInvalidRange"));
    m_error->setObjectName(QStringLiteral("sheetsChartRangeError"));
    m_error->setStyleSheet(QStringLiteral("color: #dc2626;"));
    layout->addWidget(m_error);
    m_headers = new QCheckBox(tr(u"chartHeaders"));
    m_headers->setObjectName(QStringLiteral("sheetsChartHeaders"));
    m_headers->setChecked(chart.hasHeaders);
    layout->addWidget(m_headers);
    layout->addWidget(fieldTitle(tr(u"chartTitleField")));
    m_title = new QLineEdit(chart.title);
    m_title->setObjectName(QStringLiteral("sheetsChartTitleField"));
    m_title->setPlaceholderText(tr(u"chartTitlePlaceholder"));
    layout->addWidget(m_title);
    layout->addWidget(fieldTitle(tr(u"chartPreview")));
    m_preview = new QChartView;
    m_preview->setObjectName(QStringLiteral("sheetsChartPreview"));
    m_preview->setRenderHint(QPainter::Antialiasing);
    m_preview->setFixedHeight(180);
    layout->addWidget(m_preview);

    auto *buttons = new QDialogButtonBox;
    buttons->addButton(frame.tr(u"common", u"cancel"), QDialogButtonBox::RejectRole);
    m_save = buttons->addButton(tr(editing ? u"chartSave" : u"chartInsert"), QDialogButtonBox::AcceptRole);
    m_save->setObjectName(QStringLiteral("sheetsChartSave"));
    m_save->setProperty("role", "primary");
    m_save->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // The title is not connected, since the preview is drawn without it.
    connect(m_types, &QButtonGroup::idClicked, this, &ChartDialog::refresh);
    connect(m_range, &QLineEdit::textChanged, this, &ChartDialog::refresh);
    connect(m_headers, &QCheckBox::toggled, this, &ChartDialog::refresh);
    // Setting the initial values triggered no refresh, so the first preview and the save button's
    // state come from this call, once all widgets exist.
    refresh();
}

// Typed text is normalised here: " a1:d6 " becomes "A1:D6", and a title of blanks becomes a null
// string. Fields without a widget keep the values of m_chart.
SheetChart ChartDialog::chart() const
{
    SheetChart c = m_chart;
    // checkedId() is -1 when no button is checked; the clamp then gives "bar" instead of reading
    // before the table.
    c.type = QString::fromLatin1(kTypes[std::max(0, m_types->checkedId())]);
    c.dataRange = m_range->text().trimmed().toUpper();
    c.hasHeaders = m_headers->isChecked();
    const QString title = m_title->text().trimmed();
    c.title = title.isEmpty() ? QString() : title;
    return c;
}

// An empty optional from the data source means the range could not be used: the error shows and
// saving is blocked, while the preview is drawn from empty data.
void ChartDialog::refresh()
{
    const SheetChart c = chart();
    const std::optional<ChartData> data = m_data(c.dataRange, c.hasHeaders);
    m_error->setVisible(!data);
    m_save->setEnabled(data.has_value());
    // The view gives up ownership of its former chart when a new one is set, so it is deleted
    // here, and only after the swap.
    QChart *old = m_preview->chart();
    m_preview->setChart(sheetChart(c.type, data.value_or(ChartData{}), ChartLook{true, m_dark}));
    delete old;
}

} // namespace sheets
