/*
 * Serves the message list from rows that hold only a position in the store's message list and a
 * thread count. Each lookup goes through that position to the store, so setRows has to follow when
 * messages are added, removed or reordered, before the other methods are used. The checks are kept
 * apart from the rows, as a set of message ids, and checkedChanged tells the outside when they
 * change. The time passed to setRows or refreshContent is kept, because the date labels are
 * computed from it at each read.
 */
#include "message_list_model.h"

#include "mail_ui_common.h"
#include "suite/mail/model/mail_address.h"
#include "suite/mail/model/mail_folders.h"
#include "suite/mail/model/mail_store.h"

#include <QMimeData>

namespace mail {

MessageListModel::MessageListModel(const MailStore &store, QObject *parent) : QAbstractListModel(parent), m_store(store) {}

void MessageListModel::setRows(const QList<MailRow> &rows, const QString &folder, const QDateTime &now)
{
    m_now = now;
    // Rows are compared by store position and thread count. If all match in the same folder, the
    // views are only told to repaint; a reset would make them drop their selection and current
    // index.
    const bool sameShape = folder == m_folder && rows.size() == m_rows.size()
                           && std::equal(rows.begin(), rows.end(), m_rows.begin(), [&](const MailRow &a, const MailRow &b) {
                                  return a.index == b.index && a.threadCount == b.threadCount;
                              });
    if (sameShape) {
        refreshContent(now);
        return;
    }
    beginResetModel();
    m_rows = rows;
    m_folder = folder;
    QSet<QString> shown;
    for (const MailRow &row : m_rows)
        shown.insert(m_store.emails().at(row.index).id);
    const qsizetype before = m_checked.size();
    // Messages that left the list lose their check. An intersection can only shrink the set, so
    // comparing sizes is enough to see a change, and the signal waits until the reset is over so
    // that receivers read the new rows.
    m_checked.intersect(shown);
    endResetModel();
    if (m_checked.size() != before)
        Q_EMIT checkedChanged();
}

void MessageListModel::refreshContent(const QDateTime &now)
{
    m_now = now;
    // With no rows the last index would be -1, hence the test. Naming no roles means that all of
    // them may have changed.
    if (!m_rows.isEmpty())
        Q_EMIT dataChanged(index(0), index(int(m_rows.size()) - 1));
}

int MessageListModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

// Returns null for a row out of range, which covers the -1 of an invalid index, and for a position
// past the end of a store that has since shrunk.
const MailMessage *MessageListModel::message(int row) const
{
    if (row < 0 || row >= m_rows.size())
        return nullptr;
    const qsizetype i = m_rows.at(row).index;
    return i < m_store.emails().size() ? &m_store.emails().at(i) : nullptr;
}

QVariant MessageListModel::data(const QModelIndex &index, int role) const
{
    const MailMessage *m = message(index.row());
    if (!m)
        return {};
    const bool outgoing = m_folder == mailfolders::sent || m_folder == mailfolders::drafts;
    switch (role) {
    case IdRole:
        return m->id;
    case PartyRole:
        // A draft may have no recipient yet; the sender then stands in.
        return outgoing && !m->to.isEmpty() ? m->to.first() : m->from;
    case Qt::DisplayRole:
    case NameRole: {
        const QString party = outgoing && !m->to.isEmpty() ? m->to.first() : m->from;
        return (outgoing ? QStringLiteral("À : ") : QString()) + mailaddress::displayName(party);
    }
    case SubjectRole:
        return m->subject;
    case ExcerptRole: {
        // The cache keeps the body beside its excerpt, so an edited message under the same id
        // fails the comparison and is extracted again. It is mutable because data() is const.
        auto it = m_excerpts.find(m->id);
        if (it == m_excerpts.end() || it->first != m->body)
            it = m_excerpts.insert(m->id, {m->body, maillist::excerpt(m->body, 100)});
        return it->second;
    }
    case DateRole:
        return maillist::dateLabel(m->date, m_now);
    case ReadRole:
        return m->read;
    case StarredRole:
        return m->starred;
    case ThreadCountRole:
        return m_rows.at(index.row()).threadCount;
    case AttachmentRole:
        return !m->attachments.isEmpty();
    case LabelsRole: {
        QStringList labels;
        // Labels come in the order of the message's own ids, and an id with no label in the store
        // is left out.
        for (const QString &id : m->labelIds)
            for (const MailLabel &label : m_store.state().labels)
                if (label.id == id)
                    labels.append(label.name + u'\n' + label.color);
        return labels;
    }
    case CheckedRole:
        return m_checked.contains(m->id);
    case Qt::AccessibleTextRole:
        return mailaddress::displayName(m->from) + QStringLiteral(", ") + m->subject;
    default:
        return {};
    }
}

Qt::ItemFlags MessageListModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled : Qt::NoItemFlags;
}

QStringList MessageListModel::mimeTypes() const { return {QLatin1String(kMessageMime)}; }

QMimeData *MessageListModel::mimeData(const QModelIndexList &indexes) const
{
    QStringList ids;
    for (const QModelIndex &index : indexes)
        ids.append(idAt(index.row()));
    // Dragging a checked row carries every checked message along.
    if (ids.size() == 1 && m_checked.contains(ids.first()))
        ids = checkedIds();
    auto *data = new QMimeData;
    data->setData(QLatin1String(kMessageMime), ids.join(u'\n').toUtf8());
    return data;
}

QString MessageListModel::idAt(int row) const
{
    const MailMessage *m = message(row);
    return m ? m->id : QString();
}

// A linear search over the rows; -1 means the message is not shown.
int MessageListModel::rowOf(const QString &id) const
{
    for (int row = 0; row < m_rows.size(); ++row)
        if (m_store.emails().at(m_rows.at(row).index).id == id)
            return row;
    return -1;
}

QStringList MessageListModel::shownIds() const
{
    QStringList ids;
    ids.reserve(m_rows.size());
    for (const MailRow &row : m_rows)
        ids.append(m_store.emails().at(row.index).id);
    return ids;
}

// Counts rows, so a grouped thread adds at most one, judged by the message its row points to.
int MessageListModel::unreadShown() const
{
    int count = 0;
    for (const MailRow &row : m_rows)
        count += m_store.emails().at(row.index).read ? 0 : 1;
    return count;
}

// Walks the rows instead of returning the set, which gives the ids in display order.
QStringList MessageListModel::checkedIds() const
{
    QStringList ids;
    for (const MailRow &row : m_rows) {
        const QString &id = m_store.emails().at(row.index).id;
        if (m_checked.contains(id))
            ids.append(id);
    }
    return ids;
}

void MessageListModel::setChecked(const QString &id, bool on)
{
    if (on == m_checked.contains(id))
        return;
    // The casts give both branches the same type, as insert and remove return different ones.
    on ? (void)m_checked.insert(id) : (void)m_checked.remove(id);
    const int row = rowOf(id);
    if (row >= 0)
        Q_EMIT dataChanged(index(row), index(row), {CheckedRole});
    Q_EMIT checkedChanged();
}

// Changes the set in one go, with one repaint and one signal instead of one per row. Passing m_now
// back leaves the date labels as they are.
void MessageListModel::setAllChecked(bool on)
{
    m_checked.clear();
    if (on)
        for (const QString &id : shownIds())
            m_checked.insert(id);
    refreshContent(m_now);
    Q_EMIT checkedChanged();
}

void MessageListModel::clearChecked()
{
    if (m_checked.isEmpty())
        return;
    setAllChecked(false);
}

} // namespace mail
