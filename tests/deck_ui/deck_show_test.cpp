// The show and the speaker's view as the person meets them: opened from the editor,
// driven with keys and buttons, and the same slide painted alike by every painter.
#include "deck_page_fixture.h"
#include "support/ui_test.h"
#include "suite/common/canvas/placement.h"
#include "suite/deck/model/slide_commands_editor.h"
#include "suite/deck/ui/presenter_view.h"
#include "suite/deck/ui/slide_painter.h"
#include "suite/deck/ui/slide_show.h"
#include "suite/frame/ui/theme/theme.h"

#include <QBuffer>
#include <QCheckBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace deck;

namespace {

// Slides "1" to "n", each with a title reading its number; slide 2 has notes.
void fillDeck(deck::DeckPage *page, int count, const QString &transition = u"none"_s)
{
    DeckEditor &editor = *page->editor();
    // Brings the deck to the wanted length from the two slides it starts with: a count of 5 adds
    // three, a count of 1 deletes the last.
    while (editor.content().slides.size() < count)
        page->slides()->newSlide();
    while (editor.content().slides.size() > count)
        page->slides()->deleteSlide(int(editor.content().slides.size()) - 1);
    for (int i = 0; i < count; ++i) {
        // The transition and the title both go to the current slide, so it has to be chosen first
        // in each round.
        editor.setCurrentSlide(i);
        page->slides()->setTransition(transition);
        SlideElement title = makeTextElement();
        title.content = QString::number(i + 1);
        editor.addElement(title);
    }
    editor.setCurrentSlide(1);
    page->slides()->setNotes(u"Remercier l'équipe"_s);
    // Leaves the first slide current, which is where a show started next will open.
    editor.setCurrentSlide(0);
}

// Sends a move with no button held straight to the widget, without touching the real pointer.
// sendEvent returns once the event is handled, so callers can check the result on the next line.
void hover(QWidget *window, QPoint at)
{
    QMouseEvent event(QEvent::MouseMove, at, window->mapToGlobal(at), Qt::NoButton, Qt::NoButton, {});
    QApplication::sendEvent(window, &event);
}

// A label that cannot be found gives "<missing>", so the comparison fails with a readable value
// instead of reading through a null pointer.
QString labelText(const QWidget *window, const char *name)
{
    const auto *label = window->findChild<QLabel *>(QLatin1String(name));
    return label ? label->text() : u"<missing>"_s;
}

} // namespace

TEST_F(DeckPageTest, F5OnSlideThreeOpensTheShowThereAndEscapeLeavesTheEditorWhereTheShowStopped)
{
    deck::DeckPage *page = openNew();
    fillDeck(page, 5);
    page->editor()->setCurrentSlide(2);
    page->canvas()->setFocus();
    QTest::keyClick(page->canvas(), Qt::Key_F5);
    // QPointer turns null when the show is destroyed, which is how the check after Escape can tell
    // that it is gone and not merely hidden.
    QPointer<deck::SlideShow> show = page->slideShow();
    ASSERT_TRUE(show);
    EXPECT_TRUE(show->isVisible());
    EXPECT_EQ(show->state().index(), 2);

    QTest::keyClick(show, Qt::Key_Right);
    EXPECT_EQ(show->state().index(), 3);
    // The editor follows the show at each move and not just at its end, so leaving needs no
    // further jump.
    EXPECT_EQ(page->editor()->currentSlideIndex(), 3);
    QTest::keyClick(show, Qt::Key_Escape);
    // The closed show is destroyed while events drain, so this must come before the null check.
    drainEvents();
    EXPECT_FALSE(show);
    EXPECT_EQ(page->editor()->currentSlideIndex(), 3);

    // The header's and the ribbon's "Présenter" start it too, on the editor's slide.
    for (const char *name : {"deckPresent", "deckRibbonPresent"}) {
        auto *button = page->findChild<QToolButton *>(QLatin1String(name));
        ASSERT_TRUE(button) << name;
        EXPECT_TRUE(button->isEnabled());
        button->click();
        ASSERT_TRUE(page->slideShow()) << name;
        EXPECT_EQ(page->slideShow()->state().index(), 3);
        // Each round closes its show and drains events, so the next button starts a new show
        // instead of meeting the old one.
        page->slideShow()->close();
        drainEvents();
    }
}

