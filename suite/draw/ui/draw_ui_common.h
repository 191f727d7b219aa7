#pragma once
// Pieces the Draw page's panels share: the page's words, small buttons and the colour
// field (a swatch that opens the picker and a text the user may type).
#include "suite/frame/model/i18n/translations.h"

#include <QFrame>
#include <functional>

class QLineEdit;
class QPushButton;
class QLabel;

namespace draw {

// An entry of the "draw" section in the interface language.
QString dt(const frame::Translator &tr, QStringView key, const frame::TemplateArgs &args = {});
QPushButton *iconButton(const QString &icon, const QString &tip, const QString &objectName, int size = 32);
QLabel *sectionTitle(const QString &text);

// A list row that tells a click from a double-click, and shows `hoverOnly` (a delete
// button) only while the pointer is over it.
class PanelRow : public QFrame
{
public:
    std::function<void()> clicked, doubleClicked;
    QWidget *hoverOnly = nullptr;

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};

class ColourField : public QWidget
{
    Q_OBJECT
public:
    ColourField(const QString &colour, bool allowTransparent, QWidget *parent = nullptr);
    void setColour(const QString &colour);
    QString colour() const { return m_colour; }

Q_SIGNALS:
    void colourChosen(const QString &colour);

private:
    void paintSwatch();
    QString m_colour;
    QPushButton *m_swatch;
    QLineEdit *m_text;
};

} // namespace draw
