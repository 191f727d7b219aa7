#pragma once
// The messages of "vellum-mail" are saved in chunks of the message list, each a JSON
// array under "vellum-mail/emails/N", named in list order by the envelope.
#include "mail_records.h"
#include "suite/common/chunked_list.h"

namespace mail {

namespace mailchunks {

QString key(const QString &storeName, qint64 number);

using Chunk = chunked::Chunk<MailMessage>;
using Layout = chunked::Layout<MailMessage>;
using Plan = chunked::Plan<MailMessage>;

// The chunks for emails; see chunked::plan.
Plan plan(const Layout &saved, const QList<MailMessage> &emails);

// Equal messages; quick when the two share their texts, as copies of one message do.
bool same(const MailMessage &a, const MailMessage &b);

} // namespace mailchunks

} // namespace mail
