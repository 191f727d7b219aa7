#include "main_window.h"

#include "suite.h"
#include "suite/frame/model/apps/app_registry.h"
#include "suite/frame/ui/routing/page_host.h"

MainWindow::MainWindow(Suite &suite, const QStringList &arguments, QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("main"));
    setWindowTitle(QStringLiteral("Nimbeo"));
    resize(1280, 800);
    setMinimumSize(960, 600);
    attach(suite);

    // Set-up step: the launch argument names the window after its application.
    if (const std::optional<QString> launch = apps::launchValue(arguments))
        setWindowTitle(apps::launchTitle(*launch));
}

void MainWindow::detach()
{
    if (!m_pages)
        return;
    // Replacing the central widget deletes the host and its page right away.
    setCentralWidget(new QWidget);
    m_pages = nullptr;
}

void MainWindow::attach(Suite &suite)
{
    m_pages = new PageHost(suite.router(), this);
    setCentralWidget(m_pages);
    suite.dialogs().setParent(this);
    suite.installPages(*m_pages);
    Q_EMIT pagesReplaced(m_pages);
}
