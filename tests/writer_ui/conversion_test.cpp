// nimbeo --convert-to for word-processing files, as a whole process: no window, one line per
// file, a clear message and a non-zero exit at the first file that cannot be converted.
#include "suite/common/zip/zip_archive.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The folder comes from the build as a string literal, which the compiler joins to the file name.
const QString kFixture = QStringLiteral(NIMBEO_WRITER_FIXTURES "/other_word_processor.docx");

// The code starts at -1, a value none of the tests expects, so a run that gave no exit code cannot
// pass for a good one.
struct Outcome
{
    int code = -1;
    QString out, err;
};

// Runs the program to its end, for two minutes at most, and keeps its exit code and both outputs.
Outcome nimbeo(const QStringList &arguments)
{
    QProcess process;
    // No display at all: the conversion must not need one.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // An inherited platform such as "offscreen" would hide a need for a display, so this variable
    // goes as well.
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(NIMBEO_BINARY), arguments);
    process.waitForFinished(120000);
    // An exit code means something only after a normal exit, so a crash is reported as -1.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// A file that cannot be opened gives an empty array, which fails the comparisons with a non-empty
// start.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(WriterConversion, EachFormatFromADocxOfAnotherWordProcessor)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out"));
    // Text formats are known by their first words, the PDF by its header and the docx by the
    // signature of a zip archive, which is what a docx is.
    const struct
    {
        const char *format, *extension;
        QByteArray start;
    } cases[] = {{"txt", ".txt", "Rapport d'essai\n\nUn texte avec du gras"}, {"md", ".md", "# Rapport d'essai"},
                 {"html", ".html", "<!DOCTYPE html>"}, {"pdf", ".pdf", "%PDF-"}, {"docx", ".docx", "PK\x03\x04"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.format);
        // The test does not create the output folder, so the first run has to make it and the
        // later ones must accept that it exists.
        const Outcome run = nimbeo({QStringLiteral("--convert-to"), QLatin1String(c.format), QStringLiteral("--outdir"), out, kFixture});
        EXPECT_EQ(run.code, 0) << run.err.toStdString();
        const QString written = QDir(out).filePath(QStringLiteral("other_word_processor") + QLatin1String(c.extension));
        // The whole output is compared, so anything printed besides the one line for this file
        // fails the test.
        EXPECT_EQ(run.out.trimmed(), kFixture + QStringLiteral(" -> ") + written);
        EXPECT_TRUE(contents(written).startsWith(c.start)) << contents(written).left(80).toStdString();
    }
    // The loop looks only at the start of each file; this looks for a passage further on in the
    // text.
    EXPECT_TRUE(contents(QDir(out).filePath(QStringLiteral("other_word_processor.txt"))).contains("Sous-point"));
}

TEST(WriterConversion, TheFirstBadFileStopsWithAMessage)
{
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("bon.md"));
    {
        // The block ends the life of the file object, which closes it, so the text is on disk
        // before the program reads it.
        QFile f(good);
        f.open(QIODevice::WriteOnly);
        f.write("# Bon\n\nTexte.");
    }
    // The second entry has a name that climbs out of the archive, which the conversion must refuse
    // with its own message.
    zipfile::Writer traversal;
    traversal.add(QStringLiteral("word/document.xml"), "<w:document/>");
    traversal.add(QStringLiteral("../../../etc/evil"), "x");
    const QString bad = dir.filePath(QStringLiteral("mauvais.docx"));
    {
        QFile f(bad);
        f.open(QIODevice::WriteOnly);
        f.write(*traversal.finish());
    }
    const QString later = dir.filePath(QStringLiteral("ensuite.txt"));
    {
        QFile f(later);
        f.open(QIODevice::WriteOnly);
        f.write("ensuite");
    }
    const QString out = dir.filePath(QStringLiteral("out"));
    // Options are written with "=" here, unlike in the other tests. The bad file stands between
    // two good ones, to show that earlier work is kept and later files are not started.
    const Outcome run = nimbeo({QStringLiteral("--convert-to=pdf"), QStringLiteral("--outdir=") + out, good, bad, later});
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("cannot convert ") + bad)) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QLatin1String("outside the container"))) << run.err.toStdString();
    EXPECT_TRUE(QFile::exists(QDir(out).filePath(QStringLiteral("bon.pdf"))));
    EXPECT_FALSE(QFile::exists(QDir(out).filePath(QStringLiteral("mauvais.pdf"))));
    EXPECT_FALSE(QFile::exists(QDir(out).filePath(QStringLiteral("ensuite.pdf"))));
    EXPECT_EQ(QDir(out).entryList(QDir::Files), QStringList{QStringLiteral("bon.pdf")}) << "nothing half-written";
}

TEST(WriterConversion, MalformedRequestsAndUnreadableInputs)
{
    QTemporaryDir dir;
    const QString odt = dir.filePath(QStringLiteral("lettre.odt"));
    // Opening for writing creates an empty file, and the temporary object closes it at the end of
    // the statement.
    QFile(odt).open(QIODevice::WriteOnly);
    // Code 2 is for a request that makes no sense, here an unknown target format and then no input
    // file. Code 1 is for a sound request that fails on a file.
    EXPECT_EQ(nimbeo({QStringLiteral("--convert-to"), QStringLiteral("odt"), kFixture}).code, 2);
    EXPECT_EQ(nimbeo({QStringLiteral("--convert-to"), QStringLiteral("docx")}).code, 2);
    const Outcome unsupported = nimbeo({QStringLiteral("--convert-to"), QStringLiteral("txt"), QStringLiteral("--outdir"), dir.path(), odt});
    EXPECT_EQ(unsupported.code, 1);
    EXPECT_TRUE(unsupported.err.contains(QLatin1String(".docx, .md"))) << unsupported.err.toStdString();
    // The name ends in a supported extension, so the failure comes from reading the file and not
    // from its type.
    const Outcome missing = nimbeo({QStringLiteral("--convert-to"), QStringLiteral("txt"), QStringLiteral("--outdir"), dir.path(), dir.filePath(QStringLiteral("absent.docx"))});
    EXPECT_EQ(missing.code, 1);
    EXPECT_TRUE(missing.err.contains(QLatin1String("cannot read")));
    // A file where the folder should be.
    const Outcome unwritable = nimbeo({QStringLiteral("--convert-to"), QStringLiteral("txt"), QStringLiteral("--outdir"), odt + QStringLiteral("/out"), kFixture});
    EXPECT_EQ(unwritable.code, 1);
}
