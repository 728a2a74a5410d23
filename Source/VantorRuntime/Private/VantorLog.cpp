#include "VantorLog.h"

DEFINE_LOG_CATEGORY(VantorLog);
