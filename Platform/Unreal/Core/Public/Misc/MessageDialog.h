// FMessageDialog: a modal message box. Headless, it never blocks: a test scripts the answers in
// advance. A dialog without a scripted answer is reported as unscripted (see below) and returns
// the default answer (Ok, or Cancel when the dialog offers it), as an unattended editor does.
#pragma once

#include "Containers/Array.h"
#include "Internationalization/Text.h"

namespace EAppMsgType
{
	enum Type { Ok, YesNo, OkCancel, YesNoCancel, CancelRetryContinue, YesNoYesAllNoAll, YesNoYesAllNoAllCancel, YesNoYesAll };
}

namespace EAppReturnType
{
	enum Type { No, Yes, YesAll, NoAll, Cancel, Ok, Retry, Continue };
}

class CORE_API FMessageDialog
{
public:
	static EAppReturnType::Type Open(EAppMsgType::Type MessageType, const FText& Message);
	static EAppReturnType::Type Open(EAppMsgType::Type MessageType, const FText& Message, const FText& Title);
	// Unattended, the dialog answers DefaultValue.
	static EAppReturnType::Type Open(EAppMsgType::Type MessageType, EAppReturnType::Type DefaultValue, const FText& Message, const FText& Title = FText());
};

namespace UE::StandIn
{
	struct FShownDialog
	{
		EAppMsgType::Type Type;
		FString Message;
		bool bScripted;
		FString Title;
	};

	CORE_API void ScriptDialogAnswer(EAppReturnType::Type Answer);
	// The dialogs shown since the last call, oldest first.
	CORE_API TArray<FShownDialog> TakeShownDialogs();

	// Runs on the thread that showed a dialog nobody scripted an answer for, with what it said.
	// Test programs install one that fails the running test; without one (the editor program)
	// the dialog is only logged.
	using FUnscriptedDialogHandler = void (*)(const FString& Text);
	// Returns the handler it replaces.
	CORE_API FUnscriptedDialogHandler SetUnscriptedDialogHandler(FUnscriptedDialogHandler Handler);
	// What every kind of dialog does when it shows unscripted: logs an Error with the text, then
	// calls the handler.
	CORE_API void ReportUnscriptedDialog(const FString& Text);
}
