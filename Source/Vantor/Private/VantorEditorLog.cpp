/*
 * Defines the editor module's log category, once for the whole module.
 */
#include "VantorEditorLog.h"

DEFINE_LOG_CATEGORY(VantorLog);
