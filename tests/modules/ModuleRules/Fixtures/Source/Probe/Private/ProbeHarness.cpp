#include "Probe.h"
#include "EditorFrame.h"
