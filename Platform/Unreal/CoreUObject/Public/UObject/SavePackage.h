// FSavePackageArgs: how a package is saved.
#pragma once

#include "UObject/ObjectMacros.h"

class FOutputDevice;

struct FSavePackageArgs
{
	// Only objects with one of these flags are written.
	EObjectFlags TopLevelFlags = RF_Standalone;
	FOutputDevice* Error = nullptr;
};
