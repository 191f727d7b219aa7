// The sign-in pages driven as a person would: real widgets on the offscreen platform, a
// real suite with its stores, and what those stores saved.
#include "shell/main_window.h"
#include "shell/suite.h"
#include "suite/frame/ui/pages/auth/branding_panel.h"
#include "suite/frame/ui/pages/auth/forgot_password_page.h"
#include "suite/frame/ui/pages/auth/login_page.h"
#include "suite/frame/ui/pages/auth/password_checklist.h"
#include "suite/frame/ui/pages/auth/register_page.h"
#include "suite/frame/ui/pages/auth/reset_password_page.h"
#include "suite/frame/ui/routing/page_host.h"
#include "support/temp_storage.h"
#include "support/ui_test.h"

#include <QAction>
#include <QCheckBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include "suite/frame/model/i18n/language_store.h"
#include <gtest/gtest.h>

namespace {

// Looks a descendant up by Qt object name and by type, so a widget with the right name but another
// class counts as missing. T may be any QObject type; the eye-button test asks for a QAction.
// ADD_FAILURE records the miss without leaving the test, and the caller then receives null.
template <class T = QWidget>
T *child(QWidget *root, const char *name)
{
    T *found = root->findChild<T *>(QLatin1String(name));
    if (!found)
        ADD_FAILURE() << "no widget named " << name;
    return found;
}

// Reads the words of a label or a button under one name. The label is tried first and wins if both
// exist. Visibility is not asked, so the text of a hidden widget is returned too; with neither
// kind found, the test fails and the result is an empty string.
QString text(QWidget *root, const char *name)
{
    if (auto *label = root->findChild<QLabel *>(QLatin1String(name)))
        return label->text();
    if (auto *button = root->findChild<QPushButton *>(QLatin1String(name)))
        return button->text();
    ADD_FAILURE() << "no text widget named " << name;
    return {};
}

// Types a value the way a person would, so the page's own change handlers run, and leaves the
// field holding just that value.
void typeInto(QWidget *root, const char *name, const QString &value)
{
    auto *field = child<QLineEdit>(root, name);
    // Clearing first keeps two calls on one field apart: the reminder test types "Abcdef1!" and
    // later "abc", and without this the field would hold both.
    field->clear();
    // QTest types ASCII only; other characters arrive as one input, as from an input method.
    bool ascii = true;
    // One character from 128 up sends the whole value through insert(). In "été" the first é is
    // 233, so the flag drops at once and the && keeps it down. An empty value leaves it true, and
    // keyClicks then has nothing to send.
    for (const QChar c : value)
        ascii = ascii && c.unicode() < 128;
    if (ascii)
        QTest::keyClicks(field, value);
    else
        field->insert(value);
}

// Sends a real press and release to the middle of the button, since no position is given, instead
// of calling its slot.
void click(QWidget *root, const char *name) { QTest::mouseClick(child<QPushButton>(root, name), Qt::LeftButton); }

// Asks about visibility relative to root, so hiding the widget or a parent below root counts,
// while the state of root itself does not. A name that is not found fails the test in child() and
// reads as not shown.
bool shown(QWidget *root, const char *name)
{
    QWidget *widget = child(root, name);
    return widget && widget->isVisibleTo(root);
}

// The match is dereferenced at once, so the address has to be one the router knows. A query such
// as "?confirmed=true" is passed along with the path.
frame::RouteMatch routeOf(const char *address) { return *frame::Router::match(QString::fromUtf8(address)); }

// Each test gets a fresh store and suite, so no session carries over from one to the next. Pages
// are built directly, with no main window around them: a click that changes the route moves the
// router but leaves the page alive, and both can be checked afterwards.
class AuthPages : public ::testing::Test
{
protected:
    // Must stay above suite, which is built on it. Members are constructed in this order and
    // destroyed in reverse, so the store outlives the suite.
    frame::MemoryKeyValueStore kv;
    Suite suite{kv};

    // Puts the router on the address, then builds the page from the match of that same address, so
    // that route and page agree. The caller owns the page; held as a local of the test body, it is
    // destroyed before the fixture's suite, which it was built on.
    template <class Page>
    std::unique_ptr<Page> open(const char *address)
    {
        suite.router().replace(QString::fromUtf8(address));
        auto page = std::make_unique<Page>(suite.frame(), routeOf(address));
        // The branding test relies on this size: its expected panel width is a share of these 1280
        // pixels.
        page->resize(1280, 800);
        page->show();
        return page;
    }
};

} // namespace

