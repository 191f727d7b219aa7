#pragma once
// What a new mailbox starts with: the demonstration account, the default labels and ten
// sample messages between invented people.
#include "mail_records.h"

namespace mail {

namespace mailsamples {

QString demoAddress();
MailAccount demoAccount();
QList<MailLabel> defaultLabels();
// The colours the label editors offer; the first is preselected.
QStringList labelColors();
QList<MailMessage> messages();
bool isSampleId(const QString &id);

} // namespace mailsamples

} // namespace mail
