#pragma once
// The tool strip beside the canvas (one button per tool, its key in the tooltip) and the
// style bar above it (stroke colours, a free colour and the stroke width). Choosing a
// colour also recolours the selection.
#include <QFrame>
#include <QHash>

class QButtonGroup;
class QLabel;
class QPushButton;
class QSlider;

namespace frame {
class Translator;
} // namespace frame

namespace draw {

class DrawStore;
class ColourField;

struct ToolInfo
{
    const char *tool;
    const char *icon;
    const char *labelKey;
    char key;
};
const QList<ToolInfo> &drawTools();

class ToolStrip : public QFrame
{
    Q_OBJECT
public:
    ToolStrip(DrawStore &store, const frame::Translator &tr, QWidget *parent = nullptr);
    void retranslate();
    void refresh();

private:
    DrawStore &m_store;
    const frame::Translator &m_tr;
    QHash<QString, QPushButton *> m_buttons;
};

class StyleBar : public QFrame
{
    Q_OBJECT
public:
    StyleBar(DrawStore &store, const frame::Translator &tr, QWidget *parent = nullptr);
    void retranslate();
    void refresh();

private:
    void chooseColour(const QString &colour);

    DrawStore &m_store;
    const frame::Translator &m_tr;
    QList<QPushButton *> m_swatches;
    QPushButton *m_free;
    QSlider *m_width;
    QLabel *m_widthLabel;
    QLabel *m_caption;
};

} // namespace draw
