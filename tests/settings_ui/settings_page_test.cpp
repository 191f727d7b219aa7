/*
 * Drives the settings page with simulated clicks and key presses, then checks what reached the
 * stores, the router and the storage behind them. Each fixture test starts signed in on /settings,
 * with a page built over a Frame whose stores share one TempStorage. Input goes through widgets
 * found by object name, and results are read from the widgets or straight from the stores. Tests
 * of persistence destroy the page and the Frame, then build a Frame over the reopened storage, so
 * only written state comes back. The order of the password checks is tested apart, as a plain
 * function without a page.
 */
#include "suite/frame/model/ai/ai_settings.h"
#include "suite/frame/model/apps/app_opener.h"
#include "suite/frame/model/i18n/language_store.h"
#include "suite/frame/model/i18n/translations.h"
#include "suite/frame/model/library/document_library.h"
#include "suite/frame/model/library/document_list.h"
#include "suite/frame/model/network/network_policy.h"
#include "suite/frame/model/releases/seen_releases.h"
#include "suite/frame/model/routing/router.h"
#include "suite/frame/model/session/session_store.h"
#include "suite/frame/model/theme/theme_store.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/pages/launcher/launcher_services.h"
#include "suite/frame/ui/pages/settings/settings_page.h"
#include "suite/frame/ui/pages/settings/settings_sections.h"
#include "suite/frame/ui/pages/settings/settings_widgets.h"
#include "suite/frame/ui/shell/dialogs.h"
#include "suite/frame/ui/shell/link_opener.h"
#include "support/temp_storage.h"
#include "support/recording_notifier.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The frame's stores over one storage, restored as a start of the program restores them.
struct Frame
{
    explicit Frame(frame::KeyValueStore &kv)
        : storage(kv)
        , library(&kv)
        , session(&kv)
        , language(&kv)
        , theme(&kv)
        , ai(&kv)
        , tr(language)
        , router([this] { return session.isAuthenticated(); })
        , apps(library, router)
        , seen(kv)
        , frame{library, session, language, theme, tr, router, dialogs, links, network, apps, launcher, sources, notifier, seen}
    {
        // Loads the saved state before a page can be built on these stores. A Frame made over
        // storage that was used before therefore starts with what the earlier Frame wrote.
        library.restore();
        session.restore();
        language.restore();
        theme.restore();
        ai.restore();
        // Links are recorded in opened instead of going to the system, so a test can inspect them
        // and no browser starts.
        links.setSystemHandler([this](const QUrl &url) { opened.append(url); });
    }

    // Members are initialised in this order, whatever the constructor's list says, and later ones
    // are built from earlier ones: tr from language, apps from library and router, frame from
    // nearly all the others. Moving frame further up would hand it objects that are not
    // constructed yet.
    frame::KeyValueStore &storage;
    frame::DocumentLibrary library;
    frame::SessionStore session;
    frame::LanguageStore language;
    frame::ThemeStore theme;
    frame::AiSettingsStore ai;
    frame::Translator tr;
    frame::Router router;
    frame::Dialogs dialogs;
    frame::LinkOpener links;
    frame::NetworkPolicy network;
    frame::AppOpener apps;
    frame::LauncherServices launcher;
    QList<frame::DocumentSource> sources;
    RecordingNotifier notifier;
    frame::SeenReleases seen;
    frame::FrameContext frame;
    QList<QUrl> opened;
};

class SettingsPageTest : public ::testing::Test
{
protected:
    // The session is opened before the push because the router was given a check that asks
    // session.isAuthenticated().
    void SetUp() override
    {
        open();
        f->session.openLocalSession(u"Marie Curie"_s, u"m@example.org"_s);
        f->router.push(u"/settings"_s);
        makePage();
    }

    void open() { f = std::make_unique<Frame>(storage.store()); }

