/*
 * Shows one form to a respondent as a sequence of screens held in a scroll area, and hands the
 * collected answers to the store. Each change of screen goes through showScreen(), which builds a
 * new widget tree and replaces the old one, so the state that must survive lives in members: the
 * answers, the email, the page index and the last response. Inputs report through answerChanged(),
 * which updates the answers and then recomputes which blocks are visible and how far the progress
 * bar is. Moving forward or submitting first runs check() on the current page. Look, background
 * image and page split are taken once in the constructor, while the rest of the form is looked up
 * in the store by id whenever it is needed.
 */
#include "form_filler.h"

#include "forms_ui_common.h"
#include "suite/forms/model/form_filling.h"
#include "suite/forms/model/forms_store.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/layouts.h"

#include <QCheckBox>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace forms {

namespace {

// Compared as text with the theme's background colour, so only this exact lower-case spelling
// counts as the default.
const QString kDefaultBackground = QStringLiteral("#f8fafc");

// Returns a null image for anything that is not an image data URL, and callers test isNull() to
// fall back. What follows the first comma is decoded as base64 whatever the header says: in
// "data:image/png;base64,AAAA" the comma is at index 21 and decoding starts at 22.
QImage imageOfDataUrl(const QString &url)
{
    const qsizetype comma = url.indexOf(QLatin1Char(','));
    // Without the comma test, mid(0) would feed the whole string to the decoder.
    if (!url.startsWith(QLatin1String("data:image/")) || comma < 0)
        return {};
    return QImage::fromData(QByteArray::fromBase64(url.mid(comma + 1).toLatin1()));
}

// Collects the six-digit hex colours in the order they appear; angles, stops and other colour
// notations are ignored. "linear-gradient(135deg, #ff0000 0%, #0000ff 100%)" gives red and blue,
// while "#abc" gives nothing.
QList<QColor> gradientColours(const QString &css)
{
    QList<QColor> colours;
    static const QRegularExpression hex(QStringLiteral("#[0-9a-fA-F]{6}"));
    for (auto it = hex.globalMatch(css); it.hasNext();)
        colours.append(QColor::fromString(it.next().captured()));
    return colours;
}

} // namespace

// When the store has no such form, the look keeps its defaults, m_pages stays empty and
// showScreen() puts up the "not found" card.
FormFiller::FormFiller(FormsStore &store, const frame::Translator &tr, const QString &formId, bool pagedBySections, QWidget *parent)
    : QWidget(parent), m_store(store), m_tr(tr), m_formId(formId), m_paged(pagedBySections)
{
    setObjectName(QStringLiteral("formFiller"));
    setAttribute(Qt::WA_StyledBackground, false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_progress = new QProgressBar;
    m_progress->setObjectName(QStringLiteral("fillProgress"));
    m_progress->setTextVisible(false);
    m_progress->setFixedHeight(4);
    // Thousandths rather than percent, so the thin bar moves in fine steps; refreshVisibility()
    // scales its values to this range.
    m_progress->setRange(0, 1000);
    layout->addWidget(m_progress);
    m_scroll = new QScrollArea;
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // The scroll area and the page inside it must stay transparent, or they would cover the
    // background that paintEvent() draws on this widget.
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; } QScrollArea > QWidget > QWidget { background: transparent; }"));
    layout->addWidget(m_scroll, 1);

    if (const Form *f = form()) {
        const FormTheme &t = f->theme;
        m_look.primary = hexColor(t.primaryColor);
        // The paged filler takes only the primary colour from these settings; text scale, button
        // radius and background image keep their defaults.
        if (!m_paged) {
            m_look.textScale = t.fontSize == QLatin1String("small") ? 0.875 : t.fontSize == QLatin1String("large") ? 1.125 : 1.0;
            // 999 stands for "as round as possible"; actionButton() caps it before use.
            m_look.buttonRadius = t.buttonStyle == QLatin1String("square") ? 0 : t.buttonStyle == QLatin1String("pill") ? 999 : 12;
            if (t.backgroundType == QLatin1String("image") && t.backgroundImage)
                m_backgroundImage = imageOfDataUrl(*t.backgroundImage);
        }
        m_progress->setStyleSheet(QStringLiteral("QProgressBar { border: none; background: transparent; } QProgressBar::chunk { background: %1; }")
                                      .arg(m_look.primary.name()));
        // Unpaged, the whole form is one page, so the page code below serves both modes.
        m_pages = m_paged ? formPages(f->fields) : QList<QList<FormField>>{f->fields};
        // A form that yields no pages still gets an empty one, which keeps m_page 0 a valid index
        // and pageCount() at least 1.
        if (m_pages.isEmpty())
            m_pages.append(QList<FormField>());
    }
    // The cover belongs to the unpaged filler only; restart() makes the same choice.
    showScreen(!m_paged && form() && form()->theme.coverPage ? QStringLiteral("cover") : QStringLiteral("form"));
}

