/*
 * Lays out and drives the window the speaker reads from during a show. The slides are held in
 * m_slides, and both previews keep bare pointers into that list, so it must stay unchanged once
 * the constructor has run. Buttons and keys go through navigate, which moves by goTo and then
 * emits slideChanged, while outside callers use goTo and cause no signal. A new index ends in
 * refresh, which updates the previews, labels and buttons and then calls refreshClock. The one
 * second timer and the clock's own controls change m_clock and call refreshClock alone.
 */
#include "presenter_view.h"

#include "slide_painter.h"
#include "suite/frame/ui/widgets/icons.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace deck {

SlidePreview::SlidePreview(SlidePaintOptions options, QWidget *parent) : QWidget(parent), m_options(std::move(options))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumSize(160, 90);
}

// Keeps the pointer, not a copy, so the slide must stay at its address until another call replaces
// it. PresenterView meets this by pointing into its own m_slides.
void SlidePreview::setSlide(const DeckSlide *slide)
{
    m_slide = slide;
    update();
}

void SlidePreview::paintEvent(QPaintEvent *)
{
    if (!m_slide)
        return;
    QPainter p(this);
    // The slide is pulled in by 1 px on each side to make room for the outline: the rectangle
    // drawn last lies half a pixel outside the slide, so its 1 px pen covers just that margin.
    const QRectF frame = slideFrame(rect()).adjusted(1, 1, -1, -1);
    paintSlide(p, *m_slide, frame, m_options);
    p.setPen(QPen(QColor(0, 0, 0, 60), 1));
    // Without this the rectangle could be filled over the finished slide with a brush left in the
    // painter.
    p.setBrush(Qt::NoBrush);
    p.drawRect(frame.adjusted(-0.5, -0.5, 0.5, 0.5));
}

namespace {

// The role property is what the QLabel[role="heading"] rule of the window's style sheet matches.
// The label has no parent yet; the layout it is added to provides one.
QLabel *heading(const QString &text)
{
    auto *label = new QLabel(text);
    label->setProperty("role", QStringLiteral("heading"));
    return label;
}

} // namespace

