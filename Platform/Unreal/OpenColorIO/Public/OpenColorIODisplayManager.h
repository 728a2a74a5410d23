// The colour configuration each viewport displays through, one per viewport client.
#pragma once

#include "Containers/Map.h"
#include "OpenColorIOColorSpace.h"

class FViewportClient;

class OPENCOLORIO_API FOpenColorIODisplayManager
{
public:
	// Made, disabled, on first use.
	FOpenColorIODisplayConfiguration& FindOrAddDisplayConfiguration(const FViewportClient* InViewportClient);
	const FOpenColorIODisplayConfiguration* GetDisplayConfiguration(const FViewportClient* InViewportClient) const;
	bool RemoveDisplayConfiguration(const FViewportClient* InViewportClient);

private:
	TMap<const FViewportClient*, FOpenColorIODisplayConfiguration> DisplayConfigurations;
};
