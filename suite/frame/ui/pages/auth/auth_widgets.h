#pragma once
// The parts the four sign-in pages share: labelled fields with icons, the eye button,
// the gradient submit button, link buttons and the red or green message box.
#include <QCheckBox>
#include <QLabel>
#include <QList>
#include <QWidget>

class QAction;
class QBoxLayout;
class QLineEdit;
class QPushButton;

namespace frame {

class Router;
class Translator;

namespace auth {

QLabel *pageTitle(const char *objectName, const QString &text = {});
QLabel *pageSubtitle(const char *objectName, const QString &text = {});
// "Retour à la connexion", with its arrow.
QPushButton *backToLogin(const Translator &tr, Router &router);
QLabel *fieldLabel(const QString &text, const char *objectName = nullptr);
// An input with a line icon at its start.
QLineEdit *textField(const char *objectName, const QString &placeholder, const QString &icon);
// Shows or hides the text of `field`, and of `alsoUnmasked` with it.
QAction *addEyeButton(const Translator &tr, QLineEdit *field, const QList<QLineEdit *> &alsoUnmasked = {});
// Recolours the field icons after the theme changed.
void refreshFieldIcons(QWidget *root);

QPushButton *submitButton(const char *objectName);
QPushButton *secondaryButton(const char *objectName, const QString &icon);
QPushButton *linkButton(const char *objectName);
// A muted question and its link, centred on one line.
QWidget *footerLine(QLabel *question, QPushButton *link);
// "——— ou ———"
QWidget *separator(QLabel *word);

// Style sheets of the submit button: blue, or grey while the form cannot be sent yet.
QString blueButtonSheet();
QString greyButtonSheet();

} // namespace auth

// A line icon in a softly tinted circle, above a page's title.
class IconBadge : public QWidget
{
    Q_OBJECT
public:
    IconBadge(QString icon, QString paletteStep, QWidget *parent = nullptr);
    QSize sizeHint() const override { return {52, 52}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_icon;
    QString m_step;
};

// A check box drawn in the suite's colours; its words sit in a label beside it.
class ConsentBox : public QCheckBox
{
    Q_OBJECT
public:
    explicit ConsentBox(const char *objectName, QWidget *parent = nullptr);
    QSize sizeHint() const override { return {20, 20}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }
};

// The red box above a form's button, or the green notice above a form; hidden while empty.
class FormMessage : public QLabel
{
    Q_OBJECT
public:
    enum Kind { Error, Notice };
    FormMessage(Kind kind, const char *objectName, QWidget *parent = nullptr);

    void showText(const QString &text);
    void clearText() { showText({}); }
    void restyle();

private:
    Kind m_kind;
};

} // namespace frame