TEST_F(DeckPageTest, ShowKeysClampBlackScreenHoldsAndControlsFollowTheMouse)
{
    deck::DeckPage *page = openNew();
    fillDeck(page, 3);
    page->startShow();
    deck::SlideShow *show = page->slideShow();
    ASSERT_TRUE(show);
    auto *controls = show->findChild<QWidget *>(u"showControls"_s);
    // The controls stay hidden until the mouse moves over the show. Until then their buttons also
    // report not visible, so the button checks come after the hover.
    EXPECT_FALSE(controls->isVisible());
    hover(show, QPoint(300, 300));
    EXPECT_TRUE(controls->isVisible());
    EXPECT_FALSE(show->findChild<QToolButton *>(u"showPrevious"_s)->isVisible()) << "no previous on the first slide";
    EXPECT_TRUE(show->findChild<QToolButton *>(u"showNext"_s)->isVisible());
    EXPECT_EQ(labelText(show, "showClock"), u"00:00"_s);

    QTest::keyClick(show, Qt::Key_Left);
    EXPECT_EQ(show->state().index(), 0) << "previous on the first does nothing";
    QTest::keyClick(show, Qt::Key_B);
    EXPECT_TRUE(show->state().black());
    // Three different forward keys are tried, as each could have its own path around the black
    // screen.
    for (Qt::Key key : {Qt::Key_Right, Qt::Key_Space, Qt::Key_Down})
        QTest::keyClick(show, key);
    EXPECT_EQ(show->state().index(), 0) << "nothing moves while black";
    const QImage black = show->grab().toImage();
    EXPECT_EQ(QColor(black.pixel(5, 5)), QColor(Qt::black));
    // The click only ends the black screen and does not advance. From index 0, B twice switches
    // black on and off, and Space then reaches index 1; had the click advanced, it would be 2.
    QTest::mouseClick(show, Qt::LeftButton, {}, QPoint(200, 200));
    EXPECT_FALSE(show->state().black()) << "a click resumes";
    QTest::keyClick(show, Qt::Key_B);
    QTest::keyClick(show, Qt::Key_B);
    QTest::keyClick(show, Qt::Key_Space);
    EXPECT_EQ(show->state().index(), 1);

    // A dot jumps there; next on the last does nothing and its button is gone.
    const QList<QToolButton *> dots = show->findChildren<QToolButton *>(u"showDot"_s);
    ASSERT_EQ(dots.size(), 3);
    // The dots come in slide order, so the third one jumps from index 1 to index 2, the last
    // slide.
    dots[2]->click();
    EXPECT_EQ(show->state().index(), 2);
    QTest::keyClick(show, Qt::Key_Right);
    EXPECT_EQ(show->state().index(), 2);
    EXPECT_FALSE(show->findChild<QToolButton *>(u"showNext"_s)->isVisible());

    QTest::keyClick(show, Qt::Key_L);
    EXPECT_TRUE(show->state().laser());
    // The system cursor is blanked because the show paints the laser dot itself at the mouse
    // position.
    EXPECT_EQ(show->cursor().shape(), Qt::BlankCursor);
    hover(show, QPoint(400, 300));
    const QImage laser = show->grab().toImage();
    // Reads the pixel under the mouse: strong red with little green means the dot was painted
    // there. A white pixel, with green at 255, would fail the second check. Widget and image
    // coordinates agree at a device pixel ratio of 1.
    const QColor dot(laser.pixel(400, 300));
    EXPECT_GT(dot.red(), 200);
    EXPECT_LT(dot.green(), 90);
}

