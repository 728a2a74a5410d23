// FSavePackageArgs: how a package is saved.
#pragma once

#include "UObject/ObjectMacros.h"

class FOutputDevice;
class ITargetPlatform;

struct FSavePackageArgs
{
	// Only objects with one of these flags are written.
	EObjectFlags TopLevelFlags = RF_Standalone;
	FOutputDevice* Error = nullptr;
	// Set only by a cook; its saves are procedural.
	const ITargetPlatform* TargetPlatform = nullptr;
	uint32 SaveFlags = 0;
};
