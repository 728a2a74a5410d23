#include "Logging/LogMacros.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

DEFINE_LOG_CATEGORY(LogTemp);

namespace
{
	std::recursive_mutex& DevicesMutex()
	{
		static std::recursive_mutex Mutex;
		return Mutex;
	}

	class FOutputDeviceConsole final : public FOutputDevice
	{
	public:
		void Serialize(const TCHAR* Text, ELogVerbosity::Type Verbosity, const FName& Category) override
		{
			std::fprintf(stderr, "%s\n", TCHAR_TO_UTF8(*FOutputDeviceHelper::FormatLogLine(Verbosity, Category, Text)));
		}
	};

	FOutputDeviceConsole& Console()
	{
		static FOutputDeviceConsole Device;
		return Device;
	}

	std::vector<FOutputDevice*>& Devices()
	{
		static std::vector<FOutputDevice*> List{&Console()};
		return List;
	}
}

FOutputDevice* GLogConsole = &Console();

FString FOutputDeviceHelper::FormatLogLine(ELogVerbosity::Type Verbosity, const FName& Category, const TCHAR* Message)
{
	return Verbosity == ELogVerbosity::Log ? FString::Printf(TEXT("%s: %s"), *Category.ToString(), Message)
										   : FString::Printf(TEXT("%s: %s: %s"), *Category.ToString(), ELogVerbosity::ToString(Verbosity), Message);
}

const TCHAR* ELogVerbosity::ToString(Type Verbosity)
{
	switch (Verbosity)
	{
	case NoLogging: return TEXT("NoLogging");
	case Fatal: return TEXT("Fatal");
	case Error: return TEXT("Error");
	case Warning: return TEXT("Warning");
	case Display: return TEXT("Display");
	case Log: return TEXT("Log");
	case Verbose: return TEXT("Verbose");
	case VeryVerbose: return TEXT("VeryVerbose");
	}
	return TEXT("Unknown");
}

FOutputDeviceRedirector* FOutputDeviceRedirector::Get()
{
	static FOutputDeviceRedirector Redirector;
	return &Redirector;
}

void FOutputDeviceRedirector::AddOutputDevice(FOutputDevice* Device)
{
	std::lock_guard Lock(DevicesMutex());
	Devices().push_back(Device);
}

void FOutputDeviceRedirector::RemoveOutputDevice(FOutputDevice* Device)
{
	std::lock_guard Lock(DevicesMutex());
	auto& List = Devices();
	List.erase(std::remove(List.begin(), List.end(), Device), List.end());
}

void FOutputDeviceRedirector::Serialize(const TCHAR* Text, ELogVerbosity::Type Verbosity, const FName& Category)
{
	std::lock_guard Lock(DevicesMutex());
	for (FOutputDevice* Device : Devices()) Device->Serialize(Text, Verbosity, Category);
}

FLogCategoryBase::FLogCategoryBase(const TCHAR* Name, ELogVerbosity::Type DefaultVerbosity) : CategoryName(Name), Verbosity(DefaultVerbosity) {}

void FMsg::Logf(const FName& Category, ELogVerbosity::Type Verbosity, const TCHAR* Format, ...)
{
	va_list Args;
	va_start(Args, Format);
	const FString Text = UE::String::VPrintf(Format, Args);
	va_end(Args);
	GLog->Serialize(*Text, Verbosity, Category);
	if (Verbosity == ELogVerbosity::Fatal) std::abort();
}
