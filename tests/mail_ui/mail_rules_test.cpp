// The filter rules dialog: the form a person fills in and what the created rule then does
// to mail arriving.
#include "mail_page_fixture.h"
#include "suite/mail/ui/rules_editor.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

class MailRulesTest : public MailPageTest
{
protected:
    // Opens the page and brings up the rules dialog on an empty list. The result can be null:
    // ASSERT cannot be used in a function that returns a value, so a missing dialog is recorded as
    // a failure and the test goes on.
    QWidget *openRules()
    {
        open();
        // Removes the rules the mailbox starts with, before the dialog opens, so that the tests
        // can count from zero.
        store.update([](mail::MailState &state) { state.rules.clear(); });
        QTest::mouseClick(find<QToolButton>(QStringLiteral("rulesButton")), Qt::LeftButton);
        settle();
        auto *dialog = page->findChild<mail::RulesDialog *>();
        EXPECT_TRUE(dialog && dialog->isVisible());
        return dialog;
    }

    // Like find(), but searches below the given widget, so a widget of the same name elsewhere on
    // the page is not picked up.
    template <class W>
    W *in(QWidget *root, const char *name) const { return visibleChild<W>(*root, QString::fromLatin1(name)); }
};

TEST_F(MailRulesTest, CreateStaysDisabledUntilNameAndValueAreFilled)
{
    QWidget *dialog = openRules();
    EXPECT_TRUE(in<QLabel>(dialog, "rulesEmpty")->text().contains(QStringLiteral("Aucune règle")));
    QTest::mouseClick(in<QPushButton>(dialog, "newRuleButton"), Qt::LeftButton);
    auto *create = in<QPushButton>(dialog, "ruleCreate");
    ASSERT_TRUE(create);
    struct Case
    {
        const char *name;
        const char *value;
        bool enabled;
    };
    // Blanks count as empty: "   " with "x" and "Factures" with "  " both leave the button off.
    // Each case sets both fields, so none depends on the one before, and only the last one fills
    // both.
    for (const Case &c : {Case{"", "", false}, Case{"Factures", "", false}, Case{"", "factures", false}, Case{"   ", "x", false},
                          Case{"Factures", "  ", false}, Case{"Factures", "factures", true}}) {
        in<QLineEdit>(dialog, "ruleName")->setText(QString::fromUtf8(c.name));
        in<QLineEdit>(dialog, "ruleValue")->setText(QString::fromUtf8(c.value));
        EXPECT_EQ(create->isEnabled(), c.enabled) << '"' << c.name << "\" / \"" << c.value << '"';
    }
}

