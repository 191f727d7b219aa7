/*
 * Carries out the mailbox operations: moving, flagging, composing, sending, receiving, and listing
 * messages. Changes go through update(), whose callback edits the MailState, while the queries
 * read m_state directly. Sending takes one of two paths: sendEmail files the message at once,
 * whereas queueSend parks it in the outbox until cancelQueuedSend, sendQueued or flushOutbox takes
 * it out. Both paths end in filed(), which builds the sent message, removes its draft and
 * refreshes the contacts. checkSnooze and checkScheduled act on elapsed times and have to be
 * called repeatedly, since nothing here starts a timer.
 */
#include "mail_store.h"

#include "mail_address.h"
#include "mail_folders.h"
#include "mail_rules.h"
#include "mail_time.h"

namespace mail {

MailStore::MailStore(frame::KeyValueStore *kv)
    : MailStoreBase(kv)
{
}

// The outbox is part of the saved state. Entries found after a restore were announced as sent in
// an earlier run, so they are filed now instead of waiting for an undo that can no longer come.
void MailStore::afterRestore()
{
    if (!m_state.outbox.isEmpty())
        flushOutbox();
}

// Applies the change to the listed messages inside a single update, however many there are. Ids
// that match no message are ignored.
void MailStore::changeMessages(const QStringList &ids, const std::function<void(MailMessage &)> &change)
{
    update([&](MailState &state) {
        for (MailMessage &message : state.emails)
            if (ids.contains(message.id))
                change(message);
    });
}

// The selection and the search belong to the folder being left, so both are cleared in the same
// update as the switch.
void MailStore::selectFolder(const QString &folder)
{
    update([&](MailState &state) {
        state.selectedFolder = folder;
        state.selectedEmailId.clear();
        state.searchQuery.clear();
    });
}

void MailStore::selectEmail(const QString &id)
{
    update([&](MailState &state) { state.selectedEmailId = id; });
}

void MailStore::setSearchQuery(const QString &query)
{
    update([&](MailState &state) { state.searchQuery = query; });
}

// Moves a repeated query to the front instead of listing it twice: with a, b, c stored, adding " b
// " gives b, a, c. The comparison is case-sensitive, and blank queries are not recorded. The
// oldest entries fall off beyond 10.
void MailStore::addSearchHistory(const QString &query)
{
    const QString entry = query.trimmed();
    if (entry.isEmpty())
        return;
    update([&](MailState &state) {
        state.searchHistory.removeAll(entry);
        state.searchHistory.prepend(entry);
        while (state.searchHistory.size() > 10)
            state.searchHistory.removeLast();
    });
}

void MailStore::markRead(const QString &id, bool read)
{
    changeMessages({id}, [read](MailMessage &m) { m.read = read; });
}

void MailStore::toggleStar(const QString &id)
{
    changeMessages({id}, [](MailMessage &m) { m.starred = !m.starred; });
}

void MailStore::moveToFolder(const QString &id, const QString &folder)
{
    changeMessages({id}, [&folder](MailMessage &m) { m.folder = folder; });
}

// Deletes in two stages: a message outside the trash moves there, and one already in the trash is
// removed for good. The removal has to come first; the other way round, a message just moved to
// the trash would be erased by the same call.
void MailStore::deleteEmail(const QString &id)
{
    update([&](MailState &state) {
        state.emails.removeIf([&](const MailMessage &m) { return m.id == id && m.folder == mailfolders::trash; });
        if (MailMessage *m = state.message(id))
            m->folder = mailfolders::trash;
        state.selectedEmailId.clear();
    });
}

void MailStore::archiveEmail(const QString &id)
{
    update([&](MailState &state) {
        if (MailMessage *m = state.message(id))
            m->folder = mailfolders::archive;
        state.selectedEmailId.clear();
    });
}

void MailStore::assignLabel(const QString &id, const QString &labelId)
{
    changeMessages({id}, [&labelId](MailMessage &m) {
        if (!m.labelIds.contains(labelId))
            m.labelIds.append(labelId);
    });
}

void MailStore::removeLabel(const QString &id, const QString &labelId)
{
    changeMessages({id}, [&labelId](MailMessage &m) { m.labelIds.removeAll(labelId); });
}

// Sets only the wake-up time; the folder stays as it is, so the message needs no move when
// checkSnooze wakes it. The selection is cleared only if it was this message.
void MailStore::snoozeEmail(const QString &id, const QString &until)
{
    update([&](MailState &state) {
        if (MailMessage *m = state.message(id))
            m->snoozedUntil = until;
        if (state.selectedEmailId == id)
            state.selectedEmailId.clear();
    });
}

void MailStore::bulkArchive(const QStringList &ids) { bulkMove(ids, mailfolders::archive); }

void MailStore::bulkMove(const QStringList &ids, const QString &folder)
{
    update([&](MailState &state) {
        for (MailMessage &m : state.emails)
            if (ids.contains(m.id))
                m.folder = folder;
        if (ids.contains(state.selectedEmailId))
            state.selectedEmailId.clear();
    });
}

// Same two stages and same order as deleteEmail. With a in the trash and b in the inbox, deleting
// both erases a and moves b to the trash. The selection is kept if it is not among the ids.
void MailStore::bulkDelete(const QStringList &ids)
{
    update([&](MailState &state) {
        state.emails.removeIf([&](const MailMessage &m) { return m.folder == mailfolders::trash && ids.contains(m.id); });
        for (MailMessage &m : state.emails)
            if (ids.contains(m.id))
                m.folder = mailfolders::trash;
        if (ids.contains(state.selectedEmailId))
            state.selectedEmailId.clear();
    });
}

void MailStore::bulkMarkRead(const QStringList &ids, bool read)
{
    changeMessages(ids, [read](MailMessage &m) { m.read = read; });
}

void MailStore::markAllRead(const QString &folder)
{
    update([&](MailState &state) {
        for (MailMessage &m : state.emails) {
            // Starred and snoozed are views over messages of several folders, so they are matched
            // by flag or time instead of by folder name. Starred messages in the trash are not
            // part of the starred view, as in unreadCount.
            const bool inView = folder == mailfolders::starred   ? m.starred && m.folder != mailfolders::trash
                                : folder == mailfolders::snoozed ? !m.snoozedUntil.isEmpty()
                                                                 : m.folder == folder;
            if (inView)
                m.read = true;
        }
    });
}

// Replaces the whole composer, so fields the caller left at their defaults do not keep values from
// an earlier message. `open` is forced to true whatever the patch says.
void MailStore::openCompose(const ComposeState &patch)
{
    update([&](MailState &state) {
        state.compose = patch;
        state.compose.open = true;
    });
}

void MailStore::closeCompose()
{
    update([](MailState &state) { state.compose = {}; });
}

// The caller supplies id, date and folder; the rest is filled in from the composer content and the
// account. Must run inside an update, as it changes both the messages and the contacts.
void MailStore::filed(MailState &state, MailMessage message, const ComposeState &from)
{
    message.from = state.account.email;
    message.to = from.to;
    message.cc = from.cc;
    message.bcc = from.bcc;
    message.subject = from.subject;
    message.body = from.body;
    message.attachments = from.attachments;
    message.read = true;
    message.starred = false;
    message.labelIds.clear();
    // A reply joins the thread of the message it answers: answering a message of thread t3 gives
    // t3. If that message is gone, or this is no reply, a new thread starts. The thread id is
    // copied before the list changes below, because `answered` points into it.
    const MailMessage *answered = from.replyToId.isEmpty() ? nullptr : state.message(from.replyToId);
    message.threadId = answered ? answered->threadId : mailjson::newId();
    if (!from.draftId.isEmpty()) {
        // The draft goes only if it is still in the drafts folder; a message with that id
        // elsewhere is left in place.
        state.emails.removeIf([&](const MailMessage &m) {
            return m.id == from.draftId && m.folder == mailfolders::drafts;
        });
    }
    state.emails.append(message);
    // Collected after the append, so the recipients of this message are already taken into
    // account.
    state.contacts = mailaddress::collect(state.emails, state.account.email);
}

QString MailStore::sendEmail(const ComposeState &message)
{
    MailMessage sent;
    sent.id = mailjson::newId();
    sent.date = mailtime::iso(now());
    sent.folder = mailfolders::sent;
    update([&](MailState &state) {
        filed(state, sent, message);
        // Reset after filing, so that a caller who passed the composer's own content by reference
        // still has it filed in full.
        state.compose = {};
    });
    return sent.id;
}

// Updates the draft in place when its id is still found, keeping its id, thread and folder.
// Otherwise a new one is created. Returns the id the draft now has, which can differ from the one
// passed in.
QString MailStore::saveDraft(const ComposeState &message)
{
    const QString date = mailtime::iso(now());
    QString id = message.draftId;
    update([&](MailState &state) {
        MailMessage *draft = id.isEmpty() ? nullptr : state.message(id);
        if (draft) {
            draft->to = message.to;
            draft->cc = message.cc;
            draft->bcc = message.bcc;
            draft->subject = message.subject;
            draft->body = message.body;
            draft->attachments = message.attachments;
            draft->date = date;
            return;
        }
        // A draft deleted meanwhile is saved again rather than dropped.
        MailMessage fresh;
        fresh.id = mailjson::newId();
        fresh.threadId = mailjson::newId();
        fresh.from = state.account.email;
        fresh.to = message.to;
        fresh.cc = message.cc;
        fresh.bcc = message.bcc;
        fresh.subject = message.subject;
        fresh.body = message.body;
        fresh.attachments = message.attachments;
        fresh.date = date;
        fresh.folder = mailfolders::drafts;
        state.emails.append(fresh);
        // Hands the new id to the composer, so that the next save can update this draft instead of
        // adding another, and sending can remove it.
        state.compose.draftId = fresh.id;
        id = fresh.id;
    });
    return id;
}

QString MailStore::scheduleEmail(const ComposeState &message, const QString &scheduledFor)
{
    MailMessage m;
    m.id = mailjson::newId();
    m.threadId = mailjson::newId();
    m.to = message.to;
    m.cc = message.cc;
    m.bcc = message.bcc;
    m.subject = message.subject;
    m.body = message.body;
    m.attachments = message.attachments;
    m.date = mailtime::iso(now());
    m.read = true;
    m.folder = mailfolders::scheduled;
    m.scheduledFor = scheduledFor;
    update([&](MailState &state) {
        // The sender comes from the state, so it is filled in inside the update, before the
        // message is copied into the list.
        m.from = state.account.email;
        state.emails.prepend(m);
    });
    return m.id;
}

QString MailStore::receiveEmail(const QString &from, const QStringList &to, const QString &subject, const QString &body)
{
    MailMessage m;
    m.id = mailjson::newId();
    m.threadId = mailjson::newId();
    m.from = from;
    m.to = to;
    m.subject = subject;
    m.body = body;
    m.date = mailtime::iso(now());
    m.folder = mailfolders::inbox;
    update([&](MailState &state) {
        // The message starts in the inbox, then the rules run, then the block list. Because the
        // block comes last it wins: a message from a blocked sender ends in the trash even if a
        // rule filed it elsewhere. m_blockedSenders is a callback that may be unset, in which case
        // nobody is blocked.
        mailrules::apply(state.rules, m);
        if (m_blockedSenders && m_blockedSenders().contains(mailaddress::addressOf(from)))
            m.folder = mailfolders::trash;
        state.emails.prepend(m);
    });
    return m.id;
}

// Parks the message and empties the composer. The draft, if there is one, stays among the drafts
// until the message is filed, so a cancelled send still has it. The returned id is that of the
// outbox entry, not of the later sent message.
QString MailStore::queueSend(const ComposeState &message)
{
    OutgoingMessage outgoing{mailjson::newId(), mailtime::iso(now()), message};
    outgoing.message.open = false;
    update([&](MailState &state) {
        state.outbox.append(outgoing);
        state.compose = {};
    });
    return outgoing.id;
}

// Returns nothing if the entry has already been sent or the id is unknown, and then leaves the
// composer alone. Otherwise the message leaves the outbox and replaces whatever the composer
// holds, opened again because queueSend had stored it closed.
std::optional<ComposeState> MailStore::cancelQueuedSend(const QString &outboxId)
{
    std::optional<ComposeState> taken;
    for (const OutgoingMessage &outgoing : m_state.outbox)
        if (outgoing.id == outboxId)
            taken = outgoing.message;
    if (!taken)
        return std::nullopt;
    taken->open = true;
    update([&](MailState &state) {
        state.outbox.removeIf([&](const OutgoingMessage &o) { return o.id == outboxId; });
        state.compose = *taken;
    });
    return taken;
}

// Returns the id of the new sent message, or an empty text when the entry is no longer queued. A
// late call after a cancel or a flush therefore files nothing.
QString MailStore::sendQueued(const QString &outboxId)
{
    QString id;
    update([&](MailState &state) {
        for (qsizetype i = 0; i < state.outbox.size(); ++i) {
            if (state.outbox.at(i).id != outboxId)
                continue;
            // Taken out by value before filing, so the entry cannot be sent twice. The return
            // below ends the loop, whose index would otherwise skip the entry that moved into this
            // place.
            const ComposeState message = state.outbox.takeAt(i).message;
            MailMessage sent;
            sent.id = id = mailjson::newId();
            sent.date = mailtime::iso(now());
            sent.folder = mailfolders::sent;
            // The composer may hold another message by now: it is left alone.
            filed(state, sent, message);
            return;
        }
    });
    return id;
}

void MailStore::flushOutbox()
{
    if (m_state.outbox.isEmpty())
        return;
    update([&](MailState &state) {
        // Empties the queue before filing, so the loop runs over its own list and the state keeps
        // no entry that has already been sent.
        const QList<OutgoingMessage> outbox = std::exchange(state.outbox, {});
        for (const OutgoingMessage &outgoing : outbox) {
            MailMessage sent;
            sent.id = mailjson::newId();
            sent.date = mailtime::iso(now());
            sent.folder = mailfolders::sent;
            filed(state, sent, outgoing.message);
        }
    });
}

void MailStore::checkSnooze()
{
    // Read once, so the test and the update below judge the messages by the same moment.
    const qint64 nowMs = this->nowMs();
    auto due = [nowMs](const MailMessage &m) {
        return !m.snoozedUntil.isEmpty() && !maillist::isSnoozed(m, nowMs);
    };
    if (std::none_of(m_state.emails.cbegin(), m_state.emails.cend(), due))
        return; // nothing to wake: no write every minute
    update([&](MailState &state) {
        for (MailMessage &m : state.emails)
            if (due(m))
                m.snoozedUntil.clear();
    });
}

void MailStore::checkScheduled()
{
    const qint64 nowMs = this->nowMs();
    // A scheduled time that cannot be read is not due, so such a message stays in the scheduled
    // folder instead of going out at once. A time equal to now counts as due.
    auto due = [nowMs](const MailMessage &m) {
        if (m.folder != mailfolders::scheduled || m.scheduledFor.isEmpty())
            return false;
        const qint64 when = mailtime::toMs(m.scheduledFor);
        return when != mailtime::invalid && when <= nowMs;
    };
    if (std::none_of(m_state.emails.cbegin(), m_state.emails.cend(), due))
        return;
    update([&](MailState &state) {
        for (MailMessage &m : state.emails) {
            if (due(m)) {
                m.folder = mailfolders::sent;
                m.scheduledFor.clear();
            }
        }
    });
}

// Returns copies, oldest first. The dates are compared as milliseconds, and the stable sort keeps
// messages of the same instant in their stored order.
QList<MailMessage> MailStore::getThread(const QString &threadId) const
{
    QList<MailMessage> thread;
    for (const MailMessage &m : m_state.emails)
        if (m.threadId == threadId)
            thread.append(m);
    std::stable_sort(thread.begin(), thread.end(), [](const MailMessage &a, const MailMessage &b) {
        return mailtime::toMs(a.date) < mailtime::toMs(b.date);
    });
    return thread;
}

// Counts unread messages of the active mailbox only, and leaves out those still snoozed, which is
// why the snoozed view itself reports 0. With three unread in the inbox, one of them snoozed and
// one from another mailbox, the result is 1.
int MailStore::unreadCount(const QString &folder) const
{
    if (folder == mailfolders::snoozed)
        return 0;
    const qint64 nowMs = this->nowMs();
    const bool starredView = folder == mailfolders::starred;
    int count = 0;
    for (const MailMessage &m : m_state.emails) {
        if (m.read || m.mailboxId != m_state.activeMailboxId)
            continue;
        const bool inView = starredView ? m.starred && m.folder != mailfolders::trash : m.folder == folder;
        if (inView && !maillist::isSnoozed(m, nowMs))
            ++count;
    }
    return count;
}

QString MailStore::getFolderLabel(const QString &folder) const
{
    return mailfolders::label(folder, m_state.customFolders);
}

QList<MailContact> MailStore::getContactSuggestions(const QString &query) const
{
    return mailaddress::suggestions(m_state.contacts, query);
}

QList<MailRow> MailStore::listRows(const MailListOptions &options) const
{
    // m_search is kept between calls and is handed the current messages before rows() uses it.
    // Even this const method therefore changes store data, so it must not run on two threads at
    // once.
    m_search.prune(m_state.emails);
    return maillist::rows(m_state.emails, options, nowMs(), &m_search);
}

// Goes back to the inbox with nothing selected, since the previous selection belonged to the
// mailbox being left.
void MailStore::setActiveMailbox(const QString &id)
{
    update([&](MailState &state) {
        state.activeMailboxId = id;
        state.selectedFolder = mailfolders::inbox;
        state.selectedEmailId.clear();
    });
}

// Records only that the check took place, not that an account exists. savedJsonWithoutEmails
// leaves this flag out, unlike mailSetupDone.
void MailStore::checkMailSetup()
{
    update([](MailState &state) { state.mailSetupChecked = true; });
}

// Sets both flags together with the account, so no state is seen in which setup is done but the
// address is still the old one.
void MailStore::completeMailSetup(const QString &email, const QString &name)
{
    update([&](MailState &state) {
        state.mailSetupDone = true;
        state.mailSetupChecked = true;
        state.account.email = email.trimmed();
        state.account.name = name.trimmed();
    });
}

void MailStore::clearSendError()
{
    update([](MailState &state) { state.lastSendError.clear(); });
}

} // namespace mail
