#include "Selection.h"

TArray<UObject*> USelection::LiveObjects() const
{
	TArray<UObject*> Live;
	for (const TWeakObjectPtr<UObject>& Object : SelectedObjects)
	{
		if (UObject* Selected = Object.Get()) Live.Add(Selected);
	}
	return Live;
}

int32 USelection::Num() const { return LiveObjects().Num(); }

UObject* USelection::GetSelectedObject(const int32 InIndex) const
{
	const TArray<UObject*> Live = LiveObjects();
	return Live.IsValidIndex(InIndex) ? Live[InIndex] : nullptr;
}

void USelection::Select(UObject* InObject)
{
	if (InObject && !IsSelected(InObject)) SelectedObjects.Add(InObject);
}

void USelection::Deselect(UObject* InObject)
{
	SelectedObjects.RemoveAll([InObject](const TWeakObjectPtr<UObject>& Object) { return Object.Get() == InObject; });
}

void USelection::Select(UObject* InObject, bool bSelect)
{
	if (bSelect) Select(InObject);
	else Deselect(InObject);
}

void USelection::DeselectAll(UClass* InClass)
{
	SelectedObjects.RemoveAll([InClass](const TWeakObjectPtr<UObject>& Object) { return !InClass || !Object.Get() || Object.Get()->IsA(InClass); });
}

bool USelection::IsSelected(const UObject* InObject) const
{
	return InObject && SelectedObjects.ContainsByPredicate([InObject](const TWeakObjectPtr<UObject>& Object) { return Object.Get() == InObject; });
}
