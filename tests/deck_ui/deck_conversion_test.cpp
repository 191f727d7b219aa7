// nimbeo --convert-to pdf for presentations of another office suite, as a whole process: no
// window, one line per file, a clear message and a non-zero exit when a file cannot be converted.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// What a finished process left behind. The code is -1 when it crashed, which no expected exit code
// equals.
struct Outcome
{
    int code = -1;
    QString out, err;
};

// Waits for the process to end, at most two minutes, and then reads both streams as UTF-8.
Outcome run(const QString &program, const QStringList &arguments, bool headless = false)
{
    QProcess process;
    if (headless) {
        // The child gets a copy of the environment without any display to connect to. The platform
        // variable goes too, so that a setting made for the test run cannot help the program
        // along: it has to manage without a window by itself.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(u"DISPLAY"_s);
        environment.remove(u"WAYLAND_DISPLAY"_s);
        environment.remove(u"QT_QPA_PLATFORM"_s);
        process.setProcessEnvironment(environment);
    }
    process.start(program, arguments);
    process.waitForFinished(120000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

Outcome nimbeo(const QStringList &arguments) { return run(QStringLiteral(NIMBEO_BINARY), arguments, true); }

QString fixture(const QString &name) { return QStringLiteral(NIMBEO_DECK_FIXTURES "/") + name; }

} // namespace

TEST(DeckConversion, PresentationsOfAnotherOfficeSuiteBecomePdf)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(u"out"_s);
    // For each fixture, the page count and some words that must be found in the PDF's text.
    const struct
    {
        const char *name;
        int pages;
        QString words;
    } cases[] = {{"title_bullets", 3, u"Rapport annuel"_s}, {"picture_table", 1, u"Habitants"_s}, {"shapes_group", 1, u"Sombre"_s},
                 {"four_three", 1, u"Format 4:3"_s}};
    // The output folder is not made here, so the program has to create it.
    QStringList arguments{u"--convert-to"_s, u"pdf"_s, u"--outdir"_s, out};
    for (const auto &c : cases)
        arguments << fixture(QLatin1String(c.name) + u".pptx"_s);
    const Outcome converted = nimbeo(arguments);
    ASSERT_EQ(converted.code, 0) << converted.err.toStdString();
    QStringList lines;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString pdf = QDir(out).filePath(QLatin1String(c.name) + u".pdf"_s);
        // The lines are expected in the order of the arguments, each naming the input and then the
        // PDF.
        lines << fixture(QLatin1String(c.name) + u".pptx"_s) + u" -> "_s + pdf;
        const QString info = run(u"pdfinfo"_s, {pdf}).out;
        // The line break in the pattern ends the number, so 1 does not match a count of 10.
        EXPECT_TRUE(info.contains(QRegularExpression(u"Pages:\\s+%1\\n"_s.arg(c.pages)))) << info.toStdString();
        // The page is the same for the 4:3 file: the slide is fitted into the 16:9 frame.
        EXPECT_TRUE(info.contains(u"960 x 540 pts"_s)) << info.toStdString();
        EXPECT_TRUE(run(u"pdftotext"_s, {pdf, u"-"_s}).out.contains(c.words));
    }
    // Comparing the whole output also shows that nothing else was printed to it.
    EXPECT_EQ(converted.out.trimmed().split(u'\n'), lines);
}

TEST(DeckConversion, AFileThatCannotBeReadStopsWithAMessage)
{
    QTemporaryDir dir;
    QFile broken(dir.filePath(u"broken.pptx"_s));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // Starts with the signature of a ZIP entry, so a look at the first bytes is not enough to turn
    // it down; the archive itself has to be read.
    broken.write("PK\x03\x04 this is no archive");
    broken.close();
    const Outcome failed = nimbeo({u"--convert-to"_s, u"pdf"_s, u"--outdir"_s, dir.path(), broken.fileName()});
    EXPECT_EQ(failed.code, 1);
    EXPECT_TRUE(failed.err.contains(u"nimbeo: cannot convert "_s + broken.fileName() + u": it is not a ZIP container\n"_s)) << failed.err.toStdString();
    // A failed conversion must not leave a PDF behind.
    EXPECT_FALSE(QFile::exists(dir.filePath(u"broken.pdf"_s)));
    // A presentation is only turned into PDF.
    const Outcome wrongFormat = nimbeo({u"--convert-to"_s, u"docx"_s, u"--outdir"_s, dir.path(), fixture(u"four_three.pptx"_s)});
    // The input is a good one here, so it is the format alone that is refused.
    EXPECT_NE(wrongFormat.code, 0);
    EXPECT_FALSE(QFile::exists(dir.filePath(u"four_three.docx"_s)));
}
