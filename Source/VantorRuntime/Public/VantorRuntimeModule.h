// FVantorRuntimeModule: where the native side is bound. Start-up loads the outside libraries and
// the core from the plug-in's deploy folder, initialises the core for the open project and
// registers the plug-in's settings page; shut-down stops the companion-app link and destroys the
// runtime behaviour.
#pragma once

#include "CoreMinimal.h"
#include "Modules/ModuleInterface.h"

// The project's take and snapshot folders, fixed when the module loads.
extern VANTORRUNTIME_API const FString RecordingsFolder;
extern VANTORRUNTIME_API const FString RecordingsBackupFolder;
extern VANTORRUNTIME_API const FString SnapshotsFolder;
extern VANTORRUNTIME_API const FString SnapshotsBackupFolder;

class VANTORRUNTIME_API FVantorRuntimeModule : public IModuleInterface
{
public:
	void StartupModule() override;
	void ShutdownModule() override;

private:
	void RegisterSettings();
	bool HandleOnResetDefaults();

	void* NatNetLibraryHandle = nullptr;
	void* CoreLibraryHandle = nullptr;
	void* OpenCVLibraryHandle = nullptr;
	void* NDILibraryHandle = nullptr;
	void* ViconLibraryHandle = nullptr;
};