// Runs the whole path through a main window: no session, local sign-in, saved state, then a second
// suite over the same storage that has to find the same user.
TEST(AuthFlow, FreshStartContinueLocallyOpensTheLauncherAndSurvivesARestart)
{
    // Declared outside the inner block so that what the first suite saves is still there for the
    // second one.
    TempStorage storage;
    QString userId;
    {
        Suite suite(storage.store());
        MainWindow window(suite, {});
        window.show();
        // With no session, asking for the root address has to end on the sign-in page. The same
        // request after the restart has to end on the dashboard.
        suite.router().replace(QStringLiteral("/"));
        EXPECT_EQ(suite.router().current().path, QStringLiteral("/login"));
        auto *login = qobject_cast<frame::LoginPage *>(window.pages().currentPage());
        ASSERT_NE(login, nullptr);

        click(login, "continueLocally");
        // The local form takes the place of the sign-in form, so the first submit button
        // disappears as the name field appears.
        EXPECT_FALSE(shown(login, "submit"));
        EXPECT_TRUE(shown(login, "localName"));
        typeInto(login, "localName", QStringLiteral("Marie Curie"));
        click(login, "localSubmit");

        EXPECT_TRUE(suite.session().isAuthenticated());
        EXPECT_EQ(suite.router().current().path, QStringLiteral("/dashboard"));
        // The route is checked before events run, the window's page after them. From here on the
        // login pointer is not used, because the window may already have dropped that page.
        drainEvents();
        EXPECT_EQ(qobject_cast<frame::LoginPage *>(window.pages().currentPage()), nullptr);

        // Reads the saved JSON itself and not the session in memory, since this is what a restart
        // has to work from. The optional is dereferenced directly, so a value must have been saved
        // by now.
        const QJsonObject saved = QJsonDocument::fromJson(*storage.store().get(QStringLiteral("vellum-auth"))).object();
        const QJsonObject state = saved.value(QLatin1String("state")).toObject();
        const QJsonObject user = state.value(QLatin1String("user")).toObject();
        EXPECT_TRUE(state.value(QLatin1String("isAuthenticated")).toBool());
        EXPECT_EQ(user.value(QLatin1String("name")).toString(), QStringLiteral("Marie Curie"));
        EXPECT_EQ(user.value(QLatin1String("email")).toString(), QString());
        // The saved user carries no role, yet the reopened session below still has to report
        // "user".
        EXPECT_FALSE(user.contains(QLatin1String("role")));
        userId = user.value(QLatin1String("id")).toString();
        // The value of the id is not known beforehand, so its length is checked here and the value
        // is kept for comparison after the restart.
        EXPECT_EQ(userId.size(), 36);
        EXPECT_EQ(suite.session().user()->initials(), QStringLiteral("MC"));
    }
    // The first suite and its window ended with the block above, so whatever this suite knows of
    // the user comes from the reopened storage.
    Suite again(storage.reopen());
    again.router().replace(QStringLiteral("/"));
    EXPECT_EQ(again.router().current().path, QStringLiteral("/dashboard"));
    EXPECT_EQ(again.session().user()->id, userId);
    EXPECT_EQ(again.session().user()->role, QStringLiteral("user"));
}

