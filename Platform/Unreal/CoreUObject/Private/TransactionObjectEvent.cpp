/*
 * Defines the delegate for transacted objects and builds its event from a type and the changed
 * property names.
 */
#include "Misc/TransactionObjectEvent.h"

#include "UObject/UObjectGlobals.h"

FCoreUObjectDelegates::FOnObjectTransacted FCoreUObjectDelegates::OnObjectTransacted;

FTransactionObjectEvent UE::StandIn::MakeTransactionObjectEvent(ETransactionObjectEventType EventType, TArray<FName> ChangedProperties)
{
	return FTransactionObjectEvent(EventType, MoveTemp(ChangedProperties));
}
