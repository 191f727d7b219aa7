// How the open Notes page follows the theme and the editor settings without reopening.
#include "notes_fixture.h"
#include "suite/frame/model/theme/theme_store.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/notes/ui/note_editor.h"
#include "suite/notes/ui/note_editor_panel.h"
#include "suite/notes/ui/note_list_view.h"

#include <QAbstractTextDocumentLayout>
#include <QComboBox>
#include <QJsonDocument>
#include <QLineEdit>
#include <QTextEdit>
#include <QTextBlock>

using namespace notes;

namespace {

// The most opaque pixel's lightness: what colour a line icon is drawn in.
int iconLightness(const QIcon &icon)
{
    const QImage image = icon.pixmap(17, 17).toImage();
    // With alpha starting at 0 and a strict comparison, fully transparent pixels never count, and
    // an icon with nothing drawn gives -1. Among equally opaque pixels the first one in row order
    // wins.
    int best = -1, alpha = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (const QColor c = image.pixelColor(x, y); c.alpha() > alpha) {
                alpha = c.alpha();
                best = c.lightness();
            }
    return best;
}

class NotesLookTest : public NotesPageTest
{
protected:
    void SetUp() override
    {
        NotesPageTest::SetUp();
        // The palette follows the theme store, as the program's window sets it up.
        frame::theme::apply(*qApp, false);
        // The palette belongs to the whole application, not to the page, so a change in the store
        // reaches the widgets only through this connection.
        QObject::connect(&themeStore, &frame::PersistedStoreBase::changed, &themeStore, [this] { frame::theme::apply(*qApp, themeStore.isDark()); });
    }
    void TearDown() override
    {
        // The page goes first so that no open page has to redraw when the light palette is put
        // back for the tests that follow.
        page.reset();
        frame::theme::apply(*qApp, false);
    }
};

} // namespace

