/*
 * Draws the statistics of one form as a scrolling column of cards. refresh() empties the column,
 * takes the form and its responses from the store, has formStats() compute the figures once, and
 * hands them to the card builders. A store change or a new form id rebuilds a visible view at once
 * and marks a hidden one stale, to be rebuilt when shown. The cards keep no link to the data, so a
 * full rebuild is how they are updated.
 */
#include "stats_view.h"

#include "forms_ui_common.h"
#include "suite/forms/model/form_responses.h"
#include "suite/forms/model/forms_store.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/icons.h"
#include "suite/frame/ui/widgets/layouts.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QBarSeries>
#include <QChart>
#include <QChartView>
#include <QGridLayout>
#include <QHorizontalBarSeries>
#include <QLabel>
#include <QScrollArea>
#include <QValueAxis>
#include <QVBoxLayout>
#include <cmath>

namespace forms {

namespace {

QFrame *card()
{
    auto *frame = new QFrame;
    frame->setProperty("role", "card");
    return frame;
}

// Builds a chart with a single bar set from label and count pairs, lying or upright. The chart
// owns the series and axes added to it, and the returned view owns the chart, so the caller only
// has to place the view.
QChartView *barChart(const QString &seriesName, const QList<QPair<QString, int>> &counts, QColor colour, bool horizontal, int height)
{
    auto *set = new QBarSet(seriesName);
    QStringList categories;
    // Starts at 1 rather than 0 so that the value axis still has a length when no option was
    // chosen.
    int top = 1;
    // Horizontal bars are laid out bottom-up; the first option belongs at the top.
    QList<QPair<QString, int>> ordered = counts;
    if (horizontal)
        std::reverse(ordered.begin(), ordered.end());
    // Bars and categories are matched by position, so both are filled in the same loop.
    for (const auto &[label, n] : ordered) {
        *set << n;
        categories.append(label);
        top = std::max(top, n);
    }
    QColor fill = colour;
    fill.setAlphaF(0.7);
    set->setColor(fill);
    set->setBorderColor(colour);
    auto *chart = new QChart;
    chart->legend()->hide();
    chart->setBackgroundVisible(false);
    chart->setMargins(QMargins(0, 0, 0, 0));
    auto *axisCategories = new QBarCategoryAxis;
    axisCategories->append(categories);
    axisCategories->setLabelsColor(frame::theme::text());
    axisCategories->setGridLineVisible(false);
    axisCategories->setTruncateLabels(false);
    auto *axisValues = new QValueAxis;
    axisValues->setRange(0, top);
    axisValues->setLabelFormat(QStringLiteral("%d"));
    // Up to a count of 5 there is one tick per whole number: a top of 3 gives 4 ticks, at 0, 1, 2
    // and 3. Above that the number of ticks stays at 6.
    axisValues->setTickCount(std::min(top, 5) + 1);
    axisValues->setLabelsColor(frame::theme::mutedText());
    axisValues->setGridLineColor(frame::theme::border());
    QAbstractBarSeries *series = horizontal ? static_cast<QAbstractBarSeries *>(new QHorizontalBarSeries)
                                            : static_cast<QAbstractBarSeries *>(new QBarSeries);
    series->setName(seriesName);
    series->append(set);
    series->setBarWidth(0.6);
    // The series and both axes must belong to the chart before attachAxis() can link them; without
    // that link the bars would not follow the range and categories set above.
    chart->addSeries(series);
    chart->addAxis(axisCategories, horizontal ? Qt::AlignLeft : Qt::AlignBottom);
    chart->addAxis(axisValues, horizontal ? Qt::AlignBottom : Qt::AlignLeft);
    series->attachAxis(axisCategories);
    series->attachAxis(axisValues);
    QFont small = axisCategories->labelsFont();
    small.setPixelSize(11);
    axisCategories->setLabelsFont(small);
    axisValues->setLabelsFont(small);
    if (!horizontal)
        axisValues->setTickCount(3);
    auto *view = new QChartView(chart);
    view->setRenderHint(QPainter::Antialiasing);
    view->setFixedHeight(height);
    view->setStyleSheet(QStringLiteral("background: transparent;"));
    return view;
}

// The French locale writes a decimal comma: 12.34 becomes "12,3".
QString oneDecimal(double v) { return QLocale(QLocale::French).toString(v, 'f', 1); }

} // namespace

// Sets up only the scroll area and the empty m_body layout; the cards come with the first
// refresh().
StatsView::StatsView(FormsStore &store, const frame::Translator &tr, QWidget *parent) : QWidget(parent), m_store(store), m_tr(tr)
{
    setObjectName(QStringLiteral("statsView"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *inner = new QWidget;
    m_body = new QVBoxLayout(inner);
    m_body->setContentsMargins(28, 24, 28, 32);
    m_body->setSpacing(16);
    scroll->setWidget(inner);
    layout->addWidget(scroll);
    connect(&store, &frame::PersistedStoreBase::changed, this, [this] {
        m_stale = true;
        if (isVisible())
            refresh();
    });
}

void StatsView::setFormId(const QString &formId)
{
    m_formId = formId;
    m_stale = true;
    if (isVisible())
        refresh();
}

void StatsView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_stale)
        refresh();
}

// Returns a row of equally wide cards, each with a tinted icon badge, a name and a figure.
QWidget *StatsView::summaryCards(const FormStats &stats)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    const QList<std::tuple<QString, QString, QString, const char *>> cards = {
        {text(m_tr, u"responses"), QString::number(stats.responses), QStringLiteral("users"), "fuchsia-500"},
        {text(m_tr, u"fields"), QString::number(stats.questions), QStringLiteral("list"), "violet-500"},
        {text(m_tr, u"averageCompletion"), QStringLiteral("%1%").arg(stats.completionPercent), QStringLiteral("chart-bar"), "emerald-500"},
    };
    for (const auto &[name, value, iconName, colour] : cards) {
        QFrame *c = card();
        auto *l = new QHBoxLayout(c);
        l->setContentsMargins(18, 16, 18, 16);
        auto *badge = new QLabel;
        badge->setPixmap(frame::icons::pixmap(iconName, 22, frame::theme::step(colour)));
        badge->setFixedSize(44, 44);
        badge->setAlignment(Qt::AlignCenter);
        QColor tint = frame::theme::step(colour);
        // 36 of 255 makes the badge background a faint wash of the icon's own colour.
        tint.setAlpha(36);
        badge->setStyleSheet(QStringLiteral("background: rgba(%1,%2,%3,%4); border-radius: 12px;").arg(tint.red()).arg(tint.green()).arg(tint.blue()).arg(tint.alpha()));
        l->addWidget(badge);
        auto *texts = new QVBoxLayout;
        texts->addWidget(mutedLabel(name));
        auto *number = headingLabel(value, 24);
        // The object name is built from the translated label, so it changes with the language.
        number->setObjectName(QStringLiteral("stat_") + name);
        texts->addWidget(number);
        l->addLayout(texts, 1);
        layout->addWidget(c, 1);
    }
    return row;
}

