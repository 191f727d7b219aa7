#pragma once
// A rounded square filled with an application's two-colour gradient and its icon in white.
#include <QWidget>

namespace frame {

class GradientBadge : public QWidget
{
    Q_OBJECT
public:
    GradientBadge(const QString &icon, const QString &from, const QString &to, int size, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_icon;
    QColor m_from;
    QColor m_to;
};

} // namespace frame