    // Acts as an end and a new start of the program. The page goes first because it was built on
    // the Frame, and the Frame goes before reopen() because its stores work on the old storage
    // object. Assigning to f without the reset would reopen the storage while the old Frame still
    // lived. Nobody signs in again here, so a user seen afterwards came from storage.
    void restart()
    {
        page.reset();
        f.reset();
        f = std::make_unique<Frame>(storage.reopen());
        makePage();
    }

    // The page is shown and its events processed so that the layout is done before the first
    // simulated click needs a widget's position.
    void makePage()
    {
        page = std::make_unique<frame::SettingsPage>(f->frame, f->ai);
        page->resize(1280, 800);
        page->show();
        QApplication::processEvents();
    }

    // Looks a widget up by object name and returns the first match that is not hidden within the
    // page. A lone match is returned even when hidden, which lets tests check that a label such as
    // password-hint is hidden. With no match, or several that are all hidden, it records a test
    // failure and returns null.
    template <class T = QWidget>
    T *find(const QString &name)
    {
        const QList<T *> all = page->findChildren<T *>(name);
        // Rebuilt parts linger until deleted: the visible one counts.
        for (T *w : all)
            if (w->isVisibleTo(page.get()) || all.size() == 1)
                return w;
        ADD_FAILURE() << qPrintable(name);
        return nullptr;
    }

    void clickNav(const char *key)
    {
        QTest::mouseClick(find<QPushButton>(u"settings-nav-"_s + QLatin1String(key)), Qt::LeftButton);
        QApplication::processEvents();
    }

    // Replaces the field's content rather than adding to it. An empty text sends no keys, so the
    // field is just cleared. One letter outside ASCII, such as the è in "Irène", makes the whole
    // text go in through insert().
    void type(const QString &field, const QString &text)
    {
        QLineEdit *edit = find<QLineEdit>(field);
        edit->clear();
        // The test key map covers ASCII only; other letters arrive as a paste would.
        bool ascii = true;
        for (QChar c : text)
            ascii = ascii && c.unicode() < 0x80;
        if (ascii)
            QTest::keyClicks(edit, text);
        else
            edit->insert(text);
    }

    // The first call lets a pending redraw happen. The second carries out deleteLater() requests,
    // which processEvents() alone may leave waiting, so that a later find() does not meet the
    // replaced widgets.
    void settle()
    {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Declared first and so destroyed last: the page goes before the Frame, and the Frame before
    // the storage it works on.
    TempStorage storage;
    std::unique_ptr<Frame> f;
    std::unique_ptr<frame::SettingsPage> page;
};

} // namespace

TEST_F(SettingsPageTest, OpensOnProfileWithInitialsNameAndRole)
{
    EXPECT_EQ(page->section(), frame::SettingsPage::Profile);
    EXPECT_TRUE(find<QPushButton>(u"settings-nav-profil"_s)->isChecked());
    EXPECT_EQ(find<frame::InitialsAvatar>(u"profile-avatar"_s)->initials(), u"MC"_s);
    EXPECT_EQ(find<QLabel>(u"profile-role"_s)->text(), u"Utilisateur"_s);
    EXPECT_EQ(find<QLineEdit>(u"profile-email-field"_s)->text(), u"m@example.org"_s);
    EXPECT_TRUE(find<QLineEdit>(u"profile-email-field"_s)->isReadOnly());

    // The avatar follows the name being typed, and falls back to the stored name.
    type(u"profile-name-field"_s, u"ada king lovelace"_s);
    // The initials come from the first two words and are upper-cased, so three words give AK and
    // not AKL.
    EXPECT_EQ(find<frame::InitialsAvatar>(u"profile-avatar"_s)->initials(), u"AK"_s);
    type(u"profile-name-field"_s, u"   "_s);
    EXPECT_EQ(find<frame::InitialsAvatar>(u"profile-avatar"_s)->initials(), u"MC"_s);
}

