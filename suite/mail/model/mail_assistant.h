#pragma once
// What the mail assistant sends: the prompt, then the message it is about.
#include "mail_records.h"

namespace mail::mailassistant {

// The body's share of the request, in characters of plain text.
inline constexpr int kBodyLimit = 1500;

// A blank line, "--- Email ---", sender, recipients, subject, a blank line, "Contenu :" and
// the body as plain text cut to kBodyLimit.
QString contextBlock(const MailMessage &message);
QString request(const QString &prompt, const MailMessage &message);
// The answer as the body of a reply: one paragraph, its lines kept.
QString replyBody(const QString &answer);

} // namespace mail::mailassistant
