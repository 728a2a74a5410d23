// The name the editor module loads the level editor's module by, shared by every file that
// subscribes to it or leaves it.
#pragma once

#include "CoreMinimal.h"

inline const FName LevelEditorModuleName(TEXT("LevelEditor"));
