#include "Misc/MessageDialog.h"

#include "Logging/LogMacros.h"

#include <deque>
#include <mutex>

namespace
{
	std::mutex DialogMutex;
	std::deque<EAppReturnType::Type> ScriptedAnswers;
	TArray<UE::StandIn::FShownDialog> Shown;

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
	EAppReturnType::Type Answer;
	bool bScripted;
	{
		std::lock_guard Lock(DialogMutex);
		bScripted = !ScriptedAnswers.empty();
		Answer = bScripted ? ScriptedAnswers.front() : DefaultAnswer(MessageType);
		if (bScripted) ScriptedAnswers.pop_front();
		Shown.Add(UE::StandIn::FShownDialog{MessageType, Message.ToString(), bScripted});
	}
	if (!bScripted)
	{
		UE_LOG(LogTemp, Error, TEXT("Unscripted message dialog: %s"), *Message.ToString());
	}
	return Answer;
}

void UE::StandIn::ScriptDialogAnswer(EAppReturnType::Type Answer)
{
	std::lock_guard Lock(DialogMutex);
	ScriptedAnswers.push_back(Answer);
}

TArray<UE::StandIn::FShownDialog> UE::StandIn::TakeShownDialogs()
{
	std::lock_guard Lock(DialogMutex);
	TArray<UE::StandIn::FShownDialog> Result = std::move(Shown);
	Shown.Reset();
	return Result;
}
