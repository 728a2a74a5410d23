// What the headless editor recorded of its undo transactions, for tests.
#pragma once

#include "CoreMinimal.h"

namespace UE::StandIn
{
	struct FRecordedTransaction
	{
		FString Title;
		// The path names of the objects that called Modify inside it, in order.
		TArray<FString> ModifiedObjects;
		bool bEnded = false;
	};

	// The transactions begun since the last call, oldest first.
	UNREALED_API TArray<FRecordedTransaction> TakeTransactions();
}
