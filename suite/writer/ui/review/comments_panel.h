#pragma once
// "Commentaires": the open comments of the document in store order, the resolved ones
// behind a toggle, each card with its replies. Resolving or deleting a comment takes its
// anchor out of the text; reopening does not put it back.
#include "review_panel.h"

#include <functional>

namespace richtext {
class RichTextEditor;
}

namespace writer {

class CommentsStore;
struct WriterComment;

class CommentsPanel : public ReviewPanel
{
    Q_OBJECT
public:
    CommentsPanel(CommentsStore &store, QString documentId, richtext::RichTextEditor *editor,
                  std::function<QString()> author, QWidget *parent = nullptr);

    void resolve(const QString &id);
    void remove(const QString &id);

Q_SIGNALS:
    void anchorClicked(const QString &commentId);

protected:
    void refresh() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *card(const WriterComment &comment);

    CommentsStore &m_store;
    QString m_documentId;
    richtext::RichTextEditor *m_editor;
    std::function<QString()> m_author;
    bool m_showResolved = false;
    QString m_replyingTo;
};

} // namespace writer
