#pragma once
// The composer's rich body: the suite's rich-text editor with its tool bar (block format,
// font, size, bold, italic, underline, strike, clear formatting, lists, indent, alignment,
// direction, link, 3 × 3 table, emoji). The selectors keep the selection made before they
// opened.
#include "mail_ui_common.h"

#include <QTextCursor>
#include <QWidget>
#include <functional>

namespace richtext {
class EditorCommands;
class RichTextEditor;
} // namespace richtext

class QComboBox;

namespace mail {

class BodyEditor : public QWidget
{
    Q_OBJECT
public:
    explicit BodyEditor(const Text &text, QWidget *parent = nullptr);

    richtext::RichTextEditor *editor() const { return m_edit; }
    QString html() const;
    void setHtml(const QString &html);
    bool isEmpty() const;

    void insertLink();
    void insertTable();
    void insertEmoji(const QString &emoji);
    void setBlockFormat(int heading); // 0: normal, 1–3: headings
    void setDirection(Qt::LayoutDirection direction);

    // Asks for a text ("URL du lien :"); tests answer instead of a dialog.
    std::function<QString(const QString &label, const QString &preset)> askText;
    // Tells the user why a link was refused.
    std::function<void(const QString &message)> warn;

    static QStringList emojis();

Q_SIGNALS:
    void changed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildToolbar();
    richtext::EditorCommands &commands();
    void remember();
    void restore();

    Text m_text;
    richtext::RichTextEditor *m_edit = nullptr;
    QTextCursor m_saved;
};

} // namespace mail
