#pragma once
// One application on the launcher: gradient icon, name, description, unread badge.
#include <QWidget>

struct AppInfo;
class QLabel;

class AppTile : public QWidget
{
    Q_OBJECT
public:
    AppTile(const AppInfo &app, QWidget *parent = nullptr);

    const AppInfo &app() const { return m_app; }
    void setTexts(const QString &name, const QString &description);
    void setBadge(int count);

Q_SIGNALS:
    void activated();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    const AppInfo &m_app;
    QLabel *m_name;
    QLabel *m_description;
    QLabel *m_badge;
    bool m_hover = false;
};
