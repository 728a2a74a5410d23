// The renderer module, as the engine reaches it.
#pragma once

#include "RendererInterface.h"

ENGINE_API IRendererModule& GetRendererModule();
