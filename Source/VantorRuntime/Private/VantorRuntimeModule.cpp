#include "VantorRuntimeModule.h"

#include "Converters/CoreTextConverters.h"
#include "HAL/PlatformProcess.h"
#include "Interfaces/IPluginManager.h"
#include "ISettingsModule.h"
#include "Misc/CommandLine.h"
#include "Misc/MessageDialog.h"
#include "Misc/Parse.h"
#include "Misc/Paths.h"
#include "Modules/ModuleManager.h"
#include "VantorConfig.h"
#include "VantorFunctions.h"
#include "VantorLog.h"
#include "VantorRuntimeBehaviour.h"
#include "VantorRuntimeDelegates.h"

#include "Tessaly/API/MainApi.h"
#include "Tessaly/String.h"

#define LOCTEXT_NAMESPACE "VantorRuntime"

const FVantorProjectFolder RecordingsFolder(TEXT("Recordings"));
const FVantorProjectFolder RecordingsBackupFolder(TEXT("RecordingsBackup"));
const FVantorProjectFolder SnapshotsFolder(TEXT("Snapshots"));
const FVantorProjectFolder SnapshotsBackupFolder(TEXT("SnapshotsBackup"));

namespace
{
	// What the Windows build needs loaded before the core; they stay loaded for the process.
	const TCHAR* const PreloadedLibraries[] = {TEXT("libGLESV2"), TEXT("libEGL"), TEXT("Qt5Core"), TEXT("Qt5Gui"), TEXT("Qt5Widgets"),
		TEXT("Qt5Network"), TEXT("boost_chrono-vc141-mt-x64-1_75"), TEXT("boost_thread-vc141-mt-x64-1_75")};

	struct FKeptLibrary
	{
		void* FVantorRuntimeModule::*Handle;
		const TCHAR* File;
		FText LoadError;
	};
}

void FVantorRuntimeModule::StartupModule()
{
	const TSharedPtr<IPlugin> Plugin = IPluginManager::Get().FindPlugin(TEXT("Vantor"));
	if (!Plugin)
	{
		UE_LOG(VantorLog, Error, TEXT("The plug-in \"Vantor\" is not known to the plug-in manager; its libraries cannot be found."));
	}
	const FString DeployFolder = FPaths::Combine(Plugin ? Plugin->GetBaseDir() : FString(), TEXT("Tessaly/x64/Deploy/"));

	for (const TCHAR* Entry : PreloadedLibraries)
	{
		if (!FPlatformProcess::GetDllHandle(*FPaths::Combine(DeployFolder, FString(Entry) + TEXT(".dll"))))
		{
			FMessageDialog::Open(EAppMsgType::Ok, FText::FromString(TEXT("Failed to load ") + FString(Entry)));
		}
	}

	// The core comes last, after every library it may need has been tried.
	const FKeptLibrary KeptLibraries[] = {
		{&FVantorRuntimeModule::NatNetLibraryHandle, TEXT("NatNetLib.dll"), LOCTEXT("NatNetLibLoadError", "Error: Failed to load NatNetLib.dll")},
		{&FVantorRuntimeModule::NDILibraryHandle, TEXT("Processing.NDI.Lib.x64.dll"),
			LOCTEXT("VantorNDILibLoadError", "Error: Failed to load Processing.NDI.Lib.x64.dll")},
		{&FVantorRuntimeModule::OpenCVLibraryHandle, TEXT("opencv_world460.dll"), LOCTEXT("OpenCVLibLoadError", "Error: Failed to load opencv.dll")},
		{&FVantorRuntimeModule::ViconLibraryHandle, TEXT("ViconDataStreamSDK_CPP.dll"),
			LOCTEXT("VantorViconLibLoadError", "Error: Failed to load ViconDataStreamSDK_CPP.dll")},
		{&FVantorRuntimeModule::CoreLibraryHandle, TEXT("Tessaly.dll"), LOCTEXT("TessalyLibLoadError", "Error: Failed to load Tessaly.dll")},
	};
	for (const FKeptLibrary& Library : KeptLibraries)
	{
		this->*Library.Handle = FPlatformProcess::GetDllHandle(*FPaths::Combine(DeployFolder, Library.File));
		if (!(this->*Library.Handle))
		{
			FMessageDialog::Open(EAppMsgType::Ok, Library.LoadError);
		}
	}

	if (CoreLibraryHandle)
	{
		const FString ProjectFolder = FPaths::ConvertRelativePathToFull(FPaths::ProjectDir());
		Tessaly::API::MAIN_Initialize(String("VantorUnreal"), FStringToCoreString(ProjectFolder), FStringToCoreString(FPaths::ConvertRelativePathToFull(DeployFolder)), 100.0f);
	}

	RegisterSettings();

	if (CoreLibraryHandle && FParse::Param(FCommandLine::Get(), TEXT("AutolaunchCompanionServer"))
		&& UVantorFunctions::GetCompanionAppConnectionState() == EUCompanionAppConnectionState::Stopped)
	{
		UVantorFunctions::StartCompanionAppServer();
	}
}

void FVantorRuntimeModule::ShutdownModule()
{
	if (CoreLibraryHandle)
	{
		Tessaly::API::MAIN_ShutdownCompanionApp();
	}
	// The behaviour unhooks from the core while the module still holds the core's library.
	FVantorRuntimeBehaviour::ResetInstance();
	// OpenCV and Vicon stay loaded until the process ends.
	for (void* FVantorRuntimeModule::*Handle : {&FVantorRuntimeModule::NatNetLibraryHandle, &FVantorRuntimeModule::CoreLibraryHandle,
			 &FVantorRuntimeModule::NDILibraryHandle})
	{
		if (this->*Handle)
		{
			FPlatformProcess::FreeDllHandle(this->*Handle);
			this->*Handle = nullptr;
		}
	}
}

void FVantorRuntimeModule::RegisterSettings()
{
	if (ISettingsModule* SettingsModule = FModuleManager::GetModulePtr<ISettingsModule>(TEXT("Settings")))
	{
		const ISettingsSectionPtr Section = SettingsModule->RegisterSettings(TEXT("Project"), TEXT("Plugins"), TEXT("Vantor"),
			LOCTEXT("VantorSettingsName", "Vantor"), LOCTEXT("VantorSettingsDescription", "Configure Vantor settings."),
			GetMutableDefault<UVantorConfig>());
		if (Section)
		{
			Section->OnResetDefaults().BindRaw(this, &FVantorRuntimeModule::HandleOnResetDefaults);
		}
	}
	GetMutableDefault<UVantorConfig>()->LoadSettings(false);
}

bool FVantorRuntimeModule::HandleOnResetDefaults()
{
	GetMutableDefault<UVantorConfig>()->LoadSettings(true);
	FVantorRuntimeDelegates::OnRecreateViewportsHUD.Broadcast();
	FVantorRuntimeBehaviour::GetInstance()->RecreateVantorCameraActor();
	return true;
}

#undef LOCTEXT_NAMESPACE

IMPLEMENT_MODULE(FVantorRuntimeModule, VantorRuntime)