// Null when the store finds no form with this id. The build functions dereference the result
// without a test because showScreen() calls them only after checking it.
const Form *FormFiller::form() const { return m_store.form(m_formId); }

// Empty when the field has no message label on the current screen or its label is hidden.
// isHidden() reflects the label's own state, so this also works while the window itself is not
// shown.
QString FormFiller::messageOf(const QString &fieldId) const
{
    const QLabel *label = m_messages.value(fieldId);
    return label && !label->isHidden() ? label->text() : QString();
}

// Picks the background in order: gradient, image, default colour, the form's own colour. isDark()
// is read at each paint, whereas the card's colours are fixed when showScreen() builds it.
void FormFiller::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const Form *f = form();
    const FormTheme theme = f ? f->theme : FormTheme();
    const QList<QColor> gradient = gradientColours(theme.backgroundGradient);
    // With fewer than two recognised colours there is nothing to blend, and the next cases decide.
    if (!m_paged && theme.backgroundType == QLatin1String("gradient") && gradient.size() >= 2) {
        QLinearGradient g(rect().topLeft(), rect().bottomRight());
        // Only the first and last colours are used, running from the top left to the bottom right
        // corner.
        g.setColorAt(0, gradient.first());
        g.setColorAt(1, gradient.last());
        p.fillRect(rect(), g);
    } else if (!m_backgroundImage.isNull()) {
        // Fills the widget without distortion and crops the overflow equally on both sides. A 100
        // x 100 image in an 800 x 600 widget becomes 800 x 800 and is drawn from y = (600 - 800) /
        // 2 = -100.
        const QSize scaled = m_backgroundImage.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
        p.drawImage(QRect(QPoint((width() - scaled.width()) / 2, (height() - scaled.height()) / 2), scaled), m_backgroundImage);
    } else if (m_paged || theme.backgroundColor == kDefaultBackground) {
        // The default background follows the suite's palette; a chosen colour is the form's own.
        p.fillRect(rect(), frame::theme::isDark() ? frame::theme::background() : QColor(kDefaultBackground));
    } else {
        p.fillRect(rect(), hexColor(theme.backgroundColor, QColor(kDefaultBackground)));
    }
}

namespace {

// The style draws radio and check marks from the palette's window and base colours, which
// on a dark card leave them almost invisible.
void brightenChoiceMarks(QWidget *card)
{
    for (QAbstractButton *b : card->findChildren<QAbstractButton *>()) {
        // Push buttons are QAbstractButtons too and must keep their own colours.
        if (!qobject_cast<QRadioButton *>(b) && !qobject_cast<QCheckBox *>(b))
            continue;
        // Starts from the button's present palette so that the other roles stay as they are.
        QPalette palette = b->palette();
        palette.setColor(QPalette::Window, QColor(0x94, 0xa3, 0xb8));
        palette.setColor(QPalette::Base, QColor(0x0f, 0x17, 0x2a));
        b->setPalette(palette);
    }
}

} // namespace

