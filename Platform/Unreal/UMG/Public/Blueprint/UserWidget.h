// UUserWidget: a widget of the user's own, made with CreateWidget in a world; a widget Blueprint
// derives from it.
#pragma once

#include "Components/Widget.h"
#include "Templates/SubclassOf.h"

#include "UserWidget.generated.h"

class UWidgetTree;
class UWorld;

UCLASS(Abstract)
class UMG_API UUserWidget : public UWidget
{
	GENERATED_BODY()

public:
	// Null for a null or abstract class, or one that is no user widget (said in the log). The new
	// widget gets its widget tree and is initialized (NativeOnInitialized) before it is returned.
	static UUserWidget* CreateWidgetInstance(UWorld& World, TSubclassOf<UUserWidget> UserWidgetClass, FName WidgetName);

	// The widget leaves the screen: its NativeDestruct runs.
	void Destruct();

	UPROPERTY(Transient)
	TObjectPtr<UWidgetTree> WidgetTree;

protected:
	virtual void NativeOnInitialized() {}
	virtual void NativeDestruct() {}
	// The widget tree's root widget; nothing without one.
	TSharedRef<SWidget> RebuildWidget() override;
};

// A user widget of that class in the world; null without a world.
template <typename WidgetT = UUserWidget, typename OwnerType = UObject>
WidgetT* CreateWidget(OwnerType OwningObject, TSubclassOf<UUserWidget> UserWidgetClass = WidgetT::StaticClass(), FName WidgetName = NAME_None)
{
	static_assert(std::is_base_of_v<UUserWidget, WidgetT>, "CreateWidget can only be used to create UserWidget instances.");
	UUserWidget* UserWidget = OwningObject ? UUserWidget::CreateWidgetInstance(*OwningObject, UserWidgetClass, WidgetName) : nullptr;
	return Cast<WidgetT>(UserWidget);
}
