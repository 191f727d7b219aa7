#pragma once
// The register page's panel under the password: the strength meter and the five criteria,
// each ticked when met.
#include <QFrame>
#include <QList>

class QLabel;

namespace frame {

class Translator;


class StrengthBar : public QWidget
{
    Q_OBJECT
public:
    explicit StrengthBar(QWidget *parent = nullptr);
    void setLevel(int met, const QColor &colour);
    // The filled share of the bar, 0 … 1.
    double fraction() const { return m_met / 5.0; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_met = 0;
    QColor m_colour;
};

class PasswordChecklist : public QFrame
{
    Q_OBJECT
public:
    explicit PasswordChecklist(const Translator &tr, QWidget *parent = nullptr);

    void setPassword(const QString &password);
    void restyle();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const Translator &m_tr;
    QLabel *m_strength;
    StrengthBar *m_bar;
    QList<QLabel *> m_marks;
    QList<QLabel *> m_labels;
    QString m_password;
};

} // namespace frame