// Shows the average score, pass rate and highest possible score, with the ranking below in the
// order of quiz.leaders; nothing is sorted here. refresh() calls it only when at least one
// response has been scored.
QWidget *StatsView::quizCard(const Form &, const FormStats &stats)
{
    const QuizStats &quiz = stats.quiz;
    QFrame *c = card();
    auto *l = new QVBoxLayout(c);
    l->setContentsMargins(20, 18, 20, 18);
    l->addWidget(headingLabel(text(m_tr, u"quizStats"), 16));
    auto *figures = new QHBoxLayout;
    // passRate is a fraction, so 0.667 is shown as 67%.
    for (const auto &[name, value] : QList<QPair<QString, QString>>{{text(m_tr, u"averageScore"), oneDecimal(quiz.meanScore)},
                                                                    {text(m_tr, u"passRate"), QStringLiteral("%1%").arg(std::lround(quiz.passRate * 100))},
                                                                    {text(m_tr, u"maxScore"), QString::number(quiz.maxPossible)}}) {
        auto *box = new QVBoxLayout;
        box->addWidget(mutedLabel(name));
        box->addWidget(headingLabel(value, 22));
        figures->addLayout(box, 1);
    }
    l->addLayout(figures);
    l->addWidget(headingLabel(text(m_tr, u"ranking"), 14));
    const double topMax = quiz.leaders.isEmpty() ? 0 : quiz.leaders.first().maxScore.value_or(0);
    for (int i = 0; i < quiz.leaders.size(); ++i) {
        const FormResponse &r = quiz.leaders[i];
        auto *row = new QHBoxLayout;
        const QStringList medals{QStringLiteral("🏆"), QStringLiteral("🥈"), QStringLiteral("🥉")};
        row->addWidget(new QLabel(i < 3 ? medals[i] : QStringLiteral("%1.").arg(i + 1)));
        // A respondent without an email is named by rank, so the number can change when the
        // ranking does.
        row->addWidget(new QLabel(r.respondentEmail.value_or(text(m_tr, u"anonymousNumber", {{QStringLiteral("n"), i + 1}}))), 1);
        // The score is read without a test: an entry in the leaders must have one.
        row->addWidget(new QLabel(QStringLiteral("%1/%2").arg(*r.score).arg(r.maxScore.value_or(0))));
        // A missing or zero maximum shows 0% instead of dividing by zero.
        row->addWidget(mutedLabel(QStringLiteral("%1%").arg(topMax > 0 ? std::lround(*r.score / topMax * 100) : 0)));
        l->addLayout(row);
    }
    return c;
}

