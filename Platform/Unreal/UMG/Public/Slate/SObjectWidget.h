// SObjectWidget: the Slate widget a user widget is shown through; while it lives it keeps its
// user widget from collection.
#pragma once

#include "UObject/GCObject.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SCompoundWidget.h"

class UUserWidget;

class UMG_API SObjectWidget : public SCompoundWidget, public FGCObject
{
public:
	SLATE_BEGIN_ARGS(SObjectWidget) {}
	SLATE_DEFAULT_SLOT(FArguments, Content)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs, UUserWidget* InWidgetObject);
	UUserWidget* GetWidgetObject() const { return WidgetObject; }

	void AddReferencedObjects(FReferenceCollector& Collector) override;
	FString GetReferencerName() const override { return TEXT("SObjectWidget"); }

private:
	UUserWidget* WidgetObject = nullptr;
};
