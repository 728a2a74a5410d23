// UWidgetTree: the widgets of a user widget, each made in the tree by ConstructWidget, with the
// root widget the user widget shows.
#pragma once

#include "Components/Widget.h"
#include "Templates/SubclassOf.h"
#include "UObject/ObjectPtr.h"

#include "WidgetTree.generated.h"

UCLASS()
class UMG_API UWidgetTree : public UObject
{
	GENERATED_BODY()

public:
	// The tree's widget of that name; null when it holds none.
	UWidget* FindWidget(const FName& Name) const;
	template <typename WidgetT>
	WidgetT* FindWidget(const FName& Name) const
	{
		return Cast<WidgetT>(FindWidget(Name));
	}

	template <typename WidgetT>
	WidgetT* ConstructWidget(TSubclassOf<UWidget> WidgetClass = WidgetT::StaticClass(), FName WidgetName = NAME_None)
	{
		return NewObject<WidgetT>(this, WidgetClass.Get(), WidgetName, RF_Transactional);
	}

	UPROPERTY()
	TObjectPtr<UWidget> RootWidget;
};
