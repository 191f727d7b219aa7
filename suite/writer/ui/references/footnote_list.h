#pragma once
// The footnotes under the text of the sheet: the heading, then per reference its number,
// a field for its text and a button that deletes the note with its reference. The list
// follows the references in the text: numbers move with them, a reference deleted in the
// text takes its entry away (undo brings both back).
#include "suite/writer/model/references/footnotes.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace richtext {
class RichTextEditor;
}

namespace writer {

class FootnoteList : public QWidget
{
    Q_OBJECT
public:
    explicit FootnoteList(richtext::RichTextEditor *editor, QWidget *parent = nullptr);

    // The texts kept with the document.
    void setStored(const QJsonValue &stored);
    QList<FootnoteEntry> entries() const;
    // Deletes the reference with this id from the text and its entry.
    void removeNote(const QString &id);
    QLineEdit *textField(const QString &id) const;
    void setDark(bool dark);

Q_SIGNALS:
    void edited();

private:
    void rebuild();
    struct Row
    {
        QWidget *widget = nullptr;
        QLabel *number = nullptr;
        QLineEdit *text = nullptr;
    };
    Row makeRow(const QString &id);

    richtext::RichTextEditor *m_editor;
    QHash<QString, QString> m_texts; // every note of the session, so undo brings its text back
    QStringList m_ids;
    QHash<QString, Row> m_rows;
    QLabel *m_heading;
    QVBoxLayout *m_rowsLayout;
};

} // namespace writer