// The order of steps matters: the colours come before buildTimer, which uses m_ink, and refresh
// comes last because it writes to widgets made all through this function.
PresenterView::PresenterView(QList<DeckSlide> slides, int start, TextSource text, bool dark, QWidget *parent)
    : QWidget(parent, Qt::Window), m_slides(std::move(slides)), m_index(0), m_text(std::move(text))
{
    setObjectName(QStringLiteral("deckPresenter"));
    setWindowTitle(m_text(u"presenterTitle"));
    // An empty show gets one blank slide, so that the clamp below has a valid range and refresh
    // can index the list without a test. With 5 slides a start of 9 becomes 4, and -1 becomes 0.
    if (m_slides.isEmpty())
        m_slides.append(DeckSlide{});
    m_index = std::clamp(start, 0, int(m_slides.size()) - 1);
    const QString ink = dark ? QStringLiteral("#f1f5f9") : QStringLiteral("#0f172a");
    m_ink = QColor(ink);
    const QString muted = dark ? QStringLiteral("#94a3b8") : QStringLiteral("#64748b");
    const QString card = dark ? QStringLiteral("#1e293b") : QStringLiteral("#ffffff");
    const QString line = dark ? QStringLiteral("#334155") : QStringLiteral("#e2e8f0");
    // One sheet styles the whole window: %1 is its background, %2 the text, %3 the muted text, %4
    // the card and button fill, %5 the borders. Object names such as presenterTime are selectors
    // here, so renaming one drops its style.
    setStyleSheet(QStringLiteral("#deckPresenter { background: %1; } QLabel { color: %2; }"
                                 "QLabel[role=\"heading\"] { color: %3; font-size: 12px; font-weight: 600; text-transform: uppercase; }"
                                 "QLabel#presenterTime { font-size: 40px; font-weight: 600; }"
                                 "QLabel#presenterNotes { font-size: 16px; }"
                                 "#presenterCard { background: %4; border: 1px solid %5; border-radius: 10px; }"
                                 "QCheckBox { color: %2; }"
                                 "QPushButton { color: %2; background: %4; border: 1px solid %5; border-radius: 6px; padding: 6px 12px; }"
                                 "QPushButton:hover { border-color: #f97316; }"
                                 "QPushButton:disabled { color: %3; }"
                                 "QPushButton:checked { background: #f97316; color: white; border-color: #f97316; }"
                                 "QScrollArea { background: transparent; border: none; }")
                      .arg(dark ? QStringLiteral("#0f172a") : QStringLiteral("#f1f5f9"), ink, muted, card, line));
    setAttribute(Qt::WA_StyledBackground);

    SlidePaintOptions full;
    full.shadows = false;
    full.placeholders = false;
    SlidePaintOptions light = full;
    light.light = true;
    m_current = new SlidePreview(light);
    m_current->setObjectName(QStringLiteral("presenterCurrent"));
    m_nextSlide = new SlidePreview(light);
    m_nextSlide->setObjectName(QStringLiteral("presenterNext"));
    // 16:9 rounded up, as 280 * 9 / 16 is 157.5. m_end gets the same minimum height, since it
    // takes this preview's place on the last slide.
    m_nextSlide->setMinimumSize(280, 158);

    m_notes = new QLabel;
    m_notes->setObjectName(QStringLiteral("presenterNotes"));
    m_notes->setWordWrap(true);
    m_notes->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_notes->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *notesScroll = new QScrollArea;
    notesScroll->setWidgetResizable(true);
    notesScroll->setWidget(m_notes);
    notesScroll->viewport()->setAutoFillBackground(false);
    m_notes->setAutoFillBackground(false);

    auto *left = new QVBoxLayout;
    left->setSpacing(10);
    left->addWidget(m_current, 3);
    left->addWidget(heading(m_text(u"presenterNotes")));
    left->addWidget(notesScroll, 1);

    m_position = new QLabel;
    m_position->setObjectName(QStringLiteral("presenterPosition"));
    m_position->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 600;"));
    auto *close = new QToolButton;
    close->setObjectName(QStringLiteral("presenterClose"));
    close->setIcon(frame::icons::icon(QStringLiteral("x"), QColor(ink)));
    close->setAutoRaise(true);
    close->setToolTip(m_text(u"showClose"));
    connect(close, &QToolButton::clicked, this, &QWidget::close);
    auto *top = new QHBoxLayout;
    top->addWidget(m_position);
    top->addStretch(1);
    top->addWidget(close);

    m_nextTitle = heading(QString());
    m_end = new QLabel(m_text(u"presenterEnd"));
    m_end->setObjectName(QStringLiteral("presenterEnd"));
    m_end->setAlignment(Qt::AlignCenter);
    m_end->setMinimumHeight(158);
    m_end->setStyleSheet(QStringLiteral("font-size: 16px; color: %1; border: 1px dashed %2; border-radius: 8px;").arg(muted, line));

    m_previous = new QPushButton(frame::icons::icon(QStringLiteral("chevron-left"), QColor(ink)), m_text(u"presenterPrevious"));
    m_previous->setObjectName(QStringLiteral("presenterPrevious"));
    connect(m_previous, &QPushButton::clicked, this, [this] { navigate(m_index - 1); });
    m_next = new QPushButton(m_text(u"presenterNext"));
    m_next->setObjectName(QStringLiteral("presenterNextButton"));
    m_next->setIcon(frame::icons::icon(QStringLiteral("chevron-right"), QColor(ink)));
    // Mirrors the button, so that the arrow stands to the right of its text.
    m_next->setLayoutDirection(Qt::RightToLeft);
    connect(m_next, &QPushButton::clicked, this, [this] { navigate(m_index + 1); });
    auto *navigation = new QHBoxLayout;
    navigation->addWidget(m_previous, 1);
    navigation->addWidget(m_next, 1);

    auto *right = new QVBoxLayout;
    right->setSpacing(12);
    right->addLayout(top);
    right->addWidget(buildTimer());
    right->addWidget(m_nextTitle);
    right->addWidget(m_nextSlide);
    right->addWidget(m_end);
    right->addStretch(1);
    right->addLayout(navigation);
    auto *rightColumn = new QWidget;
    rightColumn->setLayout(right);
    rightColumn->setFixedWidth(340);
    right->setContentsMargins(0, 0, 0, 0);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(24);
    layout->addLayout(left, 1);
    layout->addWidget(rightColumn);

    // The timer is started once and not stopped here, so tick is called during a pause too;
    // whether time runs is a matter for m_clock.
    m_ticks.setInterval(1000);
    connect(&m_ticks, &QTimer::timeout, this, [this] {
        m_clock.tick();
        refreshClock();
    });
    m_ticks.start();
    refresh();
}

