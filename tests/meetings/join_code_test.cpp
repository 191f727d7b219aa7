/*
 * Checks both sides of a join code: newJoinCode() must produce groups of 3, 4 and 3 characters
 * without repeats, and filteredCodeInput() must reduce typed text to what a code field may hold.
 */
#include "suite/meetings/model/join_code.h"

#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

using namespace meetings;

TEST(JoinCode, ThousandNewCodesHaveTheShapeAndNeverRepeat)
{
    // The 32 characters: every letter but l and o, every digit but 0 and 1.
    const QRegularExpression shape(QStringLiteral("^[a-kmnp-z2-9]{3}-[a-kmnp-z2-9]{4}-[a-kmnp-z2-9]{3}$"));
    QSet<QString> seen;
    for (int i = 0; i < 1000; ++i) {
        const QString code = newJoinCode();
        EXPECT_TRUE(shape.match(code).hasMatch()) << code.toStdString();
        seen.insert(code);
    }
    // A set drops duplicates, so 1000 entries mean that no code came twice.
    EXPECT_EQ(seen.size(), 1000);
    EXPECT_EQ(kCodeAlphabet.size(), 32);
}

TEST(JoinCode, TheCodeFieldKeepsLowerCaseLettersDigitsAndDashesUpToTwelve)
{
    const struct
    {
        const char *typed, *kept;
    } cases[] = {
        {"abc-defg-hij", "abc-defg-hij"},
        {"ABC-DEFG-HIJ", "abc-defg-hij"},
        {"abc defg_hij!", "abcdefghij"},
        {"abc-defg-hijklmn", "abc-defg-hij"},
        {"é<script>", "script"},
        {"", ""},
    };
    // Twelve is the length of a full code with its dashes: 3 + 1 + 4 + 1 + 3.
    for (const auto &c : cases)
        EXPECT_EQ(filteredCodeInput(QString::fromUtf8(c.typed)), QString::fromUtf8(c.kept)) << c.typed;
}
