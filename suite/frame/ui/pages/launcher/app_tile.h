#pragma once
// One application on the launcher: gradient icon, name, description, unread badge.
#include "launcher_services.h"

#include <QWidget>
#include <functional>

class QLabel;
class QToolButton;

namespace frame {

struct AppInfo;

class AppTile : public QWidget
{
    Q_OBJECT
public:
    AppTile(const AppInfo &app, QWidget *parent = nullptr);

    const AppInfo &app() const { return m_app; }
    void setTexts(const QString &name, const QString &description);
    void setBadge(int count);

    // Inside the shell: a round button in the top-right corner, shown while the pointer is
    // over the tile, that asks for a desktop shortcut instead of opening the application.
    void enableShortcut(std::function<ShortcutReply()> make);
    void setShortcutTitle(const QString &title);
    bool shortcutMade() const { return m_shortcutMade; }

Q_SIGNALS:
    void activated();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    const AppInfo &m_app;
    QLabel *m_name;
    QLabel *m_description;
    QLabel *m_badge;
    QToolButton *m_shortcut = nullptr;
    std::function<ShortcutReply()> m_makeShortcut;
    bool m_shortcutMade = false;
    bool m_hover = false;
};

} // namespace frame
