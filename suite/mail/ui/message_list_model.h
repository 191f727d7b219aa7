#pragma once
// The rows of the message list as an item model: one row per shown message (or thread),
// read from the store on demand, so 20,000 messages cost nothing until they are painted.
#include "suite/mail/model/mail_list.h"

#include <QAbstractListModel>
#include <QDateTime>
#include <QHash>
#include <QSet>

namespace mail {

class MailStore;

class MessageListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        PartyRole,     // the other party: first recipient in "sent" and "drafts", else the sender
        NameRole,      // its display name, "À : " first in "sent" and "drafts"
        SubjectRole,
        ExcerptRole,   // the first 100 characters of the body as text
        DateRole,      // the date label
        ReadRole,
        StarredRole,
        ThreadCountRole,
        AttachmentRole,
        LabelsRole,    // list of {name, colour} pairs as "name\ncolour"
        CheckedRole,
    };

    explicit MessageListModel(const MailStore &store, QObject *parent = nullptr);

    // Rebuilds the rows; keeps the model's identity when nothing but the content changed.
    void setRows(const QList<MailRow> &rows, const QString &folder, const QDateTime &now);
    // Repaints every row without changing the rows (flags changed in place).
    void refreshContent(const QDateTime &now);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;

    QString idAt(int row) const;
    int rowOf(const QString &id) const;
    QStringList shownIds() const;
    int unreadShown() const;

    // The checked messages (kept across rebuilds while still shown).
    const QSet<QString> &checked() const { return m_checked; }
    QStringList checkedIds() const;
    void setChecked(const QString &id, bool on);
    void setAllChecked(bool on);
    void clearChecked();

Q_SIGNALS:
    void checkedChanged();

private:
    const MailMessage *message(int row) const;

    const MailStore &m_store;
    QList<MailRow> m_rows;
    QString m_folder;
    QDateTime m_now;
    QSet<QString> m_checked;
    mutable QHash<QString, QPair<QString, QString>> m_excerpts; // id → (body, excerpt)
};

} // namespace mail