// Replaces the current screen with a newly built one. A name other than "cover", "thanks" or
// "result" builds the question page for m_page. Callers set m_page, m_answers and m_lastResponse
// beforehand, since the builders read them.
void FormFiller::showScreen(const QString &screen)
{
    m_screen = screen;
    // Both maps point into the page about to be deleted, so they are emptied first; buildForm()
    // and fieldBlockFor() fill them again for the new page.
    m_blocks.clear();
    m_messages.clear();
    auto *page = new QWidget;
    auto *outer = new QHBoxLayout(page);
    outer->setContentsMargins(24, 32, 24, 48);
    auto *card = new QFrame;
    card->setObjectName(QStringLiteral("fillerCard"));
    const Form *f = form();
    const int width = f && f->theme.layout == QLatin1String("full") ? 768 : 576;
    card->setMaximumWidth(width);
    card->setMinimumWidth(std::min(width, 420));
    // Maximum keeps the card from growing taller than its content on a high window.
    card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    const bool dark = frame::theme::isDark();
    card->setStyleSheet(QStringLiteral("#fillerCard { background: %1; border: 1px solid %2; border-radius: 18px; }"
                                       "#fillerCard QLabel { background: transparent; }"
                                       "#fillerCard QLineEdit, #fillerCard QPlainTextEdit, #fillerCard QComboBox { padding: 8px 10px; border-radius: 10px; }")
                            .arg((dark ? frame::theme::surface() : QColor(Qt::white)).name(), frame::theme::border().name()));
    auto *shadow = new QGraphicsDropShadowEffect(card);
    shadow->setBlurRadius(40);
    shadow->setOffset(0, 8);
    shadow->setColor(QColor(15, 23, 42, dark ? 120 : 30));
    card->setGraphicsEffect(shadow);
    QFont font = card->font();
    // Rounded to whole pixels: the large scale gives 15 x 1.125 = 16.875, so 17, and the small one
    // 13.125, so 13.
    font.setPixelSize(int(std::lround(15 * m_look.textScale)));
    card->setFont(font);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(36, 32, 36, 32);
    column->setSpacing(18);
    // The stretches on both sides share the width left over once the card has reached its maximum,
    // which centres it.
    outer->addStretch(1);
    outer->addWidget(card, 100, Qt::AlignTop); // as wide as its maximum allows
    outer->addStretch(1);
    if (!f) {
        column->addWidget(headingLabel(text(m_tr, u"formNotFound")));
    } else if (screen == QLatin1String("cover"))
        buildCover(column);
    else if (screen == QLatin1String("thanks"))
        buildThanks(column);
    else if (screen == QLatin1String("result"))
        buildResult(column);
    else
        buildForm(column);
    // Has to follow the builders, because it works on the buttons already present in the card.
    if (dark)
        brightenChoiceMarks(card);
    // The scroll area takes ownership of the page and deletes the previous one. That also clears
    // m_emailMessage, a QPointer, when the new screen has no email field.
    m_scroll->setWidget(page);
    m_scroll->verticalScrollBar()->setValue(0);
    // New blocks start out shown, so conditional fields are hidden here. On the other screens
    // there are no blocks, and the call hides the progress bar.
    refreshVisibility();
}

// The cap of 22 turns the pill radius of 999 into 22, while 0 and 12 pass unchanged.
QPushButton *FormFiller::actionButton(const QString &text, const QString &objectName)
{
    QPushButton *b = filledButton(text, m_look.primary, std::min(m_look.buttonRadius, 22));
    b->setObjectName(objectName);
    return b;
}

void FormFiller::buildCover(QVBoxLayout *column)
{
    const Form &f = *form();
    auto *banner = new QLabel;
    banner->setFixedHeight(160);
    const QImage header = f.theme.headerImage ? imageOfDataUrl(*f.theme.headerImage) : QImage();
    if (!header.isNull()) {
        banner->setPixmap(QPixmap::fromImage(header.scaled(QSize(504, 160), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation)));
        banner->setScaledContents(true);
    } else {
        // A pale wash of the primary colour, 36 of 255 or about 14 % opaque. The colour is written
        // out as rgba because name() would drop the alpha.
        QColor tint = m_look.primary;
        tint.setAlpha(36);
        banner->setStyleSheet(QStringLiteral("background: rgba(%1,%2,%3,%4); border-radius: 14px;")
                                  .arg(tint.red()).arg(tint.green()).arg(tint.blue()).arg(tint.alpha()));
    }
    column->addWidget(banner);
    auto *title = headingLabel(f.title, 26);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    if (f.theme.coverSubtitle) {
        auto *subtitle = mutedLabel(*f.theme.coverSubtitle);
        subtitle->setAlignment(Qt::AlignCenter);
        column->addWidget(subtitle);
    }
    QPushButton *go = actionButton(text(m_tr, u"start"), QStringLiteral("startButton"));
    connect(go, &QPushButton::clicked, this, &FormFiller::start);
    column->addWidget(go, 0, Qt::AlignCenter);
}