TEST_F(DeckPageTest, NoneShowsAtOnceWhileCubeMovesAsAPush)
{
    deck::DeckPage *page = openNew();
    fillDeck(page, 3, u"none"_s);
    page->editor()->setCurrentSlide(1);
    // The transitions are now none, cube, none, so the next two moves test the cube on the
    // incoming side and then on the outgoing side.
    page->slides()->setTransition(u"cube"_s);
    page->editor()->setCurrentSlide(0);
    page->startShow();
    deck::SlideShow *show = page->slideShow();
    QTest::keyClick(show, Qt::Key_Right);
    EXPECT_EQ(show->state().index(), 1);
    // The first slide leaves at once; the second comes in as a push.
    EXPECT_TRUE(show->transitioning());
    // Waits for the first movement to end; otherwise the check after the next key could be met by
    // a transition still running from this one.
    QTRY_VERIFY(!show->transitioning());
    QTest::keyClick(show, Qt::Key_Right);
    EXPECT_TRUE(show->transitioning()) << "the cube slide leaves as a push";
    QTRY_VERIFY(!show->transitioning());
    page->slides()->setTransition(u"none"_s);
    show->close();
    drainEvents();

    page->startShow();
    show = page->slideShow();
    QTest::keyClick(show, Qt::Key_Right);
    EXPECT_FALSE(show->transitioning()) << "none to none shows at once";
}

TEST_F(DeckPageTest, TheShowDrawsTheNeighboursAheadAsTheyWillBeShown)
{
    deck::DeckPage *page = openNew();
    fillDeck(page, 4);
    DeckEditor &editor = *page->editor();
    editor.setCurrentSlide(2);
    // A chart makes the slide ahead more than a plain title, so a picture drawn ahead with other
    // settings would show in the comparison.
    editor.addElement(makeChartElement(500, 150));
    editor.setCurrentSlide(1);
    page->startShow();
    deck::SlideShow *show = page->slideShow();
    show->resize(960, 540);
    // Grabbing makes the show paint at its new size, and the neighbours are then drawn from the
    // event loop. That is why the next check polls instead of testing once.
    show->grab();
    QTRY_VERIFY(show->drawn(0) && show->drawn(2));
    // With index 1 on screen the neighbours are 0 and 2. Slide 3 is two steps away and gets its
    // picture after the move to 2.
    EXPECT_FALSE(show->drawn(3));
    QTest::keyClick(show, Qt::Key_Right);
    // fillDeck set the transition to none, so the grab right after the key holds the finished
    // slide and not a frame of a movement.
    const QImage shown = show->grab().toImage();
    SlidePaintOptions options;
    // The reference must be rendered with the settings the show uses: no shadows and no
    // placeholders. Other options here would count as differences.
    options.shadows = false;
    options.placeholders = false;
    EXPECT_LT(differingShare(shown, renderSlide(editor.content().slides[2], QSize(960, 540), 1, options), 8), 0.001);
    QTRY_VERIFY(show->drawn(3));
    // Pictures drawn for another window size are never shown.
    show->resize(640, 360);
    // Resizing drops the pictures at once, before any repaint. The grab that follows starts the
    // drawing at 640 by 360, now for the neighbours of index 2, which are 1 and 3.
    EXPECT_FALSE(show->drawn(1));
    show->grab();
    QTRY_VERIFY(show->drawn(1) && show->drawn(3));
}

