#pragma once
// "Suivi des modifications": the tracked changes of the text, each with "Accepter" and
// "Rejeter", and "Tout accepter" / "Tout rejeter" above them. Rebuilt on every change of the
// text while shown; rows are reused, so typing with the panel open stays cheap.
#include "review_panel.h"
#include "suite/common/richtext/editor/tracked_changes.h"

class QLabel;
class QPushButton;

namespace richtext {
class RichTextEditor;
}

namespace writer {

class ChangesPanel : public ReviewPanel
{
    Q_OBJECT
public:
    static constexpr int kShownChars = 80;

    explicit ChangesPanel(richtext::RichTextEditor *editor, QWidget *parent = nullptr);
    const QList<richtext::TrackedChange> &changes() const { return m_changes; }

protected:
    void refresh() override;

private:
    struct Row
    {
        QFrame *card;
        QLabel *sign;
        QLabel *text;
        int kind = -1; // what the row shows now, so unchanged rows are not restyled
    };
    Row makeRow(int index);

    richtext::RichTextEditor *m_editor;
    QList<richtext::TrackedChange> m_changes;
    QList<Row> m_rows;
    QWidget *m_allButtons;
    QLabel *m_empty;
};

} // namespace writer
