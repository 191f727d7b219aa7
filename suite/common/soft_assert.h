#pragma once
// A check of what bad input may break, that recovers instead of crashing: when the
// condition fails, its text and place are logged and `action` runs (a return with a
// fallback, a continue, a break).
//
//     NIMBEO_CHECK(index >= 0 && index < slides.size(), return false);
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcCheck)

#define NIMBEO_CHECK(condition, action)                                                                      \
    if (Q_LIKELY(condition)) {                                                                               \
    } else {                                                                                                 \
        qCWarning(lcCheck, "check failed: \"%s\" in %s:%d", #condition, __FILE__, __LINE__);                \
        action;                                                                                              \
    }                                                                                                        \
    do {                                                                                                     \
    } while (false)
