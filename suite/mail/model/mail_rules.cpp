/*
 * Filters messages by user rules: a rule tests one field of a message, and its actions change the
 * folder, flags or labels when the test passes. apply writes into the message it is given and
 * relies on matches for the test, while forgetTarget edits the rule list itself when a folder or
 * label goes away.
 */
#include "mail_rules.h"

namespace mail {

namespace mailrules {

bool matches(const MailRule &rule, const MailMessage &message)
{
    QString text;
    if (rule.field == QLatin1String("from"))
        text = message.from;
    else if (rule.field == QLatin1String("to"))
        text = message.to.join(u' ');
    else if (rule.field == QLatin1String("subject"))
        text = message.subject;
    else
        return false;
    if (rule.op == QLatin1String("equals"))
        return text.compare(rule.value, Qt::CaseInsensitive) == 0;
    if (rule.op == QLatin1String("contains"))
        return text.contains(rule.value, Qt::CaseInsensitive);
    return false;
}

void apply(const QList<MailRule> &rules, MailMessage &message)
{
    // Actions write the folder, flags and labels, none of which matches reads, so one rule's
    // effects cannot change whether a later rule matches.
    for (const MailRule &rule : rules) {
        if (!rule.enabled || !matches(rule, message))
            continue;
        for (const MailRuleAction &action : rule.actions) {
            if (action.type == QLatin1String("move"))
                message.folder = action.payload;
            else if (action.type == QLatin1String("star"))
                message.starred = true;
            else if (action.type == QLatin1String("markRead"))
                message.read = true;
            else if (action.type == QLatin1String("label") && !message.labelIds.contains(action.payload))
                message.labelIds.append(action.payload);
        }
    }
}

void forgetTarget(QList<MailRule> &rules, QLatin1StringView actionType, const QString &targetId)
{
    // Backwards, so removing rule i leaves the indexes still to visit unchanged.
    for (qsizetype i = rules.size() - 1; i >= 0; --i) {
        MailRule &rule = rules[i];
        const qsizetype removed = rule.actions.removeIf([&](const MailRuleAction &action) {
            return action.type == actionType && action.payload == targetId;
        });
        // A rule that had no actions to begin with is kept; only one emptied by this call goes.
        if (removed > 0 && rule.actions.isEmpty())
            rules.removeAt(i);
    }
}

} // namespace mailrules

} // namespace mail
