#include "DesktopPlatformModule.h"

#include "Misc/MessageDialog.h"

#include <deque>
#include <optional>

namespace
{
	struct FDirectoryDialogScript
	{
		// An empty answer is a cancel.
		std::deque<std::optional<FString>> Answers;
		TArray<UE::StandIn::FShownDirectoryDialog> Shown;
	};

	// Never destroyed, as the message dialog's script.
	FDirectoryDialogScript& DirectoryDialogScript()
	{
		static FDirectoryDialogScript* Script = new FDirectoryDialogScript;
		return *Script;
	}

	class FHeadlessDesktopPlatform final : public IDesktopPlatform
	{
	public:
		bool OpenDirectoryDialog(const void* /*ParentWindowHandle*/, const FString& DialogTitle, const FString& DefaultPath, FString& OutFolderName) override
		{
			FDirectoryDialogScript& Script = DirectoryDialogScript();
			const bool bScripted = !Script.Answers.empty();
			Script.Shown.Add(UE::StandIn::FShownDirectoryDialog{DialogTitle, DefaultPath, bScripted});
			if (!bScripted)
			{
				UE::StandIn::ReportUnscriptedDialog(TEXT("Unscripted folder dialog: ") + DialogTitle);
				return false;
			}
			const std::optional<FString> Answer = Script.Answers.front();
			Script.Answers.pop_front();
			if (!Answer) return false;
			OutFolderName = *Answer;
			return true;
		}
	};
}

FDesktopPlatformModule::FDesktopPlatformModule() : DesktopPlatform(new FHeadlessDesktopPlatform)
{
}

FDesktopPlatformModule::~FDesktopPlatformModule()
{
	delete DesktopPlatform;
}

void UE::StandIn::ScriptDirectoryDialogAnswer(const FString& Folder)
{
	DirectoryDialogScript().Answers.push_back(Folder);
}

void UE::StandIn::ScriptDirectoryDialogCancel()
{
	DirectoryDialogScript().Answers.push_back(std::nullopt);
}

TArray<UE::StandIn::FShownDirectoryDialog> UE::StandIn::TakeShownDirectoryDialogs()
{
	TArray<UE::StandIn::FShownDirectoryDialog> Shown = MoveTemp(DirectoryDialogScript().Shown);
	DirectoryDialogScript().Shown.Reset();
	return Shown;
}

IMPLEMENT_MODULE(FDesktopPlatformModule, DesktopPlatform)