// An empty name and one of three spaces must be refused alike, which a plain test for an empty
// string would not achieve.
TEST_F(AuthPages, LocalSessionNeedsANameAndCreatesNothingWithout)
{
    for (const char *blank : {"", "   "}) {
        auto page = open<frame::LoginPage>("/login");
        click(page.get(), "continueLocally");
        typeInto(page.get(), "localName", QString::fromUtf8(blank));
        typeInto(page.get(), "localEmail", QStringLiteral("marie@exemple.fr"));
        click(page.get(), "localSubmit");
        EXPECT_TRUE(shown(page.get(), "localError"));
        EXPECT_EQ(text(page.get(), "localError"), QStringLiteral("Veuillez entrer votre nom."));
        EXPECT_FALSE(suite.session().isAuthenticated());
        // A refusal must leave no trace in the store either, or the next start could find a
        // half-made session.
        EXPECT_FALSE(kv.get(QStringLiteral("vellum-auth")).has_value());
        EXPECT_EQ(suite.router().current().path, QStringLiteral("/login"));
        // The refusal keeps the e-mail already typed, so the person has just the name to add.
        EXPECT_EQ(child<QLineEdit>(page.get(), "localEmail")->text(), QStringLiteral("marie@exemple.fr"));
    }
    // The e-mail is optional and kept when given.
    auto page = open<frame::LoginPage>("/login");
    click(page.get(), "continueLocally");
    typeInto(page.get(), "localName", QStringLiteral("Marie Curie"));
    // The spaces on both sides are deliberate: the address saved in the session must come out
    // without them.
    typeInto(page.get(), "localEmail", QStringLiteral(" marie@exemple.fr "));
    // Return in the last field has to submit the form just as the localSubmit button does in the
    // loop above.
    QTest::keyClick(child<QLineEdit>(page.get(), "localEmail"), Qt::Key_Return);
    ASSERT_TRUE(suite.session().user());
    EXPECT_EQ(suite.session().user()->email, QStringLiteral("marie@exemple.fr"));
    EXPECT_EQ(suite.router().current().path, QStringLiteral("/dashboard"));
}

// The first three rows leave at least one field empty and share one message. The last row is
// complete, so it passes that check and meets a different refusal. None of them may sign in,
// change the route or touch what was typed.
TEST_F(AuthPages, RefusedSignInShowsTheErrorAboveTheButtonAndKeepsTheValues)
{
    const struct
    {
        const char *email, *password, *error;
    } cases[] = {
        {"", "", "Veuillez remplir tous les champs."},
        {"marie@exemple.fr", "", "Veuillez remplir tous les champs."},
        {"", "secret", "Veuillez remplir tous les champs."},
        {"marie@exemple.fr", "secret", "Configuration invalide. Contactez le support."},
    };
    for (const auto &c : cases) {
        auto page = open<frame::LoginPage>("/login");
        EXPECT_FALSE(shown(page.get(), "error"));
        typeInto(page.get(), "email", QString::fromUtf8(c.email));
        typeInto(page.get(), "password", QString::fromUtf8(c.password));
        click(page.get(), "submit");
        // Read before drainEvents() on purpose. The answer arrives through the event loop, so the
        // button still shows its busy text here; after draining, the error is up and the usual
        // text is back.
        EXPECT_EQ(text(page.get(), "submit"), QStringLiteral("Connexion…"));
        drainEvents();
        EXPECT_TRUE(shown(page.get(), "error"));
        EXPECT_EQ(text(page.get(), "error"), QString::fromUtf8(c.error));
        EXPECT_EQ(text(page.get(), "submit"), QStringLiteral("Se connecter"));
        // Compared with the row's own values, so for the rows with an empty field this also checks
        // that nothing was filled in.
        EXPECT_EQ(child<QLineEdit>(page.get(), "email")->text(), QString::fromUtf8(c.email));
        EXPECT_EQ(child<QLineEdit>(page.get(), "password")->text(), QString::fromUtf8(c.password));
        EXPECT_FALSE(suite.session().isAuthenticated());
        EXPECT_EQ(suite.router().current().path, QStringLiteral("/login"));
    }
}

// Tests the message function alone, without a page. The store starts in French here, as the texts
// expected before setLang() show.
TEST(LoginErrorMessage, UnconfirmedAddressAndEmptyErrors)
{
    frame::LanguageStore language(nullptr);
    const frame::Translator tr(language);
    const QString unconfirmed = QStringLiteral(
        "Votre email n'est pas encore confirmé. Vérifiez votre boîte mail et cliquez sur le lien de confirmation.");
    EXPECT_EQ(frame::loginErrorMessage(tr, QStringLiteral("Email not confirmed")), unconfirmed);
    // The unconfirmed case is recognised in two spellings: the phrase with spaces, and the
    // upper-case code with underscores inside a longer message. The next line is the near miss,
    // where "email confirmed" has to come back unchanged.
    EXPECT_EQ(frame::loginErrorMessage(tr, QStringLiteral("AuthApiError: EMAIL_NOT_CONFIRMED")), unconfirmed);
    EXPECT_EQ(frame::loginErrorMessage(tr, QStringLiteral("email confirmed")), QStringLiteral("email confirmed"));
    EXPECT_EQ(frame::loginErrorMessage(tr, QString()), QStringLiteral("Une erreur est survenue."));
    // An error that is not recognised passes through word for word; the empty one above gets the
    // general sentence, so a refusal is not left blank.
    EXPECT_EQ(frame::loginErrorMessage(tr, QStringLiteral("Invalid login credentials")), QStringLiteral("Invalid login credentials"));
    // The translator made above is kept in use, which shows that it follows the store and does not
    // fix its language when constructed.
    language.setLang(QStringLiteral("en"));
    EXPECT_EQ(frame::loginErrorMessage(tr, QString()), QStringLiteral("Something went wrong."));
    EXPECT_EQ(frame::loginErrorMessage(tr, QStringLiteral("Veuillez remplir tous les champs.")), QStringLiteral("Please fill in every field."))
        << "the session's own refusal, in the interface language";
}

