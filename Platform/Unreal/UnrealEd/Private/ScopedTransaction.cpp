#include "ScopedTransaction.h"

namespace
{
	TArray<FString> EndedTransactions;
	TArray<FString> OpenTransactions;
}

FScopedTransaction::FScopedTransaction(const FText& SessionName, bool bShouldActuallyTransact) : bActive(bShouldActuallyTransact)
{
	if (bActive) OpenTransactions.Add(SessionName.ToString());
}

FScopedTransaction::~FScopedTransaction()
{
	if (!bActive) return;
	EndedTransactions.Add(OpenTransactions.Last());
	OpenTransactions.Pop();
}

TArray<FString> UE::StandIn::TakeTransactions()
{
	return std::exchange(EndedTransactions, {});
}
