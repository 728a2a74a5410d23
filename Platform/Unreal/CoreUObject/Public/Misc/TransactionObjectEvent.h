// FTransactionObjectEvent: what an undo transaction did to one object, as told to
// FCoreUObjectDelegates::OnObjectTransacted: finalized with the transaction, or undone or redone.
#pragma once

#include "CoreMinimal.h"

enum class ETransactionObjectEventType : uint8
{
	UndoRedo,
	Finalized,
	Snapshot,
};

class FTransactionObjectEvent;

namespace UE::StandIn
{
	// The transaction system's event; the engine builds it from the object's saved state.
	COREUOBJECT_API FTransactionObjectEvent MakeTransactionObjectEvent(ETransactionObjectEventType EventType, TArray<FName> ChangedProperties);
}

class COREUOBJECT_API FTransactionObjectEvent
{
public:
	ETransactionObjectEventType GetEventType() const { return EventType; }
	bool HasPropertyChanges() const { return !ChangedProperties.IsEmpty(); }
	// The reflected properties whose value the transaction changed.
	const TArray<FName>& GetChangedProperties() const { return ChangedProperties; }

private:
	friend FTransactionObjectEvent UE::StandIn::MakeTransactionObjectEvent(ETransactionObjectEventType, TArray<FName>);
	FTransactionObjectEvent(ETransactionObjectEventType InEventType, TArray<FName> InChangedProperties)
		: EventType(InEventType), ChangedProperties(MoveTemp(InChangedProperties)) {}

	ETransactionObjectEventType EventType;
	TArray<FName> ChangedProperties;
};