// The notice depends on the exact lower-case value "true". "TRUE" and "1" count as absent, just
// like a missing parameter.
TEST_F(AuthPages, ConfirmationNoticeOnlyForConfirmedTrue)
{
    const struct
    {
        const char *address;
        bool notice;
    } cases[] = {
        {"/login?confirmed=true", true}, {"/login?confirmed=false", false}, {"/login?confirmed=TRUE", false},
        {"/login?confirmed=1", false},   {"/login", false},
    };
    for (const auto &c : cases) {
        auto page = open<frame::LoginPage>(c.address);
        EXPECT_EQ(shown(page.get(), "confirmedNotice"), c.notice) << c.address;
        if (c.notice) {
            EXPECT_TRUE(text(page.get(), "confirmedNotice").contains(QStringLiteral("Email confirmé !")));
            EXPECT_TRUE(text(page.get(), "confirmedNotice").contains(QStringLiteral("Votre compte est activé. Connectez-vous.")));
        }
    }
}

// No events are processed between setLang() and the checks, so the open page has to rewrite its
// texts during that call.
TEST_F(AuthPages, LanguageSwitchRedrawsSignInAndBrandingAtOnce)
{
    auto page = open<frame::LoginPage>("/login");
    EXPECT_EQ(text(page.get(), "title"), QStringLiteral("Bienvenue sur Nimbeo"));
    EXPECT_EQ(text(page.get(), "continueLocally"), QStringLiteral("Continuer en local"));
    EXPECT_EQ(text(page.get(), "brandBadge"), QStringLiteral("Suite bureautique européenne"));
    suite.language().setLang(QStringLiteral("en"));
    EXPECT_EQ(text(page.get(), "title"), QStringLiteral("Welcome to Nimbeo"));
    EXPECT_EQ(text(page.get(), "subtitle"), QStringLiteral("Sign in to your workspace"));
    EXPECT_EQ(text(page.get(), "submit"), QStringLiteral("Sign in"));
    EXPECT_EQ(text(page.get(), "continueLocally"), QStringLiteral("Continue locally"));
    // The local form was not opened in this test. As text() ignores visibility, this checks that a
    // hidden part of the page is translated too and will not appear in the old language later.
    EXPECT_EQ(text(page.get(), "localTitle"), QStringLiteral("Continue locally"));
    EXPECT_EQ(text(page.get(), "brandBadge"), QStringLiteral("European office suite"));
    EXPECT_EQ(text(page.get(), "brandTagline"), QStringLiteral("Sixteen applications, one window."));
    // The other sign-in forms, opened in English.
    auto signUp = open<frame::RegisterPage>("/register");
    EXPECT_EQ(text(signUp.get(), "title"), QStringLiteral("Create an account"));
    EXPECT_EQ(text(signUp.get(), "submit"), QStringLiteral("Create my free account"));
    // Criteria are numbered from 0, so this is the second of the five rows that the strength test
    // counts.
    EXPECT_EQ(text(signUp.get(), "criterion1"), QStringLiteral("An upper-case letter (A–Z)"));
    EXPECT_EQ(signUp->findChild<QLineEdit *>(QStringLiteral("password"))->placeholderText(), QStringLiteral("At least 8 characters"));
    auto forgot = open<frame::ForgotPasswordPage>("/forgot-password");
    EXPECT_EQ(text(forgot.get(), "title"), QStringLiteral("Forgot your password"));
    EXPECT_EQ(text(forgot.get(), "backToLogin"), QStringLiteral("Back to sign in"));
    auto reset = open<frame::ResetPasswordPage>("/reset-password");
    // Events have not been drained, so the link is still being checked at this point, but the
    // button already has its words.
    EXPECT_EQ(text(reset.get(), "requestNewLink"), QStringLiteral("Ask for a new link"));
}

