#include "Misc/MessageDialog.h"

#include "Logging/LogMacros.h"

#include <atomic>
#include <deque>
#include <mutex>

namespace
{
	struct FDialogScript
	{
		std::mutex Mutex;
		std::deque<EAppReturnType::Type> ScriptedAnswers;
		TArray<UE::StandIn::FShownDialog> Shown;
	};

	// Never destroyed: a static object may still show a dialog while the process exits.
	FDialogScript& DialogScript()
	{
		static FDialogScript* Script = new FDialogScript;
		return *Script;
	}

	std::atomic<UE::StandIn::FUnscriptedDialogHandler> UnscriptedDialogHandler{nullptr};

	EAppReturnType::Type DefaultAnswer(EAppMsgType::Type Type)
	{
		switch (Type)
		{
		case EAppMsgType::Ok: return EAppReturnType::Ok;
		case EAppMsgType::YesNo:
		case EAppMsgType::YesNoYesAll:
		case EAppMsgType::YesNoYesAllNoAll: return EAppReturnType::No;
		default: return EAppReturnType::Cancel;
		}
	}
}

EAppReturnType::Type FMessageDialog::Open(EAppMsgType::Type MessageType, const FText& Message)
{
	return Open(MessageType, DefaultAnswer(MessageType), Message, FText());
}

EAppReturnType::Type FMessageDialog::Open(EAppMsgType::Type MessageType, const FText& Message, const FText& Title)
{
	return Open(MessageType, DefaultAnswer(MessageType), Message, Title);
}

EAppReturnType::Type FMessageDialog::Open(EAppMsgType::Type MessageType, EAppReturnType::Type DefaultValue, const FText& Message, const FText& Title)
{
	FDialogScript& Script = DialogScript();
	EAppReturnType::Type Answer;
	bool bScripted;
	{
		std::lock_guard Lock(Script.Mutex);
		bScripted = !Script.ScriptedAnswers.empty();
		Answer = bScripted ? Script.ScriptedAnswers.front() : DefaultValue;
		if (bScripted) Script.ScriptedAnswers.pop_front();
		Script.Shown.Add(UE::StandIn::FShownDialog{MessageType, Message.ToString(), bScripted, Title.ToString()});
	}
	if (!bScripted)
	{
		UE::StandIn::ReportUnscriptedDialog(TEXT("Unscripted message dialog: ") + Message.ToString());
	}
	return Answer;
}

void UE::StandIn::ScriptDialogAnswer(EAppReturnType::Type Answer)
{
	FDialogScript& Script = DialogScript();
	std::lock_guard Lock(Script.Mutex);
	Script.ScriptedAnswers.push_back(Answer);
}

TArray<UE::StandIn::FShownDialog> UE::StandIn::TakeShownDialogs()
{
	FDialogScript& Script = DialogScript();
	std::lock_guard Lock(Script.Mutex);
	TArray<UE::StandIn::FShownDialog> Result = std::move(Script.Shown);
	Script.Shown.Reset();
	return Result;
}

UE::StandIn::FUnscriptedDialogHandler UE::StandIn::SetUnscriptedDialogHandler(FUnscriptedDialogHandler Handler)
{
	return UnscriptedDialogHandler.exchange(Handler);
}

void UE::StandIn::ReportUnscriptedDialog(const FString& Text)
{
	UE_LOG(LogTemp, Error, TEXT("%s"), *Text);
	if (const FUnscriptedDialogHandler Handler = UnscriptedDialogHandler.load()) Handler(Text);
}
