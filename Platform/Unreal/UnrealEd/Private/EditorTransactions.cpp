#include "EditorTransactions.h"

#include "Editor/EditorEngine.h"
#include "Misc/ITransaction.h"
#include "Misc/TransactionObjectEvent.h"
#include "UObject/Object.h"
#include "UObject/UnrealType.h"
#include "UObject/WeakObjectPtr.h"

#include <cstddef>
#include <memory>

namespace
{
	// One reflected property's value, kept apart from its object.
	class FSavedValue
	{
	public:
		explicit FSavedValue(const FProperty& InProperty, const void* Value)
			: Property(&InProperty), Storage(std::make_unique<std::max_align_t[]>((InProperty.GetElementSize() + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t) + 1))
		{
			Property->InitializeValue(Storage.get());
			Property->CopyCompleteValue(Storage.get(), Value);
		}
		~FSavedValue()
		{
			if (Storage) Property->DestroyValue(Storage.get());
		}
		FSavedValue(FSavedValue&&) = default;
		FSavedValue& operator=(FSavedValue&&) = delete;

		const FProperty& GetProperty() const { return *Property; }
		void* Get() const { return Storage.get(); }

	private:
		const FProperty* Property;
		std::unique_ptr<std::max_align_t[]> Storage;
	};

	// An object's reflected state as it joined a transaction.
	struct FSavedObject
	{
		TWeakObjectPtr<UObject> Object;
		TArray<FSavedValue> Values;

		explicit FSavedObject(UObject* InObject) : Object(InObject)
		{
			for (TFieldIterator<FProperty> It(InObject->GetClass()); It; ++It)
			{
				Values.Emplace(**It, It->ContainerPtrToValuePtr<void>(InObject));
			}
		}

		// The properties whose value differs from the saved one.
		TArray<FName> ChangedProperties() const
		{
			TArray<FName> Changed;
			UObject* Live = Object.Get();
			for (const FSavedValue& Value : Values)
			{
				if (Live && !Value.GetProperty().Identical(Value.Get(), Value.GetProperty().ContainerPtrToValuePtr<void>(Live))) Changed.Add(Value.GetProperty().GetFName());
			}
			return Changed;
		}

		// The saved values go back into the object; the object's values are saved in their place.
		TArray<FName> Swap()
		{
			TArray<FName> Changed = ChangedProperties();
			UObject* Live = Object.Get();
			for (const FSavedValue& Value : Values)
			{
				if (!Live || !Changed.Contains(Value.GetProperty().GetFName())) continue;
				void* Current = Value.GetProperty().ContainerPtrToValuePtr<void>(Live);
				const FSavedValue Previous(Value.GetProperty(), Current);
				Value.GetProperty().CopyCompleteValue(Current, Value.Get());
				Value.GetProperty().CopyCompleteValue(Value.Get(), Previous.Get());
			}
			return Changed;
		}
	};

	struct FUndoRecord
	{
		TArray<TUniquePtr<FSavedObject>> Objects;

		bool Contains(const UObject* Object) const
		{
			return Objects.ContainsByPredicate([Object](const TUniquePtr<FSavedObject>& Saved) { return Saved->Object.Get() == Object; });
		}
	};

	class FRecordingTransaction final : public ITransaction
	{
	public:
		void SaveObject(UObject* Object) override
		{
			if (Recorded.IsEmpty() || !Object) return;
			Recorded.Last().ModifiedObjects.Add(Object->GetPathName());
			if (Open && !Open->Contains(Object)) Open->Objects.Add(MakeUnique<FSavedObject>(Object));
		}

		TArray<UE::StandIn::FRecordedTransaction> Recorded;
		// The transaction being recorded, then the ended ones, oldest first.
		TUniquePtr<FUndoRecord> Open;
		TArray<TUniquePtr<FUndoRecord>> UndoBuffer;
	};

	FRecordingTransaction& Transactions()
	{
		static FRecordingTransaction Instance;
		return Instance;
	}

	void TellTransacted(FSavedObject& Saved, ETransactionObjectEventType EventType, TArray<FName> Changed)
	{
		if (UObject* Object = Saved.Object.Get())
		{
			FCoreUObjectDelegates::OnObjectTransacted.Broadcast(Object, UE::StandIn::MakeTransactionObjectEvent(EventType, MoveTemp(Changed)));
		}
	}
}

int32 UEditorEngine::BeginTransaction(const FText& Description)
{
	FRecordingTransaction& Transaction = Transactions();
	Transaction.Recorded.Add(UE::StandIn::FRecordedTransaction{Description.ToString(), {}, false});
	Transaction.Open = MakeUnique<FUndoRecord>();
	GUndo = &Transaction;
	return Transaction.Recorded.Num() - 1;
}

int32 UEditorEngine::EndTransaction()
{
	if (!GUndo) return INDEX_NONE;
	GUndo = nullptr;
	FRecordingTransaction& Transaction = Transactions();
	Transaction.Recorded.Last().bEnded = true;
	TUniquePtr<FUndoRecord> Ended = MoveTemp(Transaction.Open);
	if (Ended && !Ended->Objects.IsEmpty())
	{
		FUndoRecord& Record = *Ended;
		Transaction.UndoBuffer.Add(MoveTemp(Ended));
		for (TUniquePtr<FSavedObject>& Saved : Record.Objects) TellTransacted(*Saved, ETransactionObjectEventType::Finalized, Saved->ChangedProperties());
	}
	return Transaction.Recorded.Num() - 1;
}

bool UEditorEngine::UndoTransaction(bool /*bCanRedo*/)
{
	FRecordingTransaction& Transaction = Transactions();
	if (GUndo || Transaction.UndoBuffer.IsEmpty()) return false;
	TUniquePtr<FUndoRecord> Last = Transaction.UndoBuffer.Pop();
	// Every object is put back before any is told, as each may read the others.
	TArray<TArray<FName>> Changed;
	for (TUniquePtr<FSavedObject>& Saved : Last->Objects)
	{
		Changed.Add(Saved->Swap());
		if (UObject* Object = Saved->Object.Get()) Object->MarkPackageDirty();
	}
	for (int32 Index = 0; Index < Last->Objects.Num(); ++Index) TellTransacted(*Last->Objects[Index], ETransactionObjectEventType::UndoRedo, MoveTemp(Changed[Index]));
	return true;
}

TArray<UE::StandIn::FRecordedTransaction> UE::StandIn::TakeTransactions()
{
	return std::exchange(Transactions().Recorded, {});
}