// The page is opened again for each link, which also returns the router to /login, so the path
// seen afterwards comes from that one click.
TEST_F(AuthPages, LinksLeadToTheOtherPages)
{
    const struct
    {
        const char *button, *route;
    } cases[] = {{"forgot", "/forgot-password"}, {"register", "/register"}};
    for (const auto &c : cases) {
        auto page = open<frame::LoginPage>("/login");
        click(page.get(), c.button);
        EXPECT_EQ(suite.router().current().path, QLatin1String(c.route));
    }
    auto signUp = open<frame::RegisterPage>("/register");
    click(signUp.get(), "login");
    EXPECT_EQ(suite.router().current().path, QStringLiteral("/login"));
}

TEST_F(AuthPages, BrandingPanelTakesItsShareOfWideWindowsOnly)
{
    auto page = open<frame::LoginPage>("/login");
    EXPECT_TRUE(page->branding()->isVisible());
    // Follows from the 1280 pixels set in open(): 742 / 1280 is about 0.58. A change to either the
    // window size or the panel's share changes this number.
    EXPECT_EQ(page->branding()->width(), 742);
    EXPECT_EQ(page->findChildren<QFrame *>(QStringLiteral("brandChip")).size(), 4);
    EXPECT_EQ(page->findChildren<QLabel *>(QStringLiteral("brandFigureValue")).size(), 3);
    // At 700 pixels the panel has to go altogether and not shrink to the same share, which would
    // leave the form little room.
    page->resize(700, 700);
    EXPECT_FALSE(page->branding()->isVisible());
}

// The rows climb one criterion at a time: "Abcdefgh" has length, a capital and a small letter,
// "Abcdefg1" adds a digit, "Abcdef1!" a symbol. "été" lacks length, capital and digit, so its two
// are the small letter and the criterion that "!" meets. Two and three met share the word "Moyen".
TEST_F(AuthPages, RegisterStrengthCriteriaAndButton)
{
    const struct
    {
        const char *password;
        int met;
        const char *strength;
    } cases[] = {
        {"abc", 1, "Très faible"},     {"Abcdefgh", 3, "Moyen"}, {"Abcdefg1", 4, "Fort"},
        {"Abcdef1!", 5, "Très fort"}, {"été", 2, "Moyen"},
    };
    for (const auto &c : cases) {
        auto page = open<frame::RegisterPage>("/register");
        EXPECT_FALSE(shown(page.get(), "passwordChecklist"));
        // Both boxes are ticked before typing, so the password alone decides whether the button is
        // enabled.
        QTest::mouseClick(child<QCheckBox>(page.get(), "acceptTerms"), Qt::LeftButton);
        QTest::mouseClick(child<QCheckBox>(page.get(), "acceptPrivacy"), Qt::LeftButton);
        typeInto(page.get(), "password", QString::fromUtf8(c.password));
        drainEvents();
        EXPECT_TRUE(shown(page.get(), "passwordChecklist")) << c.password;
        EXPECT_EQ(text(page.get(), "strengthLabel"), QString::fromUtf8(c.strength)) << c.password;
        // Each criterion met is worth a fifth of the bar: three give 0.6, five give the full
        // width. The comparison allows for rounding, as c.met * 0.2 need not be exact.
        EXPECT_DOUBLE_EQ(child<frame::StrengthBar>(page.get(), "strengthBar")->fraction(), c.met * 0.2);
        int ticked = 0;
        // The labels criterion0 to criterion4 each carry a "met" property; a true value adds 1, so
        // the sum is the number of rows ticked.
        for (int i = 0; i < 5; ++i)
            ticked += page->findChild<QLabel *>(QStringLiteral("criterion%1").arg(i))->property("met").toBool();
        EXPECT_EQ(ticked, c.met) << c.password;
        auto *submit = child<QPushButton>(page.get(), "submit");
        EXPECT_EQ(submit->isEnabled(), c.met == 5) << c.password;
        // Compared as two truth values, so the grey must be present below five and also gone at
        // five.
        EXPECT_EQ(submit->styleSheet().contains(QLatin1String("#94a3b8")), c.met < 5) << "grey until all are met";
    }
}

