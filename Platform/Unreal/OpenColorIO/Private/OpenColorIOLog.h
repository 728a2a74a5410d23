/*
 * Declares the log category shared by the OpenColorIO sources.
 */
#pragma once

#include "Logging/LogMacros.h"

DECLARE_LOG_CATEGORY_EXTERN(LogOpenColorIO, Log, All);