TEST_F(SettingsPageTest, DisplayNameIsTrimmedAndBlankNamesChangeNothing)
{
    // Both ways of saving are tried with a blank name, the button and the Return key, and neither
    // may change the user or show the confirmation.
    QPushButton *save = find<QPushButton>(u"profile-save"_s);
    type(u"profile-name-field"_s, u"    "_s);
    QTest::mouseClick(save, Qt::LeftButton);
    QTest::keyClick(find<QLineEdit>(u"profile-name-field"_s), Qt::Key_Return);
    EXPECT_EQ(f->session.user()->name, u"Marie Curie"_s);
    EXPECT_EQ(save->text(), u"Enregistrer"_s) << "no confirmation for a blank name";

    type(u"profile-name-field"_s, u"  Irène Joliot-Curie "_s);
    QTest::keyClick(find<QLineEdit>(u"profile-name-field"_s), Qt::Key_Return);
    EXPECT_EQ(f->session.user()->name, u"Irène Joliot-Curie"_s);
    EXPECT_EQ(save->text(), u"Enregistré"_s);
    EXPECT_EQ(find<QLabel>(u"profile-name"_s)->text(), u"Irène Joliot-Curie"_s);
    // The confirmation on the button is temporary. The macro keeps processing events until the old
    // text is back, for at most three seconds.
    QTRY_COMPARE_WITH_TIMEOUT(save->text(), u"Enregistrer"_s, 3000);

    // The name checked above could have been held in memory alone; after a restart it must come
    // from storage.
    restart();
    EXPECT_EQ(f->session.user()->name, u"Irène Joliot-Curie"_s);
}

