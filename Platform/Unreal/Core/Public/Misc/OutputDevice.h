// Where log lines go: GLog hands every line to each registered device, the console (stderr)
// among them from the start.
#pragma once

#include "Containers/UnrealString.h"
#include "Logging/LogVerbosity.h"
#include "UObject/NameTypes.h"

class CORE_API FOutputDevice
{
public:
	virtual ~FOutputDevice() = default;
	virtual void Serialize(const TCHAR* Text, ELogVerbosity::Type Verbosity, const FName& Category) = 0;
};

class CORE_API FOutputDeviceRedirector : public FOutputDevice
{
public:
	static FOutputDeviceRedirector* Get();
	void AddOutputDevice(FOutputDevice* Device);
	void RemoveOutputDevice(FOutputDevice* Device);
	void Serialize(const TCHAR* Text, ELogVerbosity::Type Verbosity, const FName& Category) override;
};

#define GLog FOutputDeviceRedirector::Get()

// The console: every line on stderr as "Category: Verbosity: Text". A program that shows the log
// its own way takes it off GLog.
extern CORE_API FOutputDevice* GLogConsole;

struct CORE_API FOutputDeviceHelper
{
	static FString FormatLogLine(ELogVerbosity::Type Verbosity, const FName& Category, const TCHAR* Message);
};
