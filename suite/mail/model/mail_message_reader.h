#pragma once
// Reading a saved list of messages straight from its UTF-8 text. Messages in the shape
// MailMessage::toJson writes are read without building JSON values; any other message
// goes through MailMessage::fromJson, so both readings give the same records.
#include "mail_records.h"

#include <QByteArrayView>

namespace mail {

namespace mailreader {

// Appends the messages of a JSON array to out (items that are not objects are skipped).
// Returns false, and appends nothing, when the text is not a JSON array.
bool readMessages(QByteArrayView text, QList<MailMessage> &out);

} // namespace mailreader

} // namespace mail
