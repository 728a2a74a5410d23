/*
 * Answers folder, file-open and file-save dialogs from queues filled in advance, without showing a
 * window. Each kind has its own script of pending answers and a log of dialogs. Answers or cancels
 * are queued first; each dialog opened through the module's platform then uses up the oldest one
 * of its kind, and the Take functions hand over the log. The scripts live apart from the module
 * object, so answers can be queued before it exists and outlast it.
 */
#include "DesktopPlatformModule.h"

#include "Misc/MessageDialog.h"

#include <deque>
#include <optional>

namespace
{
	// The answers of one kind of dialog, oldest first (an empty answer is a cancel), and the
	// dialogs of that kind shown so far.
	template <typename AnswerType, typename ShownType>
	struct TDialogScript
	{
		// Taking the log leaves this queue alone, so unused answers wait for the next dialog of
		// the kind.
		std::deque<std::optional<AnswerType>> Answers;
		TArray<ShownType> Shown;

		// The next answer; an unscripted dialog is reported and cancelled.
		std::optional<AnswerType> Answer(ShownType Dialog, const FString& Report)
		{
			// Has to be read before the pop below. In the log it alone tells a scripted cancel
			// from a dialog that had no answer, since both return nullopt: with one cancel queued
			// and two dialogs opened, the entries read true, then false.
			Dialog.bScripted = !Answers.empty();
			Shown.Add(Dialog);
			if (!Dialog.bScripted)
			{
				UE::StandIn::ReportUnscriptedDialog(Report);
				return std::nullopt;
			}
			// Copied out first, because pop_front destroys the element that front() refers to.
			std::optional<AnswerType> Next = Answers.front();
			Answers.pop_front();
			return Next;
		}

		TArray<ShownType> TakeShown()
		{
			TArray<ShownType> Taken = MoveTemp(Shown);
			// Leaves the log empty whatever the move left behind, so no dialog is handed over
			// twice.
			Shown.Reset();
			return Taken;
		}
	};

	using FDirectoryDialogScript = TDialogScript<FString, UE::StandIn::FShownDirectoryDialog>;
	using FOpenFileDialogScript = TDialogScript<TArray<FString>, UE::StandIn::FShownFileDialog>;

	// Never destroyed, as the message dialog's script.
	FDirectoryDialogScript& DirectoryDialogScript()
	{
		static FDirectoryDialogScript* Script = new FDirectoryDialogScript;
		return *Script;
	}

	FOpenFileDialogScript& OpenFileDialogScript()
	{
		static FOpenFileDialogScript* Script = new FOpenFileDialogScript;
		return *Script;
	}

	FOpenFileDialogScript& SaveFileDialogScript()
	{
		static FOpenFileDialogScript* Script = new FOpenFileDialogScript;
		return *Script;
	}

	// Shared by open and save. A cancel leaves OutFilenames untouched, while a scripted empty list
	// still counts as an answer and returns true. Flags are logged but not checked against the
	// number of files.
	bool AnswerFileDialog(FOpenFileDialogScript& Script, const TCHAR* Kind, const FString& DialogTitle, const FString& DefaultPath, const FString& DefaultFile,
		const FString& FileTypes, uint32 Flags, TArray<FString>& OutFilenames)
	{
		const std::optional<TArray<FString>> Answer = Script.Answer(
			UE::StandIn::FShownFileDialog{DialogTitle, DefaultPath, DefaultFile, FileTypes, Flags, false}, FString(Kind) + DialogTitle);
		if (!Answer) return false;
		OutFilenames = *Answer;
		return true;
	}

	class FHeadlessDesktopPlatform final : public IDesktopPlatform
	{
	public:
		bool OpenDirectoryDialog(const void* /*ParentWindowHandle*/, const FString& DialogTitle, const FString& DefaultPath, FString& OutFolderName) override
		{
			const std::optional<FString> Answer =
				DirectoryDialogScript().Answer(UE::StandIn::FShownDirectoryDialog{DialogTitle, DefaultPath, false}, TEXT("Unscripted folder dialog: ") + DialogTitle);
			if (!Answer) return false;
			OutFolderName = *Answer;
			return true;
		}

		bool OpenFileDialog(const void* /*ParentWindowHandle*/, const FString& DialogTitle, const FString& DefaultPath, const FString& DefaultFile,
			const FString& FileTypes, uint32 Flags, TArray<FString>& OutFilenames) override
		{
			return AnswerFileDialog(OpenFileDialogScript(), TEXT("Unscripted file dialog: "), DialogTitle, DefaultPath, DefaultFile, FileTypes, Flags, OutFilenames);
		}

		bool SaveFileDialog(const void* /*ParentWindowHandle*/, const FString& DialogTitle, const FString& DefaultPath, const FString& DefaultFile,
			const FString& FileTypes, uint32 Flags, TArray<FString>& OutFilenames) override
		{
			return AnswerFileDialog(SaveFileDialogScript(), TEXT("Unscripted save-file dialog: "), DialogTitle, DefaultPath, DefaultFile, FileTypes, Flags, OutFilenames);
		}
	};
}

FDesktopPlatformModule::FDesktopPlatformModule() : DesktopPlatform(new FHeadlessDesktopPlatform)
{
}

FDesktopPlatformModule::~FDesktopPlatformModule()
{
	// The module owns the platform, so a pointer from GetSingleton() must not be used after the
	// module is gone.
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
	return DirectoryDialogScript().TakeShown();
}

void UE::StandIn::ScriptOpenFileDialogAnswer(const TArray<FString>& Files)
{
	OpenFileDialogScript().Answers.push_back(Files);
}

void UE::StandIn::ScriptOpenFileDialogCancel()
{
	OpenFileDialogScript().Answers.push_back(std::nullopt);
}

TArray<UE::StandIn::FShownFileDialog> UE::StandIn::TakeShownOpenFileDialogs()
{
	return OpenFileDialogScript().TakeShown();
}

void UE::StandIn::ScriptSaveFileDialogAnswer(const FString& File)
{
	// Wrapped in a one-element array, since save dialogs share the script type and output array of
	// open dialogs.
	SaveFileDialogScript().Answers.push_back(TArray<FString>{File});
}

void UE::StandIn::ScriptSaveFileDialogCancel()
{
	SaveFileDialogScript().Answers.push_back(std::nullopt);
}

TArray<UE::StandIn::FShownFileDialog> UE::StandIn::TakeShownSaveFileDialogs()
{
	return SaveFileDialogScript().TakeShown();
}

IMPLEMENT_MODULE(FDesktopPlatformModule, DesktopPlatform)
