/*
 * Checks the upload rules with tables of input and expected French text: why a file is refused,
 * how several refusals become one message, and how a file name is cleaned. An empty expected
 * message means that the file is accepted.
 */
#include "suite/drive/model/upload_rules.h"

#include <gtest/gtest.h>

using namespace drive;

struct UploadCase
{
    const char *name, *mime;
    qint64 size;
    const char *message;
};

TEST(UploadRules, RefusesInTheOrderOfTheRules)
{
    // Case does not matter in the checks, and messages show the lower-case form: x.SH is reported
    // as .sh. The size limit is inclusive, so exactly 100 Mo passes, a Mo being 1024 * 1024 bytes.
    const UploadCase cases[] = {
        {"photo.png", "image/png", 2048, ""},
        {"vide.txt", "text/plain", 0, "Fichier vide."},
        {"x.SH", "text/plain", 10, "Extension .sh non autorisée pour des raisons de sécurité."},
        {"page.txt", "Text/HTML", 10, "Type de fichier non autorisé (text/html)."},
        {"dessin.svg", "image/svg+xml", 10, "Type de fichier non autorisé (image/svg+xml)."},
        {"macro.docm", "application/octet-stream", 10, "Extension .docm non autorisée pour des raisons de sécurité."},
        {"archive.tar.gz", "application/gzip", 10, ""},
        {"sans extension", "", 10, ""},
        {"gros.bin", "", 150LL * 1024 * 1024, "Le fichier fait 150 Mo (max 100 Mo)."},
        {"juste.bin", "", 100LL * 1024 * 1024, ""},
        // Too large wins over every other refusal.
        {"gros.exe", "application/x-msdownload", 101LL * 1024 * 1024, "Le fichier fait 101 Mo (max 100 Mo)."},
    };
    for (const UploadCase &c : cases)
        EXPECT_EQ(uploadRefusal(QString::fromUtf8(c.name), QString::fromUtf8(c.mime), c.size), QString::fromUtf8(c.message)) << c.name;
}

TEST(UploadRules, GathersRefusalsInOneMessage)
{
    // A refusal without a reason is shown as "erreur", so its line is not left blank after the
    // name.
    EXPECT_EQ(refusalsMessage({{QStringLiteral("a.sh"), QStringLiteral("Extension .sh non autorisée pour des raisons de sécurité.")},
                               {QStringLiteral("b.txt"), QString()}}),
              QStringLiteral("Fichiers refusés :\n\na.sh : Extension .sh non autorisée pour des raisons de sécurité.\nb.txt : erreur"));
}

TEST(UploadRules, SafeFileNamesStayInTheChosenFolder)
{
    // Leading dots go, then separators and line breaks turn into underscores: ../../etc/passwd
    // becomes _.._etc_passwd. A name with nothing left falls back to "fichier".
    const std::pair<const char *, const char *> cases[] = {
        {"rapport.pdf", "rapport.pdf"},
        {"../../etc/passwd", "_.._etc_passwd"},
        {"..\\win\\x.exe", "_win_x.exe"},
        {".bashrc", "bashrc"},
        {"a\nb", "a_b"},
        {"   ", "fichier"},
        {"..", "fichier"},
    };
    for (const auto &[name, safe] : cases)
        EXPECT_EQ(safeFileName(QString::fromUtf8(name)), QString::fromUtf8(safe)) << name;
}
