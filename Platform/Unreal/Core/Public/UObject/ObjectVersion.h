// The engine's package file version (the UE4 object version) that packages are saved with.
#pragma once

#include "CoreTypes.h"

enum EUnrealEngineObjectUE4Version : int32
{
	VER_UE4_OLDEST_LOADABLE_PACKAGE = 214,
	VER_UE4_AUTOMATIC_VERSION = 522,
};
