#pragma once
// "vellum-comments": the comments of every Writer document, in creation order. A comment's
// id is also the `commentId` of the `comment` mark that anchors it in the text; the store
// never touches the text. Comments of a document that leaves the library go with it.
#include "suite/frame/model/library/library_change.h"
#include "suite/frame/model/store/persisted_store.h"

#include <QJsonObject>
#include <QList>

namespace frame {
class DocumentLibrary;
}

namespace writer {

struct WriterCommentReply
{
    QString id;
    QString text;
    QString author;
    QString createdAt;
    QJsonObject extra;

    QJsonObject toJson() const;
    static WriterCommentReply fromJson(const QJsonObject &object);
};

struct WriterComment
{
    QString id;
    QString documentId;
    QString quote;
    QString text;
    QString author;
    QString createdAt;
    bool resolved = false;
    QList<WriterCommentReply> replies;
    QJsonObject extra;

    QJsonObject toJson() const;
    static WriterComment fromJson(const QJsonObject &object);
};

struct CommentsState
{
    QList<WriterComment> comments;
    QJsonObject extra;

    QJsonObject toJson() const;
    static CommentsState fromJson(const QJsonObject &object);
};

class CommentsStore : public frame::PersistedStore<CommentsState>
{
public:
    // With a library, the comments of a deleted document are deleted too.
    explicit CommentsStore(frame::KeyValueStore *kv, frame::DocumentLibrary *library = nullptr);

    // Texts are trimmed; a blank text adds nothing (nullopt / false).
    std::optional<WriterComment> addComment(const QString &documentId, const QString &quote, const QString &text,
                                            const QString &author);
    bool addReply(const QString &commentId, const QString &text, const QString &author);
    void resolveComment(const QString &id) { setResolved(id, true); }
    void reopenComment(const QString &id) { setResolved(id, false); }
    void deleteComment(const QString &id);
    QList<WriterComment> getDocComments(const QString &documentId) const;
    int openCount(const QString &documentId) const;

private:
    void setResolved(const QString &id, bool resolved);
    void deleteCommentsOf(const QString &documentId);
};

// The author of a comment or reply: the typed name, else the signed-in user's, else `nobody`
// ("Vous" in French).
QString reviewAuthor(const QString &typedName, const QString &userName, const QString &nobody);

} // namespace writer
