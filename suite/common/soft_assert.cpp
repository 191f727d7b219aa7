/*
 * Defines the log category that failed NIMBEO_CHECK conditions are reported under.
 */
#include "soft_assert.h"

Q_LOGGING_CATEGORY(lcCheck, "nimbeo.check")
