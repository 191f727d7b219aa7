#include "main_window.h"

#include "suite.h"
#include "suite/frame/model/apps/app_registry.h"
#include "suite/frame/ui/routing/page_host.h"

#include <QLabel>
#include <memory>

MainWindow::MainWindow(Suite &suite, const QStringList &arguments, QWidget *parent)
    : QMainWindow(parent), m_notice(new QLabel)
{
    m_notice->setObjectName(QStringLiteral("windowNotice"));
    m_notice->setProperty("role", "warning");
    m_notice->setWordWrap(true);
    m_notice->hide();
    setMenuWidget(m_notice);
    setObjectName(QStringLiteral("main"));
    setWindowTitle(QStringLiteral("Nimbeo"));
    resize(1280, 800);
    setMinimumSize(960, 600);
    attach(suite);

    // Set-up step: the launch argument names the window after its application.
    if (const std::optional<QString> launch = frame::apps::launchValue(arguments))
        setWindowTitle(frame::apps::launchTitle(*launch));
}

void MainWindow::setNotice(const QString &text)
{
    m_notice->setText(text);
    m_notice->setVisible(!text.isEmpty());
}

QString MainWindow::notice() const { return m_notice->isVisible() ? m_notice->text() : QString(); }

void MainWindow::detach()
{
    if (!m_pages)
        return;
    // Deleted here, not later as a replaced central widget would be: the page's destructor
    // completes its pending saves, and the suite they go into is torn down next.
    std::unique_ptr<QWidget> host(takeCentralWidget());
    setCentralWidget(new QWidget);
    m_pages = nullptr;
    // The page is left: its title goes with it.
    setWindowTitle(frame::PageHost::defaultTitle());
}

void MainWindow::attach(Suite &suite)
{
    m_pages = new frame::PageHost(suite.router(), this);
    setCentralWidget(m_pages);
    suite.dialogs().setParent(this);
    connect(m_pages, &frame::PageHost::pageShown, this, [&suite] { suite.dialogs().dropPending(); });
    suite.installPages(*m_pages);
    Q_EMIT pagesReplaced(m_pages);
}
