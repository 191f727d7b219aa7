/*
 * Builds the text sent to the assistant, a prompt followed by the message it concerns, and turns
 * the plain-text answer into HTML for a reply.
 */
#include "mail_assistant.h"

#include "mail_search.h"

namespace mail::mailassistant {

QString contextBlock(const MailMessage &message)
{
    QString body = mailsearch::plainText(message.body).trimmed();
    // With a limit of 1500, a pair at positions 1499 and 1500 would be split, so the cut falls at
    // 1499 instead.
    if (body.size() > kBodyLimit)
        // Never half a character: a lone surrogate would make the request's JSON invalid.
        body.truncate(body.at(kBodyLimit - 1).isHighSurrogate() ? kBodyLimit - 1 : kBodyLimit);
    return QStringLiteral("\n\n--- Email ---\nDe : ") + message.from + QStringLiteral("\nÀ : ") + message.to.join(QStringLiteral(", "))
           + QStringLiteral("\nObjet : ") + message.subject + QStringLiteral("\n\nContenu :\n") + body;
}

QString request(const QString &prompt, const MailMessage &message)
{
    return prompt + contextBlock(message);
}

QString replyBody(const QString &answer)
{
    // Escaping comes before the line breaks are put in, or the added tags would be escaped as
    // well: "a\r\nb<c" becomes "<p>a<br>b&lt;c</p>".
    QString html = answer.trimmed().toHtmlEscaped();
    html.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    html.replace(u'\n', QLatin1String("<br>"));
    return QStringLiteral("<p>") + html + QStringLiteral("</p>");
}

} // namespace mail::mailassistant
