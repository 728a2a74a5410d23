#include "Blueprint/UserWidget.h"

#include "Blueprint/WidgetTree.h"
#include "Engine/World.h"
#include "Widgets/SNullWidget.h"

DEFINE_LOG_CATEGORY_STATIC(LogUMG, Log, All);

UUserWidget* UUserWidget::CreateWidgetInstance(UWorld& World, TSubclassOf<UUserWidget> UserWidgetClass, FName WidgetName)
{
	UClass* Class = UserWidgetClass.Get();
	if (!Class)
	{
		UE_LOG(LogUMG, Error, TEXT("CreateWidget called with a null class."));
		return nullptr;
	}
	if (Class->HasAnyClassFlags(CLASS_Abstract))
	{
		UE_LOG(LogUMG, Error, TEXT("Abstract classes cannot be used as a widget: %s"), *Class->GetPathName());
		return nullptr;
	}
	UUserWidget* Widget = NewObject<UUserWidget>(&World, Class, WidgetName, RF_Transactional);
	Widget->WidgetTree = NewObject<UWidgetTree>(Widget, TEXT("WidgetTree"), RF_Transient);
	Widget->NativeOnInitialized();
	return Widget;
}

void UUserWidget::Destruct()
{
	NativeDestruct();
}

TSharedRef<SWidget> UUserWidget::RebuildWidget()
{
	return WidgetTree && WidgetTree->RootWidget ? WidgetTree->RootWidget->TakeWidget() : SNullWidget::NullWidget;
}