// Creates m_time, m_presets and m_pause, which refreshClock writes to, so it has to run before the
// first refresh. The time and the pause button have no text until then.
QWidget *PresenterView::buildTimer()
{
    auto *block = new QWidget;
    block->setObjectName(QStringLiteral("presenterCard"));
    block->setAttribute(Qt::WA_StyledBackground);
    auto *column = new QVBoxLayout(block);
    column->setContentsMargins(14, 12, 14, 12);
    auto *title = new QHBoxLayout;
    title->addWidget(heading(m_text(u"presenterTimer")));
    title->addStretch(1);
    m_countdown = new QCheckBox(m_text(u"presenterCountdown"));
    m_countdown->setObjectName(QStringLiteral("presenterCountdown"));
    connect(m_countdown, &QCheckBox::toggled, this, [this](bool on) {
        m_clock.setCountdownShown(on);
        refreshClock();
    });
    title->addWidget(m_countdown);
    column->addLayout(title);
    m_time = new QLabel;
    m_time->setObjectName(QStringLiteral("presenterTime"));
    column->addWidget(m_time);

    m_presets = new QWidget;
    auto *presets = new QHBoxLayout(m_presets);
    presets->setContentsMargins(0, 0, 0, 0);
    presets->setSpacing(4);
    for (int minutes : PresenterClock::presetMinutes()) {
        auto *preset = new QPushButton(QString::number(minutes) + QLatin1Char(' ') + m_text(u"presenterMinutes"));
        preset->setObjectName(QStringLiteral("presenterPreset%1").arg(minutes));
        preset->setCheckable(true);
        // Exclusive among buttons of one parent, here m_presets, so picking one preset releases
        // the one before.
        preset->setAutoExclusive(true);
        // The constant is compared in seconds: a 10 minute preset would start checked if it were
        // 600. This leaves the clock alone, because the connection below listens to clicks.
        preset->setChecked(minutes * 60 == PresenterClock::kDefaultCountdown);
        connect(preset, &QPushButton::clicked, this, [this, minutes] {
            m_clock.setCountdownMinutes(minutes);
            refreshClock();
        });
        presets->addWidget(preset);
    }
    column->addWidget(m_presets);

    m_pause = new QPushButton;
    m_pause->setObjectName(QStringLiteral("presenterPause"));
    connect(m_pause, &QPushButton::clicked, this, [this] {
        m_clock.toggleRunning();
        refreshClock();
    });
    auto *reset = new QPushButton(frame::icons::icon(QStringLiteral("rotate-ccw"), m_ink),
                                  m_text(u"presenterReset"));
    reset->setObjectName(QStringLiteral("presenterReset"));
    connect(reset, &QPushButton::clicked, this, [this] {
        m_clock.reset();
        refreshClock();
    });
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_pause, 1);
    buttons->addWidget(reset, 1);
    column->addLayout(buttons);
    return block;
}

// Takes the last listed screen that is not the show's. Without a beside widget showScreen is null
// and even a single screen counts as another one, so the number of screens is tested as well.
void PresenterView::present(const QWidget *beside)
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    QScreen *showScreen = beside ? beside->screen() : nullptr;
    QScreen *other = nullptr;
    for (QScreen *screen : screens)
        if (screen != showScreen)
            other = screen;
    if (other && screens.size() > 1) {
        // Moves the window to the target screen first, since it is maximized on the screen where
        // it lies.
        setGeometry(other->availableGeometry());
        showMaximized();
    } else {
        resize(1280, 800);
        // For a show window at (100, 50) that is 800 wide, the top right corner is x = 899, so
        // this window goes to (915, 50).
        if (beside)
            move(beside->geometry().topRight() + QPoint(16, 0));
        show();
    }
    raise();
    activateWindow();
    // Focus goes to the window itself rather than to a button, so that the arrow keys and Space
    // arrive in keyPressEvent.
    setFocus();
}

void PresenterView::goTo(int index)
{
    index = std::clamp(index, 0, int(m_slides.size()) - 1);
    if (index == m_index)
        return;
    m_index = index;
    refresh();
}

// Emits only when goTo really moved: a step past the last slide is clamped back to the same index
// and nothing is sent. The signal follows the refresh, so a listener that reads index() gets the
// new slide.
void PresenterView::navigate(int index)
{
    const int before = m_index;
    goTo(index);
    if (m_index != before)
        Q_EMIT slideChanged(m_index);
}

void PresenterView::refresh()
{
    const DeckSlide &slide = m_slides[m_index];
    const bool last = m_index == m_slides.size() - 1;
    m_current->setSlide(&slide);
    // The last slide has no successor, so the preview is given null instead of an address past the
    // end of the list. The preview and m_end are shown in turn, never together.
    m_nextSlide->setSlide(last ? nullptr : &m_slides[m_index + 1]);
    m_nextSlide->setVisible(!last);
    m_end->setVisible(last);
    m_nextTitle->setText(last ? m_text(u"presenterLast") : m_text(u"presenterNextSlide"));
    m_position->setText(QString::number(m_index + 1) + QStringLiteral(" / ") + QString::number(m_slides.size()));
    // Trimming only decides whether there are notes: a text of blanks and line breaks shows the
    // placeholder, while real notes keep their own leading and trailing space.
    const QString notes = slide.notes.trimmed();
    m_notes->setText(notes.isEmpty() ? m_text(u"presenterNoNotes") : slide.notes);
    m_notes->setEnabled(!notes.isEmpty());
    m_previous->setEnabled(m_index > 0);
    m_next->setEnabled(!last);
    refreshClock();
}

// Only reads m_clock, so it may follow any tick or click. The pause button names the action, not
// the state: a running clock offers the pause, a stopped one the resume.
void PresenterView::refreshClock()
{
    m_time->setText(m_clock.text());
    m_presets->setVisible(m_clock.countdownShown());
    m_pause->setText(m_clock.running() ? m_text(u"presenterPause") : m_text(u"presenterResume"));
    m_pause->setIcon(frame::icons::icon(m_clock.running() ? QStringLiteral("pause") : QStringLiteral("play"),
                                        m_ink));
}

void PresenterView::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Right:
    case Qt::Key_Down:
    case Qt::Key_Space:
        // No bounds test is needed at either end, because goTo clamps the index.
        navigate(m_index + 1);
        return;
    case Qt::Key_Left:
    case Qt::Key_Up:
        navigate(m_index - 1);
        return;
    case Qt::Key_Escape:
        close();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

} // namespace deck