TEST_F(DeckPageTest, PresenterViewFollowsAndMovesTheShowAndTheEditor)
{
    deck::DeckPage *page = openNew();
    fillDeck(page, 3);
    page->startShow();
    deck::SlideShow *show = page->slideShow();
    QTest::keyClick(show, Qt::Key_P);
    // Held in a QPointer so that the end of the test can see the view destroyed.
    QPointer<deck::PresenterView> presenter = page->presenter();
    ASSERT_TRUE(presenter);
    EXPECT_TRUE(presenter->isVisible());
    // The position shown counts from 1 while index() counts from 0, so index 2 reads "3 / 3".
    EXPECT_EQ(labelText(presenter, "presenterPosition"), u"1 / 3"_s);
    EXPECT_EQ(labelText(presenter, "presenterNotes"), u"Aucune note pour cette diapo"_s);
    EXPECT_EQ(labelText(presenter, "presenterTime"), u"00:00"_s);
    auto *previous = presenter->findChild<QPushButton *>(u"presenterPrevious"_s);
    // The button is named presenterNextButton; presenterNext is a separate widget, the one checked
    // further down as hidden on the last slide.
    auto *next = presenter->findChild<QPushButton *>(u"presenterNextButton"_s);
    EXPECT_FALSE(previous->isEnabled());

    // A move made in the speaker's view reaches the show and the editor. The arrow key sent to the
    // show then tests the opposite direction.
    next->click();
    EXPECT_EQ(show->state().index(), 1);
    EXPECT_EQ(page->editor()->currentSlideIndex(), 1);
    EXPECT_EQ(labelText(presenter, "presenterNotes"), u"Remercier l'équipe"_s);
    QTest::keyClick(show, Qt::Key_Right);
    EXPECT_EQ(presenter->index(), 2) << "the show moves the speaker's view";
    EXPECT_EQ(labelText(presenter, "presenterPosition"), u"3 / 3"_s);
    // On the last slide the button is disabled and the end label stands where the next slide would
    // be.
    EXPECT_FALSE(next->isEnabled());
    EXPECT_TRUE(presenter->findChild<QLabel *>(u"presenterEnd"_s)->isVisible());
    EXPECT_FALSE(presenter->findChild<QWidget *>(u"presenterNext"_s)->isVisible());
    QTest::keyClick(presenter, Qt::Key_Left);
    EXPECT_EQ(show->state().index(), 1);
    EXPECT_EQ(page->editor()->currentSlideIndex(), 1);

    // The countdown switch shows its presets, which set its length.
    auto *countdown = presenter->findChild<QCheckBox *>(u"presenterCountdown"_s);
    auto *ten = presenter->findChild<QPushButton *>(u"presenterPreset10"_s);
    EXPECT_FALSE(ten->isVisible());
    // Switching the countdown on replaces the elapsed time, 00:00, with the default length of 30
    // minutes and reveals the presets.
    countdown->click();
    EXPECT_EQ(labelText(presenter, "presenterTime"), u"30:00"_s);
    EXPECT_TRUE(ten->isVisible());
    EXPECT_EQ(ten->text(), u"10 min"_s);
    ten->click();
    EXPECT_EQ(labelText(presenter, "presenterTime"), u"10:00"_s);
    auto *pause = presenter->findChild<QPushButton *>(u"presenterPause"_s);
    EXPECT_EQ(pause->text(), u"Pause"_s);
    // The button names what the next click will do, so it reads "Reprendre" while the clock is
    // stopped.
    pause->click();
    EXPECT_EQ(pause->text(), u"Reprendre"_s);
    EXPECT_FALSE(presenter->clock().running());

    // Escape in the speaker's view closes that window alone, whereas Escape in the show ends the
    // show.
    QTest::keyClick(presenter, Qt::Key_Escape);
    drainEvents();
    EXPECT_FALSE(presenter);
    EXPECT_TRUE(page->slideShow()) << "the show goes on";
}

TEST_F(DeckPageTest, OneSlideDeckShowsNeitherPreviousNorNextAndTheLastSlideTexts)
{
    deck::DeckPage *page = openNew();
    fillDeck(page, 1);
    page->startShow();
    deck::SlideShow *show = page->slideShow();
    // The controls have to be on screen first: children of a hidden parent report not visible, and
    // the two button checks would then pass whatever the buttons' own state.
    hover(show, QPoint(300, 300));
    EXPECT_TRUE(show->findChild<QWidget *>(u"showControls"_s)->isVisible());
    EXPECT_FALSE(show->findChild<QToolButton *>(u"showPrevious"_s)->isVisible());
    EXPECT_FALSE(show->findChild<QToolButton *>(u"showNext"_s)->isVisible());
    page->openPresenter();
    const deck::PresenterView *presenter = page->presenter();
    EXPECT_EQ(presenter->findChildren<QLabel *>().size() > 0, true);
    QStringList texts;
    // isVisible, unlike isVisibleTo, needs the window itself to be shown, so these are the texts
    // the speaker really sees. The single slide is first and last at once, so the texts for the
    // end appear straight away.
    for (const QLabel *label : presenter->findChildren<QLabel *>())
        if (label->isVisible())
            texts << label->text();
    EXPECT_TRUE(texts.contains(u"Dernière diapo"_s)) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(u"Fin de la présentation"_s));
}

