// The real core for an editor test: started for the test process's project and home, and its
// frame pair as the editor runs it.
#pragma once

#include "CoreMinimal.h"

namespace EditorCore
{
	// MAIN_Initialize for the project folder; false when the core refuses.
	bool Start();
	// MAIN_Update then MAIN_LateUpdate, the scripted time moved by DeltaSeconds.
	void Frame(double DeltaSeconds = 1.0 / 30.0);
}