// Builds the widgets for one field. A section returns early with heading and rule, so it has
// neither an input nor an entry in m_messages.
QWidget *FormFiller::fieldBlockFor(const FormField &field)
{
    auto *block = new QWidget;
    block->setObjectName(QStringLiteral("field_") + field.id);
    auto *layout = new QVBoxLayout(block);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    if (field.isSection()) {
        auto *heading = headingLabel(field.label, 19);
        layout->addSpacing(6);
        layout->addWidget(heading);
        if (field.description)
            layout->addWidget(mutedLabel(*field.description));
        auto *rule = new QFrame;
        rule->setFixedHeight(2);
        rule->setStyleSheet(QStringLiteral("background: %1; border: none;").arg(m_look.primary.name()));
        layout->addWidget(rule);
        return block;
    }
    // The label is rich text for the sake of the red asterisk, so the field's own text is escaped;
    // a label such as "a < b" then shows literally.
    auto *label = new QLabel(field.label.toHtmlEscaped()
                             + (field.required ? QStringLiteral(" <span style='color:#ef4444'>*</span>") : QString()));
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("font-weight: 600;"));
    layout->addWidget(label);
    if (field.description)
        layout->addWidget(mutedLabel(*field.description));
    // Copied because the callback outlives the field reference, which buildForm() takes from a
    // temporary list.
    const QString id = field.id;
    layout->addWidget(makeFieldInput(field, m_look, m_tr, [this, id](const Answer &a) { answerChanged(id, a); }));
    auto *message = new QLabel;
    message->setObjectName(QStringLiteral("message"));
    message->setStyleSheet(QStringLiteral("color: #ef4444; font-size: 13px;"));
    message->hide();
    layout->addWidget(message);
    // check() and answerChanged() find the label through this map, by field id.
    m_messages.insert(field.id, message);
    return block;
}

