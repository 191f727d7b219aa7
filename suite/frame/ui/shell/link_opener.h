#pragma once
// Where a clicked address goes: http, https, mailto and tel to the system's handler,
// everything else stays inside the suite (the caller routes it).
#include <QUrl>
#include <functional>

namespace frame {

class LinkOpener
{
public:
    static bool isExternal(const QUrl &url);

    // Returns true when the address was handed to the system.
    bool open(const QUrl &url) const;
    // Tests see the addresses instead of the system's handler.
    void setSystemHandler(std::function<void(const QUrl &)> handler) { m_handler = std::move(handler); }

private:
    std::function<void(const QUrl &)> m_handler;
};

} // namespace frame