// The reminder is for the half-done state: no box, no reminder; one box, either of them, reminder;
// both, none again.
TEST_F(AuthPages, RegisterReminderWhileExactlyOneBoxIsTicked)
{
    auto page = open<frame::RegisterPage>("/register");
    auto *terms = child<QCheckBox>(page.get(), "acceptTerms");
    auto *privacy = child<QCheckBox>(page.get(), "acceptPrivacy");
    auto *submit = child<QPushButton>(page.get(), "submit");
    // A password meeting all five criteria comes first, so until it is replaced by "abc" the
    // button depends on the boxes alone.
    typeInto(page.get(), "password", QStringLiteral("Abcdef1!"));
    EXPECT_FALSE(shown(page.get(), "reminder"));
    EXPECT_FALSE(submit->isEnabled());

    privacy->click();
    EXPECT_TRUE(shown(page.get(), "reminder"));
    EXPECT_EQ(text(page.get(), "reminder"), QStringLiteral("Veuillez accepter les deux documents pour continuer."));
    EXPECT_FALSE(submit->isEnabled());
    terms->click();
    EXPECT_FALSE(shown(page.get(), "reminder"));
    EXPECT_TRUE(submit->isEnabled());
    // Taking one tick back must bring the reminder up again; it is not shown just once.
    privacy->click();
    EXPECT_TRUE(shown(page.get(), "reminder"));

    // Both ticked hides the reminder even while the password is weak.
    privacy->click();
    typeInto(page.get(), "password", QStringLiteral("abc"));
    EXPECT_FALSE(shown(page.get(), "reminder"));
    EXPECT_FALSE(submit->isEnabled());

    // A click on the words of a row ticks its box, as a form label would.
    terms->setChecked(false);
    QLabel *words = child<QLabel>(page.get(), "acceptTermsText");
    // Aims 4 pixels from the left edge at half height and not at the middle, so the click lands on
    // words even when the label is wider than its text.
    QTest::mouseClick(words, Qt::LeftButton, {}, QPoint(4, words->height() / 2));
    EXPECT_TRUE(terms->isChecked());
}

// Each row breaks a later rule than the one before. The first has a blank name and a weak
// password, and the name must be reported, which fixes the order: name, password rules, then
// matching confirmation.
TEST_F(AuthPages, RegisterSubmitChecksInOrderAndKeepsTheValues)
{
    const struct
    {
        const char *name, *password, *confirm, *error;
    } cases[] = {
        {"  ", "abc", "abc", "Veuillez entrer votre prénom et nom."},
        {"Marie Curie", "Abcdefg1", "Abcdefg1", "Le mot de passe ne respecte pas toutes les conditions requises."},
        {"Marie Curie", "Abcdef1!", "Abcdef1?", "Les mots de passe ne correspondent pas."},
    };
    for (const auto &c : cases) {
        auto page = open<frame::RegisterPage>("/register");
        typeInto(page.get(), "name", QString::fromUtf8(c.name));
        typeInto(page.get(), "password", QString::fromUtf8(c.password));
        typeInto(page.get(), "confirm", QString::fromUtf8(c.confirm));
        // No box is ticked in these rows, so the submit button is disabled. Return in the
        // confirmation field still reaches the checks.
        QTest::keyClick(child<QLineEdit>(page.get(), "confirm"), Qt::Key_Return);
        EXPECT_TRUE(shown(page.get(), "error"));
        EXPECT_EQ(text(page.get(), "error"), QString::fromUtf8(c.error));
        // The name is kept exactly as typed; in the first row the field must still hold its two
        // spaces.
        EXPECT_EQ(child<QLineEdit>(page.get(), "name")->text(), QString::fromUtf8(c.name));
    }

    auto page = open<frame::RegisterPage>("/register");
    typeInto(page.get(), "name", QStringLiteral("Marie Curie"));
    typeInto(page.get(), "email", QStringLiteral("marie@exemple.fr"));
    typeInto(page.get(), "password", QStringLiteral("Abcdef1!"));
    typeInto(page.get(), "confirm", QStringLiteral("Abcdef1!"));
    // With all five criteria met, both boxes enable the button, so this attempt can go through a
    // click.
    child<QCheckBox>(page.get(), "acceptTerms")->click();
    child<QCheckBox>(page.get(), "acceptPrivacy")->click();
    click(page.get(), "submit");
    // As on the sign-in page, the busy text is there until events are drained.
    EXPECT_EQ(text(page.get(), "submit"), QStringLiteral("Création en cours…"));
    drainEvents();
    EXPECT_EQ(text(page.get(), "error"), QStringLiteral("L'inscription nécessite une connexion au serveur Nimbeo. Mode "
                                                        "démo uniquement disponible via la page de connexion."));
    EXPECT_EQ(text(page.get(), "submit"), QStringLiteral("Créer mon compte gratuitement"));
    EXPECT_EQ(child<QLineEdit>(page.get(), "email")->text(), QStringLiteral("marie@exemple.fr"));
    EXPECT_FALSE(suite.session().isAuthenticated());
    EXPECT_FALSE(kv.get(QStringLiteral("vellum-auth")).has_value());
}

