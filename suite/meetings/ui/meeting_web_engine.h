#pragma once
// What the web-engine module gives the meetings page. The web engine is a large library
// that only a meeting needs, so it lives in a module of its own (nimbeo-meetings-web)
// that MeetingWebView loads when a meeting view is made: the suite's start-up and the
// command-line conversions never map it.
#include <QString>
#include <QUrl>

#include <functional>

class QWidget;

namespace meetings {

struct MeetingWebHooks {
    // Requests, navigations and camera/microphone grants go through; the rest is refused.
    std::function<bool(const QUrl &)> allows;
    std::function<void(const QUrl &)> refused;
    // What the page's scripts write to their console, with the script's address.
    std::function<void(const QString &message, const QUrl &source)> console;
};

class MeetingWebEngine
{
public:
    virtual ~MeetingWebEngine() = default;
    // The view, laid out in the parent given to the factory.
    virtual QWidget *widget() const = 0;
    virtual void setHtml(const QString &html, const QUrl &base) = 0;
};

// The module's one entry point, extern "C"; the engine copies the hooks.
using MeetingWebEngineFactory = MeetingWebEngine *(*)(const MeetingWebHooks &hooks, QWidget *parent);
inline constexpr char kMeetingWebEngineFactory[] = "nimbeoCreateMeetingWebEngine";
inline constexpr char kMeetingWebModule[] = "nimbeo-meetings-web.so";

} // namespace meetings