// Builds the page m_page. Title, description and email appear on the first page only when the form
// is paged.
void FormFiller::buildForm(QVBoxLayout *column)
{
    const Form &f = *form();
    const bool first = m_page == 0;
    if (!m_paged && f.theme.headerImage) {
        const QImage header = imageOfDataUrl(*f.theme.headerImage);
        if (!header.isNull()) {
            auto *banner = new QLabel;
            banner->setAccessibleName(text(m_tr, u"header"));
            banner->setPixmap(QPixmap::fromImage(header.scaled(QSize(504, 140), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation)));
            banner->setFixedHeight(140);
            banner->setScaledContents(true);
            column->addWidget(banner);
        }
    }
    if (first || !m_paged) {
        auto *accent = new QFrame;
        accent->setFixedSize(48, 5);
        accent->setStyleSheet(QStringLiteral("background: %1; border-radius: 2px;").arg(m_look.primary.name()));
        column->addWidget(accent);
        auto *title = headingLabel(f.title, 26);
        title->setObjectName(QStringLiteral("fillerTitle"));
        column->addWidget(title);
        if (!f.description.isEmpty())
            column->addWidget(mutedLabel(f.description));
    }
    if (m_paged && m_pages.size() > 1) {
        auto *row = new QHBoxLayout;
        auto *pageLabel = mutedLabel(text(m_tr, u"pageOf", {{QStringLiteral("n"), m_page + 1}, {QStringLiteral("m"), m_pages.size()}}));
        pageLabel->setObjectName(QStringLiteral("pageLabel"));
        row->addWidget(pageLabel);
        row->addStretch(1);
        for (int i = 0; i < m_pages.size(); ++i) {
            auto *dot = new QFrame;
            dot->setFixedSize(8, 8);
            dot->setStyleSheet(QStringLiteral("background: %1; border-radius: 4px;").arg(i == m_page ? m_look.primary.name() : QStringLiteral("#cbd5e1")));
            row->addWidget(dot);
        }
        column->addLayout(row);
    }
    // Must agree with the conditions under which next() and submit() ask check() to test the
    // email; otherwise a respondent could be stopped by a field that is not on the screen.
    if (f.settings.collectEmail && (first || !m_paged)) {
        auto *label = new QLabel(text(m_tr, u"emailAddress").toHtmlEscaped() + QStringLiteral(" <span style='color:#ef4444'>*</span>"));
        label->setStyleSheet(QStringLiteral("font-weight: 600;"));
        column->addWidget(label);
        // Filled from m_email, so the address is still there when the respondent comes back to the
        // first page.
        auto *email = new QLineEdit(m_email);
        email->setObjectName(QStringLiteral("respondentEmail"));
        email->setPlaceholderText(text(m_tr, u"emailPlaceholder"));
        column->addWidget(email);
        m_emailMessage = new QLabel(text(m_tr, u"emailRequired"));
        m_emailMessage->setStyleSheet(QStringLiteral("color: #ef4444; font-size: 13px;"));
        m_emailMessage->hide();
        column->addWidget(m_emailMessage);
        connect(email, &QLineEdit::textChanged, this, [this](const QString &t) {
            // Trimmed on every change, so an entry of spaces alone counts as empty in check().
            m_email = t.trimmed();
            if (m_emailMessage)
                m_emailMessage->hide();
        });
    }
    // value() gives an empty list for an index out of range. Each block is registered by id so
    // that refreshVisibility() can show or hide it; fields whose condition fails are built as
    // well.
    for (const FormField &field : m_pages.value(m_page)) {
        QWidget *block = fieldBlockFor(field);
        m_blocks.insert(field.id, block);
        column->addWidget(block);
    }
    // Tests the whole form, not this page, so an empty page among others does not claim that there
    // are no questions.
    if (f.fields.isEmpty())
        column->addWidget(mutedLabel(text(m_tr, u"noQuestions")));
    auto *buttons = new QHBoxLayout;
    if (m_paged && m_page > 0) {
        auto *back = new QPushButton(text(m_tr, u"previous"));
        back->setObjectName(QStringLiteral("previousButton"));
        connect(back, &QPushButton::clicked, this, &FormFiller::previous);
        buttons->addWidget(back);
    }
    buttons->addStretch(1);
    // With three pages, indexes 0 and 1 get "next" and index 2 gets "submit". An unpaged form has
    // one page and goes straight to "submit".
    const bool last = m_page >= m_pages.size() - 1;
    QPushButton *action = last ? actionButton(f.quizMode ? text(m_tr, u"finishQuiz") : text(m_tr, u"submit"), QStringLiteral("submitButton"))
                               : actionButton(text(m_tr, u"next"), QStringLiteral("nextButton"));
    connect(action, &QPushButton::clicked, this, last ? &FormFiller::submit : &FormFiller::next);
    buttons->addWidget(action);
    column->addSpacing(6);
    column->addLayout(buttons);
}

void FormFiller::buildThanks(QVBoxLayout *column)
{
    const Form &f = *form();
    auto *tick = new QLabel(QStringLiteral("✓"));
    tick->setAlignment(Qt::AlignCenter);
    tick->setFixedSize(72, 72);
    tick->setStyleSheet(QStringLiteral("background: #dcfce7; color: #16a34a; border-radius: 36px; font-size: 34px; font-weight: 700;"));
    column->addWidget(tick, 0, Qt::AlignCenter);
    auto *message = headingLabel(f.settings.confirmationMessage, 20);
    message->setObjectName(QStringLiteral("confirmation"));
    message->setAlignment(Qt::AlignCenter);
    column->addWidget(message);
    // The link leads to restart(), which empties the answers before a new round.
    if (f.settings.allowMultipleSubmissions) {
        auto *again = new QPushButton(text(m_tr, u"submitAnother"));
        again->setObjectName(QStringLiteral("againButton"));
        again->setProperty("role", "link");
        connect(again, &QPushButton::clicked, this, &FormFiller::restart);
        column->addWidget(again, 0, Qt::AlignCenter);
    }
}