TEST_F(NotesLookTest, ThemeSwitchRedrawsTheOpenPageAtOnce)
{
    const QString id = addNote("Couleurs");
    // The code block comes last on purpose: the check further down finds it with lastBlock().
    store.updateNote(id, {{"content", QJsonDocument::fromJson(R"({"type":"doc","content":[
        {"type":"paragraph","content":[{"type":"text","text":"Avant le code"}]},
        {"type":"codeBlock","attrs":{"language":"python"},"content":[{"type":"text","text":"x = compter + 1"}]}]})").object()}});
    store.addTag(id, "projet");
    store.selectNote(id);
    open();
    NoteEditorPanel *panel = page->editorPanel();
    QWidget *toolbar = find<QWidget>("noteToolbar");
    ASSERT_TRUE(toolbar);
    // Each call grabs the toolbar afresh, so the same lambda serves before and after a switch. The
    // sample lies 3 pixels from the left edge at half height, and lightness runs from 0 (black) to
    // 255 (white).
    const auto toolbarFill = [&] { return toolbar->grab().toImage().pixelColor(3, toolbar->height() / 2).lightness(); };
    ASSERT_GT(toolbarFill(), 200);

    themeStore.toggle();
    settle();
    ASSERT_TRUE(frame::theme::isDark());
    EXPECT_LT(toolbarFill(), 80) << "the editor's toolbar";
    EXPECT_EQ(panel->titleField()->palette().color(QPalette::Text).name(), frame::theme::text().name()) << "the title";
    EXPECT_GT(iconLightness(find<QPushButton>("saveVersionButton")->icon()), 150) << "a line icon";
    QWidget *sidebar = find<QWidget>("notesSidebar");
    EXPECT_LT(sidebar->grab().toImage().pixelColor(2, sidebar->height() - 4).lightness(), 80) << "the sidebar";
    QTextEdit *body = panel->editor();
    // The layout gives this rectangle in document coordinates, and it is used below as a position
    // in the viewport, which holds while the body is not scrolled. The sample is taken 8 pixels
    // inside the right edge, away from the short line of code, so it hits the fill and not a
    // letter.
    const QRectF code = body->document()->documentLayout()->blockBoundingRect(body->document()->lastBlock());
    const QImage shown = body->viewport()->grab().toImage();
    EXPECT_LT(shown.pixelColor(int(code.right()) - 8, int(code.center().y())).lightness(), 80) << "a code block keeps its text readable";
    EXPECT_LT(page->list()->viewport()->grab().toImage().pixelColor(4, page->list()->viewport()->height() - 4).lightness(), 80)
        << "the note list";

    themeStore.toggle();
    settle();
    EXPECT_GT(toolbarFill(), 200);
    EXPECT_LT(iconLightness(find<QPushButton>("saveVersionButton")->icon()), 100);
}

TEST_F(NotesLookTest, LineSpacingFromTheSettingsAppliesToTheOpenEditor)
{
    const QString id = addNote("Espacement");
    store.updateNote(id, {{"content", QJsonDocument::fromJson(R"({"type":"doc","content":[
        {"type":"paragraph","content":[{"type":"text","text":"Première ligne"}]},
        {"type":"paragraph","content":[{"type":"text","text":"Seconde ligne"}]}]})").object()}});
    store.selectNote(id);
    open();
    // This pointer belongs to the current page's editor. It has to be fetched again after the
    // second open(), which destroys that page.
    QTextDocument *document = page->editorPanel()->editor()->document();
    // Where the second line starts: the first line's height times the spacing, plus the paragraph gap.
    const auto lineHeight = [&] { return document->documentLayout()->blockBoundingRect(document->lastBlock()).top(); };
    const qreal before = lineHeight();
    auto *editor = page->editorPanel()->editor();
    editor->setFocus();
    // Typed before the spacing changes, so that there is an edit waiting when Ctrl+Z is pressed
    // later.
    QTest::keyClicks(editor, "Ajout");
    EXPECT_EQ(document->defaultFont().pixelSize(), 15) << "the size chosen in the settings";

    store.openSettings();
    settle();
    auto *spacing = find<QComboBox>("spacingChoice");
    ASSERT_TRUE(spacing);
    spacing->setFocus();
    // End moves a combo box to its last entry, and the store must then hold that value as a
    // number.
    QTest::keyClick(spacing, Qt::Key_End); // "2"
    settle();
    EXPECT_EQ(store.state().lineSpacing, 2.0);
    const qreal changed = lineHeight();
    // The 5 percent margin keeps a rounding difference in the layout from passing as a change of
    // spacing.
    EXPECT_GT(changed, before * 1.05) << "the open note, not only the next one";

    QTest::keyClick(page.get(), Qt::Key_Escape);
    settle();
    EXPECT_EQ(lineHeight(), changed);
    // The spacing is how the body looks, not an edit: undo still takes back the typing.
    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    settle();
    EXPECT_FALSE(document->toPlainText().contains("Ajout"));
    QTest::keyClick(editor, Qt::Key_Y, Qt::ControlModifier);
    settle();
    EXPECT_TRUE(document->toPlainText().contains("Ajout"));
    EXPECT_EQ(lineHeight(), changed);
    // Saves the pending edit before open() destroys this page; the last two checks read the note
    // from the store.
    page->editorPanel()->flush();
    // As a page opened with the setting already chosen shows it.
    open();
    document = page->editorPanel()->editor()->document();
    EXPECT_EQ(lineHeight(), changed);
    themeStore.toggle();
    settle();
    EXPECT_EQ(lineHeight(), changed) << "a theme switch keeps the body's font";
    // Still the two paragraphs it began with: neither the spacing, the undo and redo nor the theme
    // switch added or split a block.
    EXPECT_EQ(store.state().note(id)->content.value()["content"].toArray().size(), 2);
    EXPECT_TRUE(store.state().note(id)->content.plainText().contains("Ajout"));
}
