// FDesktopPlatformModule: the module "DesktopPlatform" that owns the platform's dialogs.
#pragma once

#include "IDesktopPlatform.h"
#include "Modules/ModuleInterface.h"
#include "Modules/ModuleManager.h"

class DESKTOPPLATFORM_API FDesktopPlatformModule : public IModuleInterface
{
public:
	FDesktopPlatformModule();
	~FDesktopPlatformModule() override;

	static IDesktopPlatform* Get()
	{
		return FModuleManager::LoadModuleChecked<FDesktopPlatformModule>(TEXT("DesktopPlatform")).GetSingleton();
	}
	IDesktopPlatform* GetSingleton() const { return DesktopPlatform; }

private:
	IDesktopPlatform* DesktopPlatform;
};

namespace UE::StandIn
{
	struct FShownDirectoryDialog
	{
		FString Title;
		FString DefaultPath;
		bool bScripted;
	};

	struct FShownFileDialog
	{
		FString Title;
		FString DefaultPath;
		FString DefaultFile;
		FString FileTypes;
		uint32 Flags;
		bool bScripted;
	};

	// The next folder dialog answers with that folder.
	DESKTOPPLATFORM_API void ScriptDirectoryDialogAnswer(const FString& Folder);
	// The next folder dialog is cancelled.
	DESKTOPPLATFORM_API void ScriptDirectoryDialogCancel();
	// The folder dialogs shown since the last call, oldest first.
	DESKTOPPLATFORM_API TArray<FShownDirectoryDialog> TakeShownDirectoryDialogs();
	// The next file-open dialog answers with those files.
	DESKTOPPLATFORM_API void ScriptOpenFileDialogAnswer(const TArray<FString>& Files);
	// The next file-open dialog is cancelled.
	DESKTOPPLATFORM_API void ScriptOpenFileDialogCancel();
	// The file-open dialogs shown since the last call, oldest first.
	DESKTOPPLATFORM_API TArray<FShownFileDialog> TakeShownOpenFileDialogs();
	// The next file-save dialog answers with that file.
	DESKTOPPLATFORM_API void ScriptSaveFileDialogAnswer(const FString& File);
	// The next file-save dialog is cancelled.
	DESKTOPPLATFORM_API void ScriptSaveFileDialogCancel();
	// The file-save dialogs shown since the last call, oldest first.
	DESKTOPPLATFORM_API TArray<FShownFileDialog> TakeShownSaveFileDialogs();
}