// Builds the card of one question: its label, how many answered, and then a chart or a line of
// text chosen by the field type. Types without a branch of their own end in the free-text line.
QWidget *StatsView::questionCard(const FormField &field, const QuestionStats &q, int responses)
{
    QFrame *c = card();
    c->setObjectName(QStringLiteral("statCard_") + field.id);
    auto *l = new QVBoxLayout(c);
    l->setContentsMargins(20, 18, 20, 18);
    l->setSpacing(8);
    l->addWidget(headingLabel(field.label, 15));
    // 100.0 keeps the division from being cut to whole numbers: 3 answers out of 8 give 37.5,
    // rounded to 38. With no responses the share is 0.
    const int percent = responses > 0 ? int(std::lround(100.0 * q.answered / responses)) : 0;
    l->addWidget(mutedLabel(text(m_tr, u"answeredLine", {{QStringLiteral("n"), q.answered}, {QStringLiteral("m"), responses}, {QStringLiteral("p"), percent}})));
    const QColor pink(217, 70, 239), purple(168, 85, 247), amber(245, 158, 11);
    if (field.type == QLatin1String("radio") || field.type == QLatin1String("select") || field.type == QLatin1String("checkbox")) {
        // Allows 34 pixels per option within 110 to 220: 2 options get 110, 5 get 170, and 10 get
        // 220 rather than 340.
        const int height = std::min(std::max(110, 34 * int(q.optionCounts.size())), 220);
        // Checkbox counts are labelled as selections, since one response can tick several options
        // and the bars may add up to more than the responses.
        const bool boxes = field.type == QLatin1String("checkbox");
        l->addWidget(barChart(boxes ? text(m_tr, u"selections") : text(m_tr, u"responses"), q.optionCounts, boxes ? purple : pink, true, height));
    } else if (field.type == QLatin1String("rating")) {
        auto *mean = new QLabel(QStringLiteral("<span style='font-size:30px;font-weight:700'>%1</span> <span>/ %2</span>")
                                    .arg(q.mean ? oneDecimal(*q.mean) : QStringLiteral("—"))
                                    .arg(field.stars()));
        l->addWidget(mean);
        QList<QPair<QString, int>> stars;
        // Index 0 holds the count for one star, hence the + 1 in the label.
        for (int i = 0; i < q.starCounts.size(); ++i)
            stars.append({QStringLiteral("★ %1").arg(i + 1), q.starCounts[i]});
        l->addWidget(barChart(text(m_tr, u"responses"), stars, amber, false, 130));
    } else if (field.type == QLatin1String("number") && q.mean) {
        l->addWidget(new QLabel(text(m_tr, u"numberSummary", {{QStringLiteral("mean"), oneDecimal(*q.mean)}, {QStringLiteral("min"), *q.min}, {QStringLiteral("max"), *q.max}})));
    } else {
        l->addWidget(mutedLabel(text(m_tr, u"freeTextAnswers")));
    }
    l->addStretch(1);
    return c;
}

// The old cards are removed before the form is looked up, so a form that no longer exists leaves
// an empty view, not outdated figures.
void StatsView::refresh()
{
    m_stale = false;
    frame::clearLayout(m_body);
    const Form *form = m_store.form(m_formId);
    if (!form)
        return;
    const QList<FormResponse> responses = m_store.state().responsesOf(m_formId);
    // Inside this lambda the parameter text hides the text() function, so the strings are
    // translated by the caller.
    const auto centred = [this](const QString &title, const QString &text) {
        m_body->addStretch(1);
        auto *t = headingLabel(title, 18);
        t->setAlignment(Qt::AlignCenter);
        auto *d = mutedLabel(text);
        d->setAlignment(Qt::AlignCenter);
        m_body->addWidget(t);
        m_body->addWidget(d);
        m_body->addStretch(2);
    };
    // Tested before the question count, so a form with neither responses nor questions shows the
    // message about missing data.
    if (responses.isEmpty())
        return centred(text(m_tr, u"noData"), text(m_tr, u"statsAppearHere"));
    if (form->questionCount() == 0)
        return centred(text(m_tr, u"noFieldsToAnalyse"), text(m_tr, u"noFieldsToAnalyseHint"));
    const FormStats stats = formStats(*form, responses);
    m_body->addWidget(summaryCards(stats));
    if (form->quizMode && stats.quiz.scored > 0)
        m_body->addWidget(quizCard(*form, stats));
    auto *grid = new QGridLayout;
    grid->setSpacing(16);
    int i = 0;
    // Fills two columns row by row: the third question, i = 2, goes to row 1, column 0.
    for (const QuestionStats &q : stats.perQuestion) {
        // The pointer is dereferenced below, which relies on formStats() naming only fields of the
        // form it was given.
        const FormField *field = form->field(q.fieldId);
        grid->addWidget(questionCard(*field, q, stats.responses), i / 2, i % 2);
        ++i;
    }
    m_body->addLayout(grid);
    m_body->addStretch(1);
}

} // namespace forms
