#include "Blueprint/WidgetTree.h"

#include "UObject/UObjectHash.h"

UWidget* UWidgetTree::FindWidget(const FName& Name) const
{
	TArray<UObject*> Widgets;
	GetObjectsWithOuter(this, Widgets, false);
	for (UObject* Widget : Widgets)
	{
		if (Widget->GetFName() == Name) return Cast<UWidget>(Widget);
	}
	return nullptr;
}
