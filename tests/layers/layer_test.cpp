// Reads every source file of the suite and the shell and fails on an include that
// crosses the layers, so the rule of docs/architecture.md lives in the build.
#include "include_layers.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace layers;

namespace {

const QDir kRoot(QStringLiteral(NIMBEO_SOURCE_DIR));

// The tree-relative path an include names: from the source folder ("suite/…", "shell/…")
// or beside the including file. Empty for a system or generated header.
QString resolved(const QString &includer, const QString &name)
{
    if (name.startsWith(QLatin1String("suite/")) || name.startsWith(QLatin1String("shell/")))
        return name;
    const QString beside = QDir::cleanPath(QFileInfo(includer).path() + QLatin1Char('/') + name);
    return QFile::exists(kRoot.filePath(beside)) ? beside : QString();
}

} // namespace

TEST(Layers, TheRuleTable)
{
    struct Case { const char *from, *to; bool allowed; };
    const Case cases[] = {
        {"suite/sheets/ui/sheets_page.cpp", "suite/sheets/model/workbook.h", true},
        {"suite/sheets/model/workbook.cpp", "suite/sheets/ui/sheet_grid.h", false},          // model → ui
        {"suite/sheets/model/workbook.cpp", "suite/frame/ui/frame_context.h", false},        // model → ui
        {"suite/contacts/model/contacts_store.cpp", "suite/mail/model/mail_store.h", true},  // through the model API
        {"suite/notes/ui/notes_page.cpp", "suite/writer/ui/writer_page.h", false},           // another app's ui
        {"suite/notes/ui/notes_page.cpp", "suite/common/richtext/editor/rich_text_editor.h", true},
        {"suite/common/json_fields.cpp", "suite/writer/model/node.h", false},                // common → app
        {"suite/common/json_fields.cpp", "suite/frame/model/store/key_value_store.h", false},
        {"suite/frame/model/library/document_library.cpp", "suite/deck/model/deck_content.h", false},
        {"suite/frame/ui/pages/launcher/launcher_page.cpp", "shell/suite.h", false},         // anything → shell
        {"suite/deck/ui/deck_page.cpp", "shell/suite.h", false},
        {"shell/suite.cpp", "suite/deck/ui/deck_page.h", true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(!crossing(QString::fromLatin1(c.from), QString::fromLatin1(c.to)).has_value(), c.allowed)
            << c.from << " → " << c.to;
}

TEST(Layers, NoIncludeOfTheTreeCrossesThem)
{
    static const QRegularExpression include(QStringLiteral(R"re(^\s*#\s*include\s*"([^"]+)")re"),
                                            QRegularExpression::MultilineOption);
    int files = 0;
    QStringList crossings;
    for (const QString &top : {QStringLiteral("suite"), QStringLiteral("shell")}) {
        QDirIterator it(kRoot.filePath(top), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = kRoot.relativeFilePath(it.next());
            QFile file(kRoot.filePath(path));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(path);
            ++files;
            const QString text = QString::fromUtf8(file.readAll());
            for (auto match = include.globalMatch(text); match.hasNext();) {
                const QString target = resolved(path, match.next().captured(1));
                if (const std::optional<QString> why = crossing(path, target))
                    crossings << QStringLiteral("%1 includes %2: %3").arg(path, target, *why);
            }
        }
    }
    EXPECT_GT(files, 100) << "the sources were not found under " NIMBEO_SOURCE_DIR;
    EXPECT_TRUE(crossings.isEmpty()) << qPrintable(crossings.join(QLatin1Char('\n')));
}
