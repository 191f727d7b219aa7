#pragma once
#include <QMainWindow>

namespace frame {
class PageHost;
}

class QLabel;
class Suite;

// The one window, "main": 1280 × 800 at start, never below 960 × 600.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    // arguments: the process arguments, read for the launch argument.
    MainWindow(Suite &suite, const QStringList &arguments, QWidget *parent = nullptr);

    frame::PageHost &pages() { return *m_pages; }

    // A bar above every page, for what the user must know while it lasts; empty hides it.
    void setNotice(const QString &text);
    QString notice() const;

    // Destroys the shown page (which completes its pending saves) and the page host, so that
    // the suite behind them can go; attach() shows another suite in the same window.
    void detach();
    void attach(Suite &suite);

Q_SIGNALS:
    // A new page host is in place (after attach()).
    void pagesReplaced(frame::PageHost *pages);

private:
    frame::PageHost *m_pages = nullptr;
    QLabel *m_notice;
};
