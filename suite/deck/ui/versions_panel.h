#pragma once
// "Historique": the deck's saved versions, newest first, on a time line. A version is saved
// only on request (the button here or the editor's menu), never by opening the panel.
#include <QWidget>

namespace frame {
struct FrameContext;
}

class QLineEdit;
class QVBoxLayout;

namespace deck {

class DeckEditor;
struct DeckVersion;

class VersionsPanel : public QWidget
{
    Q_OBJECT
public:
    VersionsPanel(frame::FrameContext &frame, DeckEditor &editor, QWidget *parent = nullptr);

    void activate();
    void refresh();
    void saveVersion();
    void applyLook();

Q_SIGNALS:
    void closeRequested();

private:
    QWidget *buildEntry(const DeckVersion &version);
    QString tr(const char16_t *key) const;

    frame::FrameContext &m_frame;
    DeckEditor &m_editor;
    QLineEdit *m_label;
    QWidget *m_body;
    QVBoxLayout *m_entries;
};

} // namespace deck