// Reads m_lastResponse, which submit() assigns before it switches to this screen.
void FormFiller::buildResult(QVBoxLayout *column)
{
    const Form &f = *form();
    // A response without score or maximum counts as 0 of 0.
    const QuizScore score{m_lastResponse->score.value_or(0), m_lastResponse->maxScore.value_or(0)};
    const bool passed = quizPassed(score, f.passingScore);
    auto *badge = new QLabel(passed ? QStringLiteral("🏆") : QStringLiteral("✕"));
    badge->setAlignment(Qt::AlignCenter);
    badge->setFixedSize(80, 80);
    badge->setStyleSheet(passed ? QStringLiteral("background: #fef3c7; color: #d97706; border-radius: 40px; font-size: 38px;")
                                : QStringLiteral("background: #fee2e2; color: #dc2626; border-radius: 40px; font-size: 34px; font-weight: 700;"));
    column->addWidget(badge, 0, Qt::AlignCenter);
    auto *verdict = headingLabel(passed ? text(m_tr, u"passed") : text(m_tr, u"failed"), 24);
    verdict->setObjectName(QStringLiteral("verdict"));
    verdict->setAlignment(Qt::AlignCenter);
    column->addWidget(verdict);
    // Without any attainable points a "0 / 0" would say nothing, so the line is left out.
    if (score.maxScore > 0) {
        auto *points = headingLabel(QStringLiteral("%1 / %2").arg(score.score).arg(score.maxScore), 34);
        points->setObjectName(QStringLiteral("score"));
        points->setAlignment(Qt::AlignCenter);
        // Appended to the existing style sheet, because setting the colour alone would replace the
        // heading's font rules.
        points->setStyleSheet(points->styleSheet() + QStringLiteral("color: %1;").arg(m_look.primary.name()));
        column->addWidget(points);
    }
    auto *percent = mutedLabel(text(m_tr, u"correctPercent", {{QStringLiteral("n"), score.percent()}}));
    percent->setAlignment(Qt::AlignCenter);
    column->addWidget(percent);
    auto *bar = new QProgressBar;
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setTextVisible(false);
    bar->setFixedHeight(10);
    bar->setStyleSheet(QStringLiteral("QProgressBar { border: none; background: #e2e8f0; border-radius: 5px; } QProgressBar::chunk { background: %1; border-radius: 5px; }")
                           .arg(passed ? QStringLiteral("#22c55e") : QStringLiteral("#ef4444")));
    column->addWidget(bar);
    // The bar is first shown at 0 and then jumps to the result. Passing the bar as context cancels
    // the call if it is deleted within the 100 ms, for example by a quick retake; the percentage
    // is copied since score is local.
    QTimer::singleShot(100, bar, [bar, p = score.percent()] { bar->setValue(p); });
    if (f.passingScore)
        column->addWidget(mutedLabel(text(m_tr, u"passingScoreNeeded", {{QStringLiteral("n"), *f.passingScore}})));
    auto *message = mutedLabel(f.settings.confirmationMessage);
    message->setAlignment(Qt::AlignCenter);
    column->addWidget(message);
    if (f.settings.allowMultipleSubmissions) {
        auto *again = new QPushButton(text(m_tr, u"retakeQuiz"));
        again->setObjectName(QStringLiteral("againButton"));
        again->setProperty("role", "link");
        connect(again, &QPushButton::clicked, this, &FormFiller::restart);
        column->addWidget(again, 0, Qt::AlignCenter);
    }
}

// Hides the field's message at once without checking the new answer; the next check() shows it
// again if the answer is still missing. Visibility is recomputed because other fields may depend
// on this one.
void FormFiller::answerChanged(const QString &fieldId, const Answer &answer)
{
    m_answers.insert(fieldId, answer);
    if (QLabel *message = m_messages.value(fieldId))
        message->hide();
    refreshVisibility();
}

