// Custom versions: a GUID per system that versions its own saved data, with the latest version
// each registers. An archive records the version of each custom version it was saved with.
#pragma once

#include "Containers/Map.h"
#include "Misc/Guid.h"

using FCustomVersionContainer = TMap<FGuid, int32>;

// Registers a custom version's latest value while the registration object lives (a static).
class CORE_API FCustomVersionRegistration
{
public:
	FCustomVersionRegistration(const FGuid& InKey, int32 InVersion, const TCHAR* InFriendlyName);
	~FCustomVersionRegistration();
	FCustomVersionRegistration(const FCustomVersionRegistration&) = delete;
	FCustomVersionRegistration& operator=(const FCustomVersionRegistration&) = delete;

private:
	FGuid Key;
};

struct CORE_API FCurrentCustomVersions
{
	// The latest registered version of Key, or -1 when none is registered.
	static int32 Get(const FGuid& Key);
	static FCustomVersionContainer GetAll();
};
