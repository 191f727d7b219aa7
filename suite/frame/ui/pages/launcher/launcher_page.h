/*
 * Declares a page that keeps pointers to the widgets it refills, so that a change of language,
 * session or search updates them in place. The library sections are the exception: they are
 * replaced as a whole, and m_sections follows the current one.
 */
#pragma once
// /dashboard: greeting, application search, notices, the sixteen tiles, recent documents
// and quick access.
#include <QWidget>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace frame {

struct FrameContext;
class AppTile;
class LauncherChrome;
class LauncherDesktop;
class LibrarySections;

class LauncherPage : public QWidget
{
    Q_OBJECT
public:
    LauncherPage(FrameContext &frame, QWidget *parent = nullptr);

    // Valid once the constructor has finished, which sets m_desktop.
    LauncherDesktop &desktop() { return *m_desktop; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void retranslate();
    void relayoutTiles();
    void refreshNotices();
    void rebuildLibrarySections();
    void openLaunchApplication();
    QWidget *noticeChip(const QString &text, const QString &icon, const QString &colour, std::function<void()> action);

    FrameContext &m_frame;
    LauncherChrome *m_chrome;
    QLabel *m_date;
    QLabel *m_greeting;
    QLineEdit *m_search;
    QWidget *m_notices;
    QGridLayout *m_grid;
    // In the order of apps::all(), which the grid keeps when it filters.
    QList<AppTile *> m_tiles;
    QWidget *m_noMatch;
    QLabel *m_noMatchText;
    QPushButton *m_clearSearch;
    QWidget *m_librarySections;
    LibrarySections *m_sections = nullptr;
    LauncherDesktop *m_desktop = nullptr;
    // Columns of the last layout: 0 before the first one, then 4, 6 or 8.
    int m_columns = 0;
};

} // namespace frame
