/*
 * Checks two parts of the interface: the Nimbeo button that leads from an application back to the
 * launcher, and the rule that says whether a widget takes typed text. The first test opens real
 * routes through SuiteFixture and clicks the button it finds, and the second calls isTypingField()
 * on widgets that are never shown.
 */
#include "suite_fixture.h"
#include "suite/frame/ui/widgets/typing_field.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTextEdit>

namespace {

// findChildren() goes through the whole subtree, hidden widgets included, so visibility has to be
// tested too. Returns null if nothing matches.
QAbstractButton *visibleButtonNamed(QWidget *page, const QString &text)
{
    for (QAbstractButton *button : page->findChildren<QAbstractButton *>())
        if (button->isVisible() && button->text() == text)
            return button;
    return nullptr;
}

} // namespace

class AppHeaderTest : public SuiteFixture
{
};

TEST_F(AppHeaderTest, TheNimbeoButtonOfEachApplicationLeadsBackToTheLauncher)
{
    // The editor routes carry a document id, so one document of each kind is created first.
    const QString writer = suite.library().createDoc(QStringLiteral("writer")).id;
    const QString sheets = suite.library().createDoc(QStringLiteral("sheets")).id;
    const QString deck = suite.library().createDoc(QStringLiteral("deck")).id;
    const QStringList paths = {QStringLiteral("/writer/") + writer, QStringLiteral("/sheets/") + sheets, QStringLiteral("/deck/") + deck,
                               QStringLiteral("/chat"), QStringLiteral("/video"), QStringLiteral("/contacts"), QStringLiteral("/drive")};
    for (const QString &route : paths) {
        go(route);
        // Without this, a route redirected to /dashboard could pass the final check whatever the
        // button does.
        ASSERT_EQ(path(), route);
        QAbstractButton *back = visibleButtonNamed(window.pages().currentPage(), QStringLiteral("Nimbeo"));
        ASSERT_TRUE(back) << qPrintable(route);
        back->click();
        QApplication::processEvents();
        EXPECT_EQ(path(), QStringLiteral("/dashboard")) << qPrintable(route);
    }
}

TEST(TypingField, KeysGoToTextOnlyWhereSomeoneCanTypeIt)
{
    QLineEdit line;
    QSpinBox spin;
    QTextEdit text;
    QTextEdit readOnly;
    readOnly.setReadOnly(true);
    QComboBox editableCombo;
    editableCombo.setEditable(true);
    QComboBox combo;
    QPushButton button;
    // The class alone does not decide: a read-only QTextEdit and a plain QComboBox refuse text
    // that their editable forms accept. Null stands for no focus and must give false.
    const struct
    {
        const QObject *object;
        bool typing;
        const char *what;
    } cases[] = {
        {&line, true, "line edit"},      {&spin, true, "spin box"},           {&text, true, "text edit"},
        {&readOnly, false, "read-only"}, {&editableCombo, true, "editable"}, {&combo, false, "plain combo"},
        {&button, false, "button"},      {nullptr, false, "no focus"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(frame::isTypingField(c.object), c.typing) << c.what;
}
