/*
 * Holds the comments of all documents in one list, with replies nested inside their comment, and
 * converts them to and from JSON. Queries filter m_state by document id, while changes are made
 * inside update on the state it passes in. A deletion reported by the library leads to
 * deleteCommentsOf, which drops that document's comments. Fields without a member of their own
 * travel in extra at the levels of state, comment and reply, so loading and saving keeps them.
 */
#include "comments_store.h"

#include "suite/common/json_fields.h"
#include "suite/frame/model/library/document_library.h"

#include <QUuid>

namespace writer {

using namespace Qt::StringLiterals;

namespace {

QString newId() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

} // namespace

QJsonObject WriterCommentReply::toJson() const
{
    // Known fields go in after extra, so a member's value replaces one of the same name there.
    QJsonObject o = extra;
    o.insert("id"_L1, id);
    o.insert("text"_L1, text);
    o.insert("author"_L1, author);
    o.insert("createdAt"_L1, createdAt);
    return o;
}

WriterCommentReply WriterCommentReply::fromJson(const QJsonObject &o)
{
    // The values fill the members by position, so their order must follow the declaration in the
    // struct. The names given to json::without must be the ones toJson writes.
    return {json::text(o, "id"_L1), json::text(o, "text"_L1), json::text(o, "author"_L1), json::text(o, "createdAt"_L1),
            json::without(o, {"id"_L1, "text"_L1, "author"_L1, "createdAt"_L1})};
}

QJsonObject WriterComment::toJson() const
{
    QJsonObject o = extra;
    o.insert("id"_L1, id);
    o.insert("documentId"_L1, documentId);
    o.insert("quote"_L1, quote);
    o.insert("text"_L1, text);
    o.insert("author"_L1, author);
    o.insert("createdAt"_L1, createdAt);
    o.insert("resolved"_L1, resolved);
    o.insert("replies"_L1, json::fromRecords(replies));
    return o;
}

WriterComment WriterComment::fromJson(const QJsonObject &o)
{
    WriterComment c;
    c.id = json::text(o, "id"_L1);
    c.documentId = json::text(o, "documentId"_L1);
    c.quote = json::text(o, "quote"_L1);
    c.text = json::text(o, "text"_L1);
    c.author = json::text(o, "author"_L1);
    c.createdAt = json::text(o, "createdAt"_L1);
    c.resolved = json::boolean(o, "resolved"_L1);
    c.replies = json::records<WriterCommentReply>(o, "replies"_L1);
    // A new member needs its name here as well as in toJson; otherwise its loaded value would also
    // stay behind in extra.
    c.extra = json::without(o, {"id"_L1, "documentId"_L1, "quote"_L1, "text"_L1, "author"_L1, "createdAt"_L1,
                                "resolved"_L1, "replies"_L1});
    return c;
}

QJsonObject CommentsState::toJson() const
{
    QJsonObject o = extra;
    o.insert("comments"_L1, json::fromRecords(comments));
    return o;
}

CommentsState CommentsState::fromJson(const QJsonObject &o)
{
    return {json::records<WriterComment>(o, "comments"_L1), json::without(o, {"comments"_L1})};
}

CommentsStore::CommentsStore(frame::KeyValueStore *kv, frame::DocumentLibrary *library)
    : PersistedStore(u"vellum-comments"_s, 0, kv)
{
    // The library may be null, and then nothing is removed automatically. Passing this as the
    // context ends the connection when the store is destroyed, so the lambda can't run on a dead
    // store.
    if (library)
        QObject::connect(library, &frame::DocumentLibrary::documentsChanged, this, [this](const frame::LibraryChange &change) {
            if (change.is(frame::LibraryChange::Deleted))
                deleteCommentsOf(change.id);
        });
}

std::optional<WriterComment> CommentsStore::addComment(const QString &documentId, const QString &quote, const QString &text,
                                                       const QString &author)
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    // The quote is kept exactly as given; the comment's text is trimmed. The finished comment is
    // returned as a copy, so the caller can use its id for the mark in the text.
    WriterComment comment;
    comment.id = newId();
    comment.documentId = documentId;
    comment.quote = quote;
    comment.text = text.trimmed();
    comment.author = author;
    comment.createdAt = frame::isoNow();
    update([&](CommentsState &state) { state.comments.append(comment); });
    return comment;
}

bool CommentsStore::addReply(const QString &commentId, const QString &text, const QString &author)
{
    // The target is looked up before update, so a blank text or an unknown comment returns false
    // without touching the state.
    const auto found = std::find_if(m_state.comments.cbegin(), m_state.comments.cend(),
                                    [&](const WriterComment &c) { return c.id == commentId; });
    if (text.trimmed().isEmpty() || found == m_state.comments.cend())
        return false;
    // Id and time are set once here, outside the lambda that appends the reply.
    const WriterCommentReply reply{newId(), text.trimmed(), author, frame::isoNow(), {}};
    update([&](CommentsState &state) {
        for (WriterComment &c : state.comments)
            if (c.id == commentId)
                c.replies.append(reply);
    });
    return true;
}

void CommentsStore::setResolved(const QString &id, bool resolved)
{
    // An unknown id changes no comment, though update still runs.
    update([&](CommentsState &state) {
        for (WriterComment &c : state.comments)
            if (c.id == id)
                c.resolved = resolved;
    });
}

void CommentsStore::deleteComment(const QString &id)
{
    update([&](CommentsState &state) { state.comments.removeIf([&](const WriterComment &c) { return c.id == id; }); });
}

QList<WriterComment> CommentsStore::getDocComments(const QString &documentId) const
{
    // Copies in creation order, resolved ones included; editing them does not change the store.
    QList<WriterComment> list;
    for (const WriterComment &c : m_state.comments)
        if (c.documentId == documentId)
            list.append(c);
    return list;
}

int CommentsStore::openCount(const QString &documentId) const
{
    return int(std::count_if(m_state.comments.cbegin(), m_state.comments.cend(),
                             [&](const WriterComment &c) { return c.documentId == documentId && !c.resolved; }));
}

void CommentsStore::deleteCommentsOf(const QString &documentId)
{
    // Deleting a document without comments stops here, so update is not called for nothing.
    if (std::none_of(m_state.comments.cbegin(), m_state.comments.cend(), [&](const WriterComment &c) { return c.documentId == documentId; }))
        return;
    update([&](CommentsState &state) { state.comments.removeIf([&](const WriterComment &c) { return c.documentId == documentId; }); });
}

QString reviewAuthor(const QString &typedName, const QString &userName, const QString &nobody)
{
    // A name of spaces counts as missing: typed "  " with user " Ana " gives "Ana". The fallback
    // nobody is returned untrimmed.
    if (!typedName.trimmed().isEmpty())
        return typedName.trimmed();
    if (!userName.trimmed().isEmpty())
        return userName.trimmed();
    return nobody;
}

} // namespace writer
