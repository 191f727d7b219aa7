#pragma once
#include "mail_records.h"

namespace mail {

namespace mailrules {

bool matches(const MailRule &rule, const MailMessage &message);
// Applies every enabled matching rule in list order, so a later "move" wins.
void apply(const QList<MailRule> &rules, MailMessage &message);
// Drops the actions that name a folder or label that no longer exists, and the rules
// left with nothing to do.
void forgetTarget(QList<MailRule> &rules, QLatin1StringView actionType, const QString &targetId);

} // namespace mailrules

} // namespace mail
