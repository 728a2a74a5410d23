#include "Core/CoreRefusals.h"

#include "Core/CoreHelper.h"
#include "Misc/MessageDialog.h"

TArray<FString> CoreRefusalsDuring(TFunctionRef<void()> Call)
{
	ForwardCoreLogMessages();
	Call();
	TArray<FString> Refusals;
	ForwardCoreLogMessages(&Refusals);
	for (FString& Refusal : Refusals) Refusal = CoreLineMessage(Refusal);
	return Refusals;
}

bool CallShowingRefusal(TFunctionRef<bool()> Call, const FString& Failure)
{
	bool bDone = false;
	TArray<FString> Lines = CoreRefusalsDuring([&Call, &bDone] { bDone = Call(); });
	if (bDone) return true;
	Lines.Insert(Failure, 0);
	ShowRefusals(Lines);
	return false;
}

void ShowRefusals(const TArray<FString>& Lines)
{
	if (Lines.IsEmpty()) return;
	FString Message;
	for (const FString& Line : Lines) Message += (Message.IsEmpty() ? TEXT("") : TEXT("\n")) + Line;
	FMessageDialog::Open(EAppMsgType::Ok, FText::FromString(Message));
}