// One action drives both password fields, so the confirmation can be read beside the password. The
// second trigger must mask them again.
TEST_F(AuthPages, EyeButtonUnmasksPasswordAndConfirmation)
{
    auto page = open<frame::RegisterPage>("/register");
    auto *password = child<QLineEdit>(page.get(), "password");
    auto *confirm = child<QLineEdit>(page.get(), "confirm");
    auto *eye = child<QAction>(page.get(), "passwordEye");
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    EXPECT_EQ(confirm->echoMode(), QLineEdit::Password);
    eye->trigger();
    EXPECT_EQ(password->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(confirm->echoMode(), QLineEdit::Normal);
    eye->trigger();
    EXPECT_EQ(confirm->echoMode(), QLineEdit::Password);

    auto login = open<frame::LoginPage>("/login");
    auto *loginPassword = child<QLineEdit>(login.get(), "password");
    EXPECT_EQ(loginPassword->echoMode(), QLineEdit::Password);
    child<QAction>(login.get(), "passwordEye")->trigger();
    EXPECT_EQ(loginPassword->echoMode(), QLineEdit::Normal);
}

TEST_F(AuthPages, ForgotPasswordIsRefusedWithoutTheService)
{
    auto page = open<frame::ForgotPasswordPage>("/forgot-password");
    // hasFocus() is true only in an active window, and activation comes through the event loop, so
    // the focus check has to wait for it.
    EXPECT_TRUE(QTest::qWaitForWindowActive(page.get()));
    EXPECT_TRUE(child<QLineEdit>(page.get(), "email")->hasFocus());
    typeInto(page.get(), "email", QStringLiteral("marie@exemple.fr"));
    click(page.get(), "submit");
    EXPECT_EQ(text(page.get(), "submit"), QStringLiteral("Envoi en cours…"));
    drainEvents();
    EXPECT_EQ(text(page.get(), "error"),
              QStringLiteral("La réinitialisation de mot de passe n'est pas disponible en mode démo."));
    EXPECT_EQ(text(page.get(), "submit"), QStringLiteral("Envoyer le lien"));
    click(page.get(), "backToLogin");
    EXPECT_EQ(suite.router().current().path, QStringLiteral("/login"));
}

// The address carries nothing to verify. The page starts in its checking state and turns to the
// invalid message once events have run, so the order of the two readings around drainEvents()
// matters.
TEST_F(AuthPages, ResetLinkIsCheckedThenInvalid)
{
    auto page = open<frame::ResetPasswordPage>("/reset-password");
    EXPECT_TRUE(shown(page.get(), "checking"));
    EXPECT_EQ(text(page.get(), "checking"), QStringLiteral("Vérification du lien…"));
    drainEvents();
    EXPECT_FALSE(shown(page.get(), "checking"));
    EXPECT_EQ(text(page.get(), "title"), QStringLiteral("Lien invalide ou expiré"));
    EXPECT_EQ(text(page.get(), "subtitle"),
              QStringLiteral("Le lien de réinitialisation n'est plus valide. Veuillez demander un nouveau lien."));
    click(page.get(), "requestNewLink");
    EXPECT_EQ(suite.router().current().path, QStringLiteral("/forgot-password"));
}
