#pragma once
// The properties panel of the selection: order, style copy, alignment, the fields of the
// first selected element's type, blend mode, shadow, opacity and deletion. Edits apply to
// every selected element that has the field; a slider dragged is one undo step.
#include <QFrame>
#include <functional>

class QVBoxLayout;
class QLabel;
class QScrollArea;

namespace frame {
class Translator;
} // namespace frame

namespace draw {

class DrawStore;
struct DrawingElement;

class PropertiesPanel : public QFrame
{
    Q_OBJECT
public:
    PropertiesPanel(DrawStore &store, const frame::Translator &tr, QWidget *parent = nullptr);
    // Rebuilds when the selection changed, else brings the values up to date.
    void refresh();
    void retranslate();

Q_SIGNALS:
    void deleteRequested();

private:
    void rebuild();
    QString t(QStringView key) const;
    void addSection(const QString &title);
    void addSlider(const QString &label, int min, int max, const QString &suffix, std::function<int(const DrawingElement &)> get,
                   std::function<void(DrawingElement &, int)> set);
    void addColour(const QString &label, bool allowTransparent, std::function<QString(const DrawingElement &)> get,
                   std::function<void(DrawingElement &, const QString &)> set);
    void addDash();
    void addTextControls();
    void addShadow();
    void addAlignment();
    // Applies to every selected element, as one step per control.
    void edit(const QString &key, const std::function<void(DrawingElement &)> &change);
    const DrawingElement *first() const;

    DrawStore &m_store;
    const frame::Translator &m_tr;
    QScrollArea *m_scroll;
    QWidget *m_body = nullptr;
    QVBoxLayout *m_layout = nullptr;
    QString m_signature;
    QList<std::function<void()>> m_updaters;
};

} // namespace draw
