// USelection: a set of selected objects in the order they were selected, as the editor keeps its
// selected actors. An object that goes (garbage, collected) drops out of it.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/WeakObjectPtr.h"

#include "Selection.generated.h"

UCLASS(transient)
class UNREALED_API USelection : public UObject
{
	GENERATED_BODY()

public:
	int32 Num() const;
	// The object at that position among the live ones; null outside them.
	UObject* GetSelectedObject(const int32 InIndex) const;
	// The first selected object of that class; null when none is.
	template <class T>
	T* GetTop()
	{
		for (int32 Index = 0; Index < Num(); ++Index)
		{
			if (T* Typed = Cast<T>(GetSelectedObject(Index))) return Typed;
		}
		return nullptr;
	}
	void Select(UObject* InObject);
	void Deselect(UObject* InObject);
	void Select(UObject* InObject, bool bSelect);
	// Every object, or only those of that class.
	void DeselectAll(UClass* InClass = nullptr);
	bool IsSelected(const UObject* InObject) const;

private:
	TArray<UObject*> LiveObjects() const;

	TArray<TWeakObjectPtr<UObject>> SelectedObjects;
};
