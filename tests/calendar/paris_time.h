#pragma once
// The calendar tests run in Paris time, so daylight-saving changes (29 March and
// 25 October 2026) fall inside the windows they look at.
#include <QByteArray>
#include <ctime>

inline const bool kParisTime = [] {
    qputenv("TZ", "Europe/Paris");
    tzset();
    return true;
}();
