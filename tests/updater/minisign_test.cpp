/*
 * Exercises what the updater accepts: signed packages, version order and the manifest that
 * announces a release. The signature tests sign small packages with keys from SigningKit, then
 * hand them either to Updater::verify, which also checks the version in the trusted comment, or to
 * the minisign functions directly. The manifest tests feed in literal strings. The tests share no
 * objects, so their order does not matter.
 */
#include "signing_kit.h"

#include "suite/frame/model/network/network_policy.h"
#include "suite/updater/minisign.h"
#include "suite/updater/update_manifest.h"
#include "suite/updater/updater.h"

#include <gtest/gtest.h>

namespace {

// One row of the table below. comment is what gets signed as trusted comment, tamper alters the
// package after signing, and otherKey signs with a key the updater was not given.
struct SignatureCase
{
    const char *name;
    bool legacy;
    QString comment;
    bool tamper;
    bool otherKey;
    bool expectGood;
};

} // namespace

TEST(Minisign, BothFormsVerifyAndEveryAlterationIsRefused)
{
    const SigningKit kit, other;
    const QByteArray package = QByteArray("#!/bin/sh\necho nimbeo 1.1.0\n").repeated(50);
    frame::NetworkPolicy network;
    updater::UpdaterConfig config;
    config.publicKey = kit.publicKey();
    const updater::Updater updater(network, config);

    const SignatureCase cases[] = {
        {"prehashed", false, QStringLiteral("version:1.1.0"), false, false, true},
        {"legacy", true, QStringLiteral("timestamp:1\tversion:1.1.0"), false, false, true},
        {"tampered", false, QStringLiteral("version:1.1.0"), true, false, false},
        {"tampered legacy", true, QStringLiteral("version:1.1.0"), true, false, false},
        {"other key", false, QStringLiteral("version:1.1.0"), false, true, false},
        {"older version replayed", false, QStringLiteral("version:1.0.5"), false, false, false},
        {"version only in a file name", false, QStringLiteral("file:nimbeo-1.1.0"), false, false, false},
        {"longer version", false, QStringLiteral("version:1.1.0.1"), false, false, false},
    };
    for (const SignatureCase &c : cases) {
        const QString signature = (c.otherKey ? other : kit).sign(package, c.comment, c.legacy);
        QByteArray served = package;
        // Index 10 is the e of echo, just after the first newline: the length stays the same and
        // one byte differs.
        if (c.tamper)
            served[10] = 'X';
        const QString error = updater.verify(served, signature, QStringLiteral("1.1.0"));
        EXPECT_EQ(error.isEmpty(), c.expectGood) << c.name << ": " << qPrintable(error);
    }
}

TEST(Minisign, AForgedTrustedCommentAndMalformedInputAreRefused)
{
    const SigningKit kit;
    const QByteArray package("program");
    const auto key = minisign::parsePublicKey(kit.publicKey());
    ASSERT_TRUE(key);
    EXPECT_EQ(key->keyId.size(), 8);

    // The file signature stays valid, but the comment was rewritten after signing.
    QByteArray text = QByteArray::fromBase64(kit.sign(package, QStringLiteral("version:1.0.5")).toLatin1());
    // Both versions have the same length, and the package is untouched. What no longer matches is
    // minisign's second signature, which covers the trusted comment.
    text.replace("version:1.0.5", "version:1.1.0");
    const minisign::Verified forged = minisign::verify(*key, text, package);
    EXPECT_FALSE(forged.ok);

    const minisign::Verified good = minisign::verify(*key, QByteArray::fromBase64(kit.sign(package, QStringLiteral("version:2")).toLatin1()), package);
    EXPECT_TRUE(good.ok) << qPrintable(good.error);
    EXPECT_EQ(good.trustedComment, QStringLiteral("version:2"));

    for (const QByteArray &bad : {QByteArray(), QByteArray("not a signature"), QByteArray("untrusted comment: x\n!!!\ntrusted comment: y\n@@@\n")})
        EXPECT_FALSE(minisign::verify(*key, bad, package).ok);
    EXPECT_FALSE(minisign::parsePublicKey("RWQ"));
    EXPECT_FALSE(minisign::parsePublicKey(""));
    // The key line alone is a key too.
    const QByteArray keyLine = QByteArray::fromBase64(kit.publicKey()).split('\n').value(1);
    EXPECT_TRUE(minisign::parsePublicKey(keyLine));
}

TEST(UpdateManifest, VersionsCompareAsReleases)
{
    struct Case { const char *a; const char *b; int order; };
    // The parts compare as numbers, so 10 is above 9 and beta.10 above beta.2; absent parts count
    // as 0, a leading v is ignored, and a pre-release comes before its release.
    const Case cases[] = {
        {"1.1.0", "1.0.0", 1}, {"1.0.0", "1.0.0", 0}, {"v1.0.0", "1.0.0", 0}, {"1.0.10", "1.0.9", 1},
        {"1.0", "1.0.0", 0},   {"1.1.0-beta.2", "1.1.0", -1}, {"1.1.0-beta.2", "1.1.0-beta.10", -1},
        {"1.1.0-alpha", "1.1.0-beta", -1}, {"2.0.0", "10.0.0", -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(updater::compareVersions(QLatin1String(c.a), QLatin1String(c.b)), c.order) << c.a << " vs " << c.b;
    // The result is optional: an unreadable version gives no value, which is not the same as 0 for
    // equal.
    for (const char *bad : {"", "latest", "1..0", "1.0.x", "1.0.0-"})
        EXPECT_FALSE(updater::compareVersions(QLatin1String(bad), QStringLiteral("1.0.0"))) << bad;
}

TEST(UpdateManifest, ReadsTheFieldsAndKeepsTheRest)
{
    QString error;
    const auto manifest = updater::UpdateManifest::parse(R"({"version":"1.1.0","notes":"Plus rapide","pub_date":"2026-06-01T10:00:00Z",
        "platforms":{"linux-x86_64":{"url":"https://u/p","signature":"c2ln"},"broken":{"url":3}},"channel":"stable"})", &error);
    ASSERT_TRUE(manifest) << qPrintable(error);
    EXPECT_EQ(manifest->notes, QStringLiteral("Plus rapide"));
    // The entry whose url is a number is dropped without failing the rest, while the unknown
    // channel field lands in extra.
    EXPECT_EQ(manifest->platforms.keys(), QStringList{QStringLiteral("linux-x86_64")});
    EXPECT_EQ(manifest->extra.value(QStringLiteral("channel")).toString(), QStringLiteral("stable"));

    for (const char *bad : {"", "[]", R"({"notes":"x"})", R"({"version":5})", R"({"version":"soon"})"}) {
        // Cleared so that a message left by the previous input cannot satisfy the check.
        error.clear();
        EXPECT_FALSE(updater::UpdateManifest::parse(bad, &error)) << bad;
        EXPECT_FALSE(error.isEmpty()) << bad;
    }
}