TEST(DeckPlacement, EveryPainterTurnsABoxAboutItsCentre)
{
    struct Case
    {
        QRectF box;
        double rotation;
        QPointF local;
        QPointF placed;
    };
    // local is measured from the box's top-left corner, and angles turn clockwise because y points
    // down. In the second case the centre is (60, 45), so the corner lies at (-50, -25) from it. A
    // quarter turn maps (x, y) to (-y, x), giving (25, -50), which lands on (85, -5). The centre
    // itself stays put at any angle, as the third case checks.
    const Case cases[] = {
        {QRectF(10, 20, 100, 50), 0, QPointF(0, 0), QPointF(10, 20)},
        {QRectF(10, 20, 100, 50), 90, QPointF(0, 0), QPointF(85, -5)},
        {QRectF(10, 20, 100, 50), 90, QPointF(50, 25), QPointF(60, 45)},
        {QRectF(10, 20, 100, 50), 180, QPointF(100, 50), QPointF(10, 20)},
        {QRectF(0, 0, 40, 40), -90, QPointF(40, 0), QPointF(0, 0)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rotation);
        // The same point is computed by the direct function and by the transform. Both are held to
        // the expected value, so hit points and painting cannot drift apart.
        const QPointF point = canvaskit::placedPoint(c.box, c.rotation, c.local);
        const QPointF mapped = canvaskit::placement(c.box, c.rotation).map(c.local);
        EXPECT_NEAR(point.x(), c.placed.x(), 1e-9);
        EXPECT_NEAR(point.y(), c.placed.y(), 1e-9);
        EXPECT_NEAR(mapped.x(), c.placed.x(), 1e-9);
        EXPECT_NEAR(mapped.y(), c.placed.y(), 1e-9);
    }
}