TEST_F(MailRulesTest, ACreatedRuleIsListedAndMovesMailThatArrivesAfter)
{
    QWidget *dialog = openRules();
    QTest::mouseClick(in<QPushButton>(dialog, "newRuleButton"), Qt::LeftButton);
    auto *target = in<QComboBox>(dialog, "ruleTarget");
    ASSERT_TRUE(target);
    EXPECT_EQ(target->currentIndex(), 0) << "the target list starts on its first entry";
    // findData() gives -1 for a missing entry: starred mail is not offered as a place to move to.
    EXPECT_EQ(target->findData(QStringLiteral("starred")), -1);
    QTest::keyClicks(in<QLineEdit>(dialog, "ruleName"), QStringLiteral("Factures"));
    auto *field = in<QComboBox>(dialog, "ruleField");
    // Chosen by its data and not by its label or position, so the test does not depend on the
    // wording or order of the list.
    field->setCurrentIndex(field->findData(QStringLiteral("subject")));
    QTest::keyClicks(in<QLineEdit>(dialog, "ruleValue"), QStringLiteral("facture"));
    target->setCurrentIndex(target->findData(QStringLiteral("archive")));
    QTest::mouseClick(in<QPushButton>(dialog, "ruleCreate"), Qt::LeftButton);
    settle();

    ASSERT_EQ(store.state().rules.size(), 1);
    const mail::MailRule rule = store.state().rules.first();
    EXPECT_TRUE(rule.enabled);
    // The choice of a target becomes one action: type "move" with the folder's id as payload.
    ASSERT_EQ(rule.actions.size(), 1);
    EXPECT_EQ(rule.actions.first().type, "move");
    EXPECT_EQ(rule.actions.first().payload, "archive");
    EXPECT_EQ(in<QLabel>(dialog, "ruleRowName")->text(), "Factures");
    EXPECT_EQ(in<QLabel>(dialog, "ruleRowCondition")->text(), "Si Objet contient \"facture\"");
    EXPECT_EQ(in<QLabel>(dialog, "ruleRowActions")->text(), "Alors : Déplacer vers \"Archive\"");

    // "Votre facture de mars" contains "facture" and goes to the archive, while "Salut" does not
    // and stays. The rule acts while the mail is being received, so the folders can be checked
    // before settle().
    const QString moved = store.receiveEmail(QStringLiteral("compta@example.org"), {QStringLiteral("moi@example.org")},
                                             QStringLiteral("Votre facture de mars"), QStringLiteral("<p>Ci-joint.</p>"));
    const QString kept = store.receiveEmail(QStringLiteral("ami@example.org"), {QStringLiteral("moi@example.org")}, QStringLiteral("Salut"),
                                            QStringLiteral("<p>Ça va ?</p>"));
    EXPECT_EQ(store.email(moved)->folder, "archive");
    EXPECT_EQ(store.email(kept)->folder, "inbox");
    settle();

    // Switching off keeps the rule in the list and only clears its enabled flag. The next subject
    // contains "facture" too, so staying in the inbox can only come from the switch.
    QTest::mouseClick(in<QAbstractButton>(dialog, "ruleSwitch"), Qt::LeftButton);
    settle();
    EXPECT_FALSE(store.state().rules.first().enabled);
    const QString later = store.receiveEmail(QStringLiteral("compta@example.org"), {QStringLiteral("moi@example.org")},
                                             QStringLiteral("Autre facture"), QStringLiteral("<p>…</p>"));
    EXPECT_EQ(store.email(later)->folder, "inbox") << "a switched-off rule does nothing";
}

TEST_F(MailRulesTest, RulesCanBeReorderedAndDeleted)
{
    QWidget *dialog = openRules();
    mail::MailRule first;
    first.name = QStringLiteral("Un");
    first.value = QStringLiteral("a");
    first.actions = {{QStringLiteral("markRead"), {}}};
    // A copy, so the two rules differ only in name and action, which is enough to tell their rows
    // apart.
    mail::MailRule second = first;
    second.name = QStringLiteral("Deux");
    second.actions = {{QStringLiteral("star"), {}}};
    store.createRule(first);
    store.createRule(second);
    // findChildren() also returns hidden widgets and those waiting to be deleted. Until the events
    // have run, buttons of replaced rows could be counted and the size would not be 2.
    drainEvents(); // the rows of the earlier lists go
    QList<QToolButton *> downs = dialog->findChildren<QToolButton *>(QStringLiteral("ruleDown"));
    ASSERT_EQ(downs.size(), 2);
    // Moves "Un" below "Deux", turning the order Un, Deux into Deux, Un.
    QTest::mouseClick(downs.first(), Qt::LeftButton);
    drainEvents();
    ASSERT_EQ(store.state().rules.size(), 2);
    EXPECT_EQ(store.state().rules.at(0).name, "Deux");
    // The first row now describes the star action, which belongs to "Deux", so the dialog follows
    // the new order and not just the store.
    EXPECT_EQ(in<QLabel>(dialog, "ruleRowActions")->text(), "Alors : Marquer important");
    // The buttons are looked up again because the list was redrawn after the move. The first one
    // now belongs to "Deux", which leaves "Un".
    QTest::mouseClick(dialog->findChildren<QToolButton *>(QStringLiteral("ruleDelete")).first(), Qt::LeftButton);
    settle();
    ASSERT_EQ(store.state().rules.size(), 1);
    EXPECT_EQ(store.state().rules.at(0).name, "Un");
}
