/*
 * Keeps display configurations by viewport client pointer, in a manager owned by one module object
 * that is made on first use.
 */
#include "IOpenColorIOModule.h"

IOpenColorIOModule& IOpenColorIOModule::Get()
{
	static IOpenColorIOModule Module;
	return Module;
}

FOpenColorIODisplayConfiguration& FOpenColorIODisplayManager::FindOrAddDisplayConfiguration(const FViewportClient* InViewportClient)
{
	return DisplayConfigurations.FindOrAdd(InViewportClient);
}

const FOpenColorIODisplayConfiguration* FOpenColorIODisplayManager::GetDisplayConfiguration(const FViewportClient* InViewportClient) const
{
	// Null when the client has no entry; unlike FindOrAdd, this adds none.
	return DisplayConfigurations.Find(InViewportClient);
}

bool FOpenColorIODisplayManager::RemoveDisplayConfiguration(const FViewportClient* InViewportClient)
{
	return DisplayConfigurations.Remove(InViewportClient) > 0;
}