TEST(PasswordChange, ChecksRunInTheirOrder)
{
    struct Case
    {
        const char *current, *next, *confirm, *problem;
    };
    // The first two rows break several rules at once and so fix which problem is reported first.
    // With no current password, a five-letter new one and a different confirmation, the answer is
    // still fillAll; with the current password filled in, tooShort comes before mismatch. An empty
    // problem means the change may go ahead.
    const Case cases[] = {
        {"", "short", "other", "fillAll"},
        {"old-secret", "short", "different", "tooShort"},
        {"old-secret", "longenough1", "longenough2", "mismatch"},
        {"same-secret", "same-secret", "same-secret", "sameAsCurrent"},
        {"old-secret", "new-secret", "new-secret", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(frame::passwordChangeProblem(QString::fromUtf8(c.current), QString::fromUtf8(c.next), QString::fromUtf8(c.confirm)),
                  QString::fromUtf8(c.problem))
            << c.current << " / " << c.next << " / " << c.confirm;
}

TEST_F(SettingsPageTest, PasswordFormShowsItsChecksAndTheServiceRefusal)
{
    clickNav("securite");
    EXPECT_EQ(page->section(), frame::SettingsPage::Security);
    QPushButton *change = find<QPushButton>(u"change-password"_s);
    QLabel *hint = find<QLabel>(u"password-hint"_s);
    QLabel *error = find<QLabel>(u"password-error"_s);
    EXPECT_FALSE(change->isEnabled());
    EXPECT_TRUE(hint->isHidden());

    type(u"current-password"_s, u"same-secret"_s);
    // Four characters are under the minimum of eight, so the hint appears while typing, before any
    // click.
    type(u"new-password"_s, u"same"_s);
    EXPECT_FALSE(hint->isHidden());
    EXPECT_EQ(hint->text(), u"Au moins 8 caractères requis."_s);
    type(u"new-password"_s, u"same-secret"_s);
    EXPECT_TRUE(hint->isHidden());
    EXPECT_FALSE(change->isEnabled()) << "the confirmation is still empty";
    type(u"confirm-password"_s, u"same-secre"_s);
    EXPECT_FALSE(find<QLabel>(u"password-match"_s)->property("matches").toBool());
    type(u"confirm-password"_s, u"same-secret"_s);
    EXPECT_TRUE(find<QLabel>(u"password-match"_s)->property("matches").toBool());
    ASSERT_TRUE(change->isEnabled());

    // A new password equal to the current one leaves the button enabled, since the match label and
    // the length are both satisfied. That rule is applied on the click, which is why its message
    // appears in the error label.
    QTest::mouseClick(change, Qt::LeftButton);
    EXPECT_FALSE(error->isHidden());
    EXPECT_EQ(error->text(), u"Le nouveau mot de passe doit être différent de l'actuel."_s);

    // A change that passes every check reaches the session store, which has no service here.
    type(u"new-password"_s, u"new-secret"_s);
    type(u"confirm-password"_s, u"new-secret"_s);
    QTest::mouseClick(change, Qt::LeftButton);
    EXPECT_EQ(error->text(), u"Service non disponible"_s);
    EXPECT_TRUE(find<QLabel>(u"password-success"_s)->isHidden());
    EXPECT_EQ(find<QLineEdit>(u"current-password"_s)->text(), u"same-secret"_s) << "fields stay after a refusal";
}

TEST_F(SettingsPageTest, DeleteStaysDisabledUntilTheAddressMatchesIgnoringCase)
{
    clickNav("securite");
    QWidget *panel = find(u"delete-panel"_s);
    EXPECT_TRUE(panel->isHidden());
    QTest::mouseClick(find<QPushButton>(u"delete-account"_s), Qt::LeftButton);
    EXPECT_FALSE(panel->isHidden());
    EXPECT_EQ(find<QLabel>(u"delete-ask"_s)->text(),
              u"Saisissez votre adresse email m@example.org pour confirmer la suppression."_s);
    EXPECT_EQ(find<QLineEdit>(u"delete-email"_s)->placeholderText(), u"m@example.org"_s);

    QPushButton *confirm = find<QPushButton>(u"delete-confirm"_s);
    // Near misses: nothing typed, one letter short, a trailing space and another address. The
    // space shows that the typed address is compared without trimming, although case is ignored.
    for (const QString &typed : {u""_s, u"m@example.or"_s, u"m@example.org "_s, u"x@example.org"_s}) {
        type(u"delete-email"_s, typed);
        EXPECT_FALSE(confirm->isEnabled()) << qPrintable(typed);
    }
    type(u"delete-email"_s, u"M@Example.ORG"_s);
    ASSERT_TRUE(confirm->isEnabled());

    QTest::mouseClick(confirm, Qt::LeftButton);
    QLabel *error = find<QLabel>(u"delete-error"_s);
    EXPECT_EQ(error->text(), u"Service non disponible"_s);
    EXPECT_FALSE(error->isHidden());
    // A refused deletion must leave the user signed in and on the same page.
    EXPECT_TRUE(f->session.isAuthenticated());
    EXPECT_EQ(f->router.current().path, u"/settings"_s);
    QTest::keyClick(find<QLineEdit>(u"delete-email"_s), Qt::Key_Backspace);
    EXPECT_TRUE(error->isHidden()) << "typing again clears the error";

    QTest::mouseClick(find<QPushButton>(u"delete-cancel"_s), Qt::LeftButton);
    EXPECT_TRUE(panel->isHidden());
    // Cancelling also empties the field, so opening the panel again does not start with a
    // confirmed address.
    EXPECT_TRUE(find<QLineEdit>(u"delete-email"_s)->text().isEmpty());
}

TEST_F(SettingsPageTest, KeyIsForTheRunOnlyWhileTheModelIsKept)
{
    clickNav("ia");
    QLineEdit *key = find<QLineEdit>(u"ai-key"_s);
    EXPECT_EQ(key->echoMode(), QLineEdit::Password);
    type(u"ai-key"_s, u"  secret-key-123  "_s);
    QPushButton *save = find<QPushButton>(u"ai-save-key"_s);
    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_EQ(f->ai.apiKey(), u"secret-key-123"_s);
    EXPECT_EQ(save->text(), u"Enregistré"_s);

    ASSERT_GE(frame::aiModels().size(), 2);
    // Picks a model that is not the current one, so the click has to change something. The size
    // check above makes both indexes valid.
    const frame::AiModel &other = frame::aiModels().at(1).id == f->ai.model() ? frame::aiModels().at(0) : frame::aiModels().at(1);
    QPushButton *choice = find<QPushButton>(u"ai-model-"_s + other.id);
    QTest::mouseClick(choice, Qt::LeftButton);
    EXPECT_EQ(f->ai.model(), other.id) << "stored at once";
    EXPECT_TRUE(choice->isChecked());
    // Reads the stored bytes directly, because the store's own getter could not tell whether the
    // key had been written out.
    EXPECT_FALSE(QString::fromUtf8(storage.store().get(u"nimbeo-ai-settings"_s).value_or(QByteArray())).contains(u"secret-key"_s));

    QTest::mouseClick(find<QPushButton>(u"ai-get-key"_s), Qt::LeftButton);
    ASSERT_EQ(f->opened.size(), 1);
    EXPECT_EQ(f->opened[0].scheme(), u"https"_s);

    restart();
    EXPECT_TRUE(f->ai.apiKey().isEmpty());
    EXPECT_EQ(f->ai.model(), other.id);
    // A rebuilt page opens on the profile section, so the test has to go back to this one.
    clickNav("ia");
    EXPECT_TRUE(find<QLineEdit>(u"ai-key"_s)->text().isEmpty());
    EXPECT_TRUE(find<QPushButton>(u"ai-model-"_s + other.id)->isChecked());
}

TEST_F(SettingsPageTest, DarkModeSwitchIsStoredAndLanguageRedrawsAtOnce)
{
    clickNav("apparence");
    EXPECT_EQ(find<QLabel>(u"dark-mode-state"_s)->text(), u"Inactif"_s);
    QTest::mouseClick(find<frame::ToggleSwitch>(u"dark-mode"_s), Qt::LeftButton);
    // Changing the theme or the language rebuilds the page's widgets. Each check after settle()
    // looks its widget up again instead of keeping a pointer from before the click.
    settle();
    EXPECT_TRUE(f->theme.isDark());
    EXPECT_EQ(page->section(), frame::SettingsPage::Appearance) << "the chosen section survives the redraw";
    EXPECT_TRUE(find<frame::ToggleSwitch>(u"dark-mode"_s)->isChecked());
    EXPECT_EQ(find<QLabel>(u"dark-mode-state"_s)->text(), u"Actif"_s);

    QTest::mouseClick(find<QPushButton>(u"lang-en"_s), Qt::LeftButton);
    settle();
    EXPECT_EQ(f->language.lang(), u"en"_s);
    EXPECT_EQ(find<QPushButton>(u"settings-nav-profil"_s)->text(), u"Profile"_s);
    EXPECT_EQ(find<QPushButton>(u"settings-sign-out"_s)->text(), u"Sign out"_s);
    EXPECT_EQ(find<QLabel>(u"dark-mode-state"_s)->text(), u"On"_s);
    EXPECT_TRUE(find<QPushButton>(u"lang-en"_s)->isChecked());

    // A new start reads the dark choice before any page exists.
    page.reset();
    f.reset();
    // No page is made here: the Frame's constructor alone restores the theme and the language.
    Frame again(storage.reopen());
    EXPECT_TRUE(again.theme.isDark());
    EXPECT_EQ(again.language.lang(), u"en"_s);
}

TEST_F(SettingsPageTest, SignOutEndsTheSessionAndOpensLogin)
{
    // QPointer becomes null if signing out deletes the button, so no dangling pointer is left in
    // the test.
    QPointer<QPushButton> signOut = find<QPushButton>(u"settings-sign-out"_s);
    QTest::mouseClick(signOut, Qt::LeftButton);
    EXPECT_FALSE(f->session.isAuthenticated());
    EXPECT_FALSE(f->session.user().has_value());
    EXPECT_EQ(f->router.current().path, u"/login"_s);
    // With a single entry in the history, going back cannot return to the settings page after
    // signing out.
    EXPECT_EQ(f->router.history().size(), 1) << "the settings entry was replaced";
}

TEST_F(SettingsPageTest, BackLeadsToTheDashboard)
{
    QTest::mouseClick(find<QWidget>(u"settings-back"_s), Qt::LeftButton);
    EXPECT_EQ(f->router.current().path, u"/dashboard"_s);
}
