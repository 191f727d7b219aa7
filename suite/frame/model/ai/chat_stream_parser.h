#pragma once
// Reads the streamed body of a chat completion: lines of "data: {json}", arriving in
// chunks that may end anywhere, even inside a line or a UTF-8 sequence.
#include <QByteArray>
#include <QByteArrayView>
#include <QStringList>

namespace frame {

class ChatStreamParser
{
public:
    // The text pieces of the lines this chunk completes, in order. An unfinished last line
    // waits for the next chunk; one that never ends is ignored.
    QStringList feed(QByteArrayView chunk);

    // The piece one complete line carries, or an empty text: blank lines, "data: [DONE]",
    // lines without the prefix, unreadable JSON and empty deltas carry none.
    static QString pieceOf(QByteArrayView line);

private:
    QByteArray m_pending;
};

} // namespace frame
