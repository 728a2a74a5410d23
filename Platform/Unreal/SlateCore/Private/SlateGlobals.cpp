#include "SlateGlobals.h"

DEFINE_LOG_CATEGORY(LogSlate);
