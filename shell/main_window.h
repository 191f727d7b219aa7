#pragma once
#include <QMainWindow>

class PageHost;
class Suite;

// The one window, "main": 1280 × 800 at start, never below 960 × 600.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    // arguments: the process arguments, read for the launch argument.
    MainWindow(Suite &suite, const QStringList &arguments, QWidget *parent = nullptr);

    PageHost &pages() { return *m_pages; }

private:
    PageHost *m_pages;
};
