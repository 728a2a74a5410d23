// FVantorRuntimeModule: where the native side is bound. Start-up loads the outside libraries and
// the core from the plug-in's deploy folder, initialises the core for the open project and
// registers the plug-in's settings page; shut-down stops the companion-app link, destroys the
// runtime behaviour and then releases the libraries.
#pragma once

#include "CoreMinimal.h"
#include "Modules/ModuleInterface.h"
#include "VantorProjectFolder.h"

// The project's take and snapshot folders, fixed when first used.
extern VANTORRUNTIME_API const FVantorProjectFolder RecordingsFolder;
extern VANTORRUNTIME_API const FVantorProjectFolder RecordingsBackupFolder;
extern VANTORRUNTIME_API const FVantorProjectFolder SnapshotsFolder;
extern VANTORRUNTIME_API const FVantorProjectFolder SnapshotsBackupFolder;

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
