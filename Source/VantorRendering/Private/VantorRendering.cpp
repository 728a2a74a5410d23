#include "Modules/ModuleManager.h"

// No start-up work: loading the library registers the expression classes.
IMPLEMENT_MODULE(FDefaultModuleImpl, VantorRendering)
