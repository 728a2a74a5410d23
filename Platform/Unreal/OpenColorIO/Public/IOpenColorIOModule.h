// The OpenColorIO module's interface: the display manager of the editor's viewports.
#pragma once

#include "OpenColorIODisplayManager.h"

class OPENCOLORIO_API IOpenColorIOModule
{
public:
	static IOpenColorIOModule& Get();

	FOpenColorIODisplayManager& GetDisplayManager() { return DisplayManager; }

private:
	FOpenColorIODisplayManager DisplayManager;
};
