// The real program in a real X window: ten seconds of typing without a pause, then the
// process is killed. Reopening the document brings back all but the last moments.
#include "shell/main_window.h"
#include "shell/suite.h"
#include "suite/common/richtext/editor/rich_text_editor.h"
#include "suite/frame/model/store/key_value_store.h"
#include "suite/frame/ui/routing/page_host.h"
#include "suite/writer/ui/writer_page.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <gtest/gtest.h>

using namespace writer;

namespace {

// An X server of its own for the test, on the display it chose.
class XServer
{
public:
    // The server picks a free display itself and writes its number to the descriptor named after
    // -displayfd. Descriptor 1 is its standard output, so the number arrives through m_server: a
    // line "99" becomes ":99". False means that Xvfb did not start or sent no number.
    bool start()
    {
        m_server.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                                 QStringLiteral("0"), QStringLiteral("1280x800x24"), QStringLiteral("-nolisten"),
                                                 QStringLiteral("tcp")});
        if (!m_server.waitForStarted(5000))
            return false;
        // Output can arrive in pieces, so this waits for a whole line. A wait that times out, or a
        // server that exits, ends the loop; readLine then gives nothing and start returns false.
        while (!m_server.canReadLine() && m_server.waitForReadyRead(5000)) {}
        const QByteArray number = m_server.readLine().trimmed();
        m_display = QStringLiteral(":") + QString::fromLatin1(number);
        return !number.isEmpty();
    }
    ~XServer()
    {
        m_server.kill();
        m_server.waitForFinished(2000);
    }
    const QString &display() const { return m_display; }

private:
    QProcess m_server;
    QString m_display;
};

// Runs one command to its end and returns what it printed. A tool that fails to start shows only
// as an empty string, which the window search below treats as "not yet".
QString xdotool(const QString &display, const QStringList &args, int timeoutMs = 15000)
{
    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display);
    tool.setProcessEnvironment(env);
    tool.start(QStringLiteral("xdotool"), args);
    tool.waitForFinished(timeoutMs);
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

} // namespace

TEST(WriterCrashRecovery, KilledWhileTypingTheRealProgramLosesOnlyTheLastMoments)
{
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        GTEST_SKIP() << "needs Xvfb and xdotool (tools/setup installs them)";
    QTemporaryDir data;
    QString docId;
    {
        // The inner scope closes the suite and then the store before the program opens the same
        // folder. Only the document's id outlives it.
        frame::SqliteKeyValueStore storage(data.path());
        Suite suite(storage);
        suite.session().openLocalSession(QStringLiteral("Marie Curie"), QStringLiteral("marie@example.org"));
        docId = suite.library().createDoc().id;
    }
    XServer x;
    ASSERT_TRUE(x.start());

    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // An inherited platform choice, such as offscreen, would keep the program off the X server and
    // make DISPLAY useless.
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.insert(QStringLiteral("DISPLAY"), x.display());
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(NIMBEO_BINARY), {QStringLiteral("--data-dir"), data.path(), QStringLiteral("--route"),
                                                  QStringLiteral("/writer/") + docId});
    ASSERT_TRUE(program.waitForStarted(5000));
    QString window;
    // Asks every 250 ms for up to twenty seconds. When the search prints several window ids,
    // section keeps the last line.
    for (QDeadlineTimer deadline(20000); window.isEmpty() && !deadline.hasExpired(); QThread::msleep(250))
        window = xdotool(x.display(), {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                                       QString::number(program.processId())}).section(QLatin1Char('\n'), -1);
    ASSERT_FALSE(window.isEmpty()) << "no window appeared";
    xdotool(x.display(), {QStringLiteral("windowsize"), window, QStringLiteral("1280"), QStringLiteral("800")});
    QThread::msleep(800);
    // A click on the page's first line gives the window the keyboard.
    xdotool(x.display(), {QStringLiteral("mousemove"), QStringLiteral("--window"), window, QStringLiteral("640"), QStringLiteral("310"),
                          QStringLiteral("click"), QStringLiteral("1")});
    QThread::msleep(300);

    const QString alphabet = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
    QString typed;
    QElapsedTimer typing;
    typing.start();
    // Each pass blocks until its 26 keys are sent, about 650 ms at 25 ms a key. The clock is read
    // only between passes, so typing runs somewhat past ten seconds and typedMs records the real
    // length.
    while (typing.elapsed() < 10000) {
        xdotool(x.display(), {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("25"), alphabet});
        typed += alphabet;
    }
    const qint64 typedMs = typing.elapsed();
    program.kill(); // SIGKILL: no flush, no goodbye
    // The process has to be gone before its data folder is opened again below.
    program.waitForFinished(5000);

    frame::SqliteKeyValueStore storage(data.path());
    Suite suite(storage);
    MainWindow restarted(suite, {});
    restarted.show();
    suite.router().push(QStringLiteral("/writer/") + docId);
    QApplication::processEvents();
    auto *page = qobject_cast<WriterPage *>(restarted.pages().currentPage());
    ASSERT_TRUE(page);
    const QString recovered = page->editor()->text();
    // A prefix means no key is missing or out of order before the point of loss. An empty text
    // would pass too; the size check below rules that out.
    EXPECT_TRUE(typed.startsWith(recovered)) << recovered.toStdString();
    // One second of journal and a little for the keys still on their way.
    const qsizetype keysPerSecond = typed.size() * 1000 / qMax<qint64>(typedMs, 1);
    // For 416 keys in 10400 ms the rate is 40 a second, so at least 336 must come back.
    EXPECT_GE(recovered.size(), typed.size() - 2 * keysPerSecond)
        << "recovered " << recovered.size() << " of " << typed.size() << " typed in " << typedMs << " ms";
    std::printf("recovered %lld of %lld keys typed in %lld ms\n", qlonglong(recovered.size()), qlonglong(typed.size()), qlonglong(typedMs));
}