// Works on the blocks of the current screen only. Hiding a block leaves its answer in m_answers.
void FormFiller::refreshVisibility()
{
    const Form *f = form();
    int questions = 0, given = 0;
    for (auto it = m_blocks.begin(); it != m_blocks.end(); ++it) {
        // Blocks are matched to the form as it stands in the store now; one whose field is gone is
        // left as it is and not counted.
        const FormField *field = f ? f->field(it.key()) : nullptr;
        if (!field)
            continue;
        // The namespace is spelled out because QWidget::isVisible() would otherwise hide the free
        // function.
        const bool shown = forms::isVisible(*field, m_answers);
        it.value()->setVisible(shown);
        // Hidden questions and sections do not count, so the total can change while answers are
        // given.
        if (shown && !field->isSection()) {
            ++questions;
            given += m_answers.value(field->id).given() ? 1 : 0;
        }
    }
    const bool progress = f && f->theme.showProgressBar && m_screen == QLatin1String("form");
    // Unpaged, a bar without any visible question would have nothing to measure; paged, it
    // measures pages instead.
    m_progress->setVisible(progress && (m_paged || questions > 0));
    // Paged progress counts the pages left behind: the second of four gives 1000 x 1 / 4 = 250,
    // and the last gives 750. Unpaged, it is the share of visible questions answered: 2 of 3 gives
    // 2000 / 3 = 666. Multiplying first matters, as the integer division 2 / 3 would be 0.
    if (m_paged)
        m_progress->setValue(m_pages.isEmpty() ? 0 : int(1000.0 * m_page / m_pages.size()));
    else
        m_progress->setValue(questions > 0 ? 1000 * given / questions : 0);
}

// Tests answers and email in one go without stopping at the first failure, so the respondent sees
// the messages together.
bool FormFiller::check(const QList<FormField> &fields, bool withEmail)
{
    const QStringList missing = missingRequired(fields, m_answers);
    // An id without a label on this screen gets no message, but it still makes the check fail.
    for (const QString &id : missing)
        if (QLabel *message = m_messages.value(id)) {
            message->setText(text(m_tr, u"fieldRequired"));
            message->show();
        }
    bool emailMissing = false;
    if (withEmail && form()->settings.collectEmail && m_email.isEmpty()) {
        emailMissing = true;
        if (m_emailMessage)
            m_emailMessage->show();
    }
    return missing.isEmpty() && !emailMissing;
}

void FormFiller::start()
{
    showScreen(QStringLiteral("form"));
}

// Leaves the page only when its required answers are present. The email is tested on page 0, the
// one page that shows it.
void FormFiller::next()
{
    if (!check(m_pages.value(m_page), m_page == 0))
        return;
    // Clamped to the last page, so a call there just rebuilds it.
    m_page = std::min(m_page + 1, int(m_pages.size()) - 1);
    showScreen(QStringLiteral("form"));
}

// Going back needs no complete page, so nothing is checked.
void FormFiller::previous()
{
    m_page = std::max(0, m_page - 1);
    showScreen(QStringLiteral("form"));
}

// Checks only the current page: in the paged filler the earlier ones had to pass next() to get
// here. Likewise the email is tested only if this page shows it; on the last of three pages that
// part is skipped.
void FormFiller::submit()
{
    const Form *f = form();
    if (!f || !check(m_pages.value(m_page), !m_paged || m_page == 0))
        return;
    // Kept for buildResult(). The answers stay in place until restart() clears them.
    m_lastResponse = m_store.addResponse(m_formId, m_answers, m_email);
    showScreen(f->quizMode ? QStringLiteral("result") : QStringLiteral("thanks"));
}

// Everything is reset before showScreen(), since the new page takes its email text, visibility and
// page index from these members. m_lastResponse stays until the next submission replaces it.
void FormFiller::restart()
{
    m_answers.clear();
    m_email.clear();
    m_page = 0;
    const Form *f = form();
    showScreen(!m_paged && f && f->theme.coverPage ? QStringLiteral("cover") : QStringLiteral("form"));
}

} // namespace forms
