#pragma once
// Small parts of the settings page: the on/off switch, the initials avatar, the eye
// button of masked fields, cards and a label that says "saved" for a while.
#include <QAbstractButton>
#include <QFrame>
#include <QString>

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace frame {

class ToggleSwitch : public QAbstractButton
{
    Q_OBJECT
public:
    explicit ToggleSwitch(QWidget *parent = nullptr);
    QSize sizeHint() const override { return {44, 24}; }

protected:
    void paintEvent(QPaintEvent *event) override;
};

// A rounded square with the initials of a name.
class InitialsAvatar : public QWidget
{
    Q_OBJECT
public:
    explicit InitialsAvatar(int size, QWidget *parent = nullptr);
    void setInitials(const QString &initials);
    const QString &initials() const { return m_initials; }
    QSize sizeHint() const override { return {m_size, m_size}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_size;
    QString m_initials;
};

namespace settings {

// A card with a heading and an optional muted line; widgets go into the returned layout.
QFrame *card(QVBoxLayout *&content, const QString &heading = {}, const QString &text = {});
QLabel *muted(const QString &text, const char *objectName = nullptr);
QLabel *fieldLabel(const QString &text);
// Shows or hides the text of a password field.
QAction *addEyeButton(QLineEdit *field);
// Shows `flash` on the button for `ms`, then its own text again.
void flashButton(QPushButton *button, const QString &flash, const QString &normal, int ms);

} // namespace settings

} // namespace frame