TEST_F(DeckPageTest, ThumbnailShowAndCanvasPaintTheSameSlide)
{
    deck::DeckPage *page = openNew();
    DeckEditor &editor = *page->editor();
    fillDeck(page, 1);
    QImage bands(QSize(320, 180), QImage::Format_RGB32);
    {
        // The inner block ends the painter before the image is saved, as a QPainter must be
        // finished with its device first.
        QPainter p(&bands);
        // Two bands of different colour make a picture painted upside down count as a difference,
        // which a plain fill would hide.
        p.fillRect(QRect(0, 0, 320, 90), QColor(0x1e3a8a));
        p.fillRect(QRect(0, 90, 320, 90), QColor(0x065f46));
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // A buffer has no file name to take the format from, so it is given here, and the buffer must
    // already be open for writing.
    bands.save(&buffer, "PNG");
    SlideElement picture = makeImageElement(deck::imageDataUrl(png));
    // The size keeps the picture's proportions: 280 * 180 / 320 is 157.5, rounded to 158.
    picture.x = 620, picture.y = 300, picture.width = 280, picture.height = 158, picture.rotation = -12;
    editor.addElement(picture);
    SlideElement turned = makeShapeElement(u"rect"_s, u"#ef4444"_s);
    turned.x = 380, turned.y = 120, turned.width = 220, turned.height = 90, turned.rotation = 35;
    editor.addElement(turned);
    editor.addElement(makeTableElement(3, 3, 60, 300));
    SlideElement text = makeTextElement();
    text.x = 560, text.y = 40, text.width = 340, text.height = 60, text.rotation = 10;
    text.content = u"Chiffre d'affaires"_s, text.fontSize = 32, text.bold = true;
    editor.addElement(text);
    // Nothing may stay selected, so that no selection marks can enter the canvas picture.
    editor.setSelection({});
    QApplication::processEvents();

    const QImage canvas = page->canvas()->slidePicture(QSize(960, 540));
    const QImage thumbnail = deck::renderThumbnail(editor.currentSlide(), QSize(960, 540));
    page->startShow();
    deck::SlideShow *show = page->slideShow();
    show->resize(960, 540);
    QApplication::processEvents();
    const QImage shown = show->grab().toImage();
    // The images are compared at the same size and read at the same coordinates, so a grab of
    // another size has to stop the test here.
    ASSERT_EQ(shown.size(), QSize(960, 540));
    // A small share may differ, which leaves room for smoothed edges but not for an element that
    // is misplaced.
    EXPECT_LT(differingShare(canvas, thumbnail), 0.01);
    EXPECT_LT(differingShare(canvas, shown), 0.01);
    // The turned rectangle's centre and a corner it turned into are red on all three.
    const QPoint centre = turned.box().center().toPoint();
    // The box spans x 380 to 600 and y 120 to 210, with its centre at (490, 165). The local point
    // (12, 12) turned by 35 degrees lands near (429, 82), above the unturned box, so it is red
    // only where the turn was applied. Staying 12 inside both edges avoids their smoothed pixels.
    const QPoint corner = canvaskit::placedPoint(turned.box(), turned.rotation, QPointF(12, 12)).toPoint();
    for (const QImage *image : {&canvas, &thumbnail, &shown}) {
        EXPECT_EQ(QColor(image->pixel(centre)), QColor(0xef4444));
        EXPECT_EQ(QColor(image->pixel(corner)), QColor(0xef4444));
    }
}

TEST_F(DeckPageTest, ScreenshotsOfTheShowAndThePresenterView)
{
    const QString dir = qEnvironmentVariable("NIMBEO_DECK_SHOTS");
    if (dir.isEmpty())
        GTEST_SKIP() << "NIMBEO_DECK_SHOTS not set";
    deck::DeckPage *page = openNew();
    DeckEditor &editor = *page->editor();
    editor.setCurrentSlide(0);
    page->slides()->setBackground(u"#1e293b"_s);
    for (const SlideElement &e : editor.currentSlide().elements)
        editor.updateElement(e.id, {{u"color"_s, e.zIndex == 1 ? u"#ffffff"_s : u"#cbd5e1"_s}});
    SlideElement band = makeShapeElement(u"rect"_s, u"#f97316"_s);
    band.x = 380, band.y = 290, band.width = 200, band.height = 8, band.borderRadius = 4;
    editor.addElement(band);
    editor.setCurrentSlide(1);
    page->slides()->setNotes(u"Rappeler les chiffres du trimestre.\nInsister sur la croissance en Europe."_s);
    editor.addElement(makeChartElement(500, 150));
    editor.addElement(makeTableElement(3, 3, 60, 330));
    SlideElement star = makeShapeElement(u"star"_s, u"#facc15"_s);
    star.x = 80, star.y = 150, star.width = 140, star.height = 140, star.rotation = 15;
    editor.addElement(star);
    SlideElement arrow = makeShapeElement(u"ellipse"_s, u"#22c55e"_s);
    arrow.x = 250, arrow.y = 170, arrow.width = 180, arrow.height = 100, arrow.rotation = -20;
    arrow.gradient = ShapeGradient{u"linear"_s, u"#22c55e"_s, u"#0ea5e9"_s, 45, {}};
    editor.addElement(arrow);
    // With a third slide, the one being presented is not the last, so the speaker's view has a
    // next slide to show.
    page->slides()->newSlide();
    editor.setCurrentSlide(1);
    for (bool dark : {false, true}) {
        frame::theme::apply(*qApp, dark);
        page->startShow();
        deck::SlideShow *show = page->slideShow();
        show->resize(1280, 800);
        // Moving the mouse brings up the controls so that they are in the picture.
        hover(show, QPoint(640, 700));
        QApplication::processEvents();
        show->grab().save(dir + u"/deck-show.png"_s);
        QTest::keyClick(show, Qt::Key_P);
        deck::PresenterView *presenter = page->presenter();
        presenter->resize(1280, 800);
        QApplication::processEvents();
        presenter->grab().save(dir + (dark ? u"/deck-presenter-dark.png"_s : u"/deck-presenter-light.png"_s));
        // Both windows are closed and drained before the next round, which opens new ones under
        // the other theme.
        presenter->close();
        show->close();
        drainEvents();
    }
    // Puts back the light theme for the tests that follow in this process.
    frame::theme::apply(*qApp, false);
}
