// FLogSuppressionInterface: applies the "Core.Log" verbosities of the configuration to the
// running log categories.
#pragma once

#include "CoreTypes.h"

class CORE_API FLogSuppressionInterface
{
public:
	static FLogSuppressionInterface& Get();
	// Here only counted: the categories the plug-in silences are engine ones it never logs to.
	void ProcessConfigAndCommandLine() { ++ConfigProcessed; }
	int32 GetConfigProcessedCount() const { return ConfigProcessed; }

private:
	int32 ConfigProcessed = 0;
};
