/*
 * Cuts the incoming bytes into lines and extracts the text of each complete one. feed() keeps the
 * unfinished rest in m_pending as raw bytes, so a character split between chunks is decoded only
 * once its line is whole.
 */
#include "chat_stream_parser.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace frame {

QStringList ChatStreamParser::feed(QByteArrayView chunk)
{
    QStringList pieces;
    m_pending.append(chunk);
    qsizetype start = 0;
    for (;;) {
        const qsizetype end = m_pending.indexOf('\n', start);
        if (end < 0)
            break;
        const QString piece = pieceOf(QByteArrayView(m_pending).sliced(start, end - start));
        if (!piece.isEmpty())
            pieces.append(piece);
        start = end + 1;
    }
    // Removes the consumed lines in one step: for "ab\ncd", start is 3 and "cd" stays.
    m_pending.remove(0, start);
    return pieces;
}

QString ChatStreamParser::pieceOf(QByteArrayView line)
{
    // Also strips the "\r" of a CRLF line end.
    line = line.trimmed();
    static constexpr QByteArrayView prefix("data: ");
    if (line.isEmpty() || line == QByteArrayView("data: [DONE]") || !line.startsWith(prefix))
        return {};
    const QJsonDocument document = QJsonDocument::fromJson(line.sliced(prefix.size()).toByteArray());
    if (!document.isObject())
        return {};
    // A missing level converts to an empty array or object, so the chain needs no checks in
    // between.
    const QJsonValue content = document.object()
                                   .value(QLatin1String("choices"))
                                   .toArray()
                                   .at(0)
                                   .toObject()
                                   .value(QLatin1String("delta"))
                                   .toObject()
                                   .value(QLatin1String("content"));
    return content.isString() ? content.toString() : QString();
}

} // namespace frame
