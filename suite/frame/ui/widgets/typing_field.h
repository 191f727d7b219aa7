#pragma once
// Whether keys sent to a widget are someone typing: page-wide single-key shortcuts stay
// quiet while one of these has the focus. Read-only text (a message being read) is not.
class QObject;

namespace frame {

bool isTypingField(const QObject *object);

} // namespace frame
