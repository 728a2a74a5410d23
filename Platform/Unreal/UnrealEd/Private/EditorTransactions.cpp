#include "EditorTransactions.h"

#include "Editor/EditorEngine.h"
#include "Misc/ITransaction.h"
#include "UObject/Object.h"

namespace
{
	class FRecordingTransaction final : public ITransaction
	{
	public:
		void SaveObject(UObject* Object) override
		{
			if (!Recorded.IsEmpty()) Recorded.Last().ModifiedObjects.Add(Object->GetPathName());
		}

		TArray<UE::StandIn::FRecordedTransaction> Recorded;
	};

	FRecordingTransaction& Transactions()
	{
		static FRecordingTransaction Instance;
		return Instance;
	}

}

int32 UEditorEngine::BeginTransaction(const FText& Description)
{
	Transactions().Recorded.Add(UE::StandIn::FRecordedTransaction{Description.ToString(), {}, false});
	GUndo = &Transactions();
	return Transactions().Recorded.Num() - 1;
}

int32 UEditorEngine::EndTransaction()
{
	if (!GUndo) return INDEX_NONE;
	GUndo = nullptr;
	Transactions().Recorded.Last().bEnded = true;
	return Transactions().Recorded.Num() - 1;
}

TArray<UE::StandIn::FRecordedTransaction> UE::StandIn::TakeTransactions()
{
	return std::exchange(Transactions().Recorded, {});
}
