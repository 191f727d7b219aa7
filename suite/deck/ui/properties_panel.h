#pragma once
// The right column: the fields of the one selected element, in sections, each change
// stored through the editor as one step. Its widgets are built when the selection
// changes and only refilled when the content does, so a field keeps its focus.
#include <QScrollArea>
#include <functional>

namespace frame {
struct FrameContext;
}

class QFormLayout;
class QVBoxLayout;

namespace deck {

struct SlideElement;
class DeckEditor;

class PropertiesPanel : public QScrollArea
{
    Q_OBJECT
public:
    PropertiesPanel(frame::FrameContext &frame, DeckEditor &editor, QWidget *parent = nullptr);

    void refresh();

Q_SIGNALS:
    void imageRequested(const QString &elementId);

private:
    using Setter = std::function<void(SlideElement &)>;
    void rebuild();
    void apply(const Setter &setter);
    QFormLayout *section(const char16_t *titleKey);
    void addNumber(QFormLayout *form, const QString &label, double min, double max,
                   std::function<double(const SlideElement &)> get, std::function<void(SlideElement &, double)> set,
                   const QString &name = {});
    void addColour(QFormLayout *form, const QString &label, std::function<QString(const SlideElement &)> get,
                   std::function<void(SlideElement &, const QString &)> set);
    void addCheck(QFormLayout *form, const QString &label, std::function<bool(const SlideElement &)> get,
                  std::function<void(SlideElement &, bool)> set, const QString &name = {});
    void buildGeometry();
    void buildText();
    void buildShape();
    void buildImage();
    void buildTable();
    void buildChart();
    void buildShadow();
    QString tr(const char16_t *key) const;

    frame::FrameContext &m_frame;
    DeckEditor &m_editor;
    QWidget *m_body = nullptr;
    QVBoxLayout *m_column = nullptr;
    QString m_key;
    QString m_id;
    QList<std::function<void(const SlideElement &)>> m_refreshers;
};

} // namespace deck
