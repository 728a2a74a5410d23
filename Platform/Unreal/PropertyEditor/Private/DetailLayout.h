// FDetailLayout: the rows of a details view, laid out from reflection once per rebuild: the
// editable properties under their categories in declaration order, structs with their children,
// customized types through their registered customization.
#pragma once

#include "CoreMinimal.h"
#include "DetailsViewContext.h"
#include "IPropertyTypeCustomization.h"
#include "PropertyHandleImpl.h"

class SVerticalBox;
class SWidget;
class FDetailWidgetRow;

struct FDetailRow
{
	FString Path;
	FString Category;
	TSharedPtr<FPropertyHandleImpl> Handle;
	TSharedPtr<SWidget> RowWidget;
	TSharedPtr<SWidget> ValueWidget;
};

class FDetailLayout
{
public:
	explicit FDetailLayout(const TSharedRef<FDetailsViewContext>& InView) : View(InView) {}

	// One container per edited object or struct instance, all of Struct.
	void Build(const UStruct* Struct, const TArray<FPropertyHandleImpl::FValue>& Containers);
	TSharedRef<SWidget> GetWidget() const;
	const FDetailRow* FindRow(const FString& Path) const;
	const TArray<FDetailRow>& GetRows() const { return Rows; }

	// Adds a property's rows: its own, its children's, or its customization's.
	void AddPropertyRows(const TSharedRef<FPropertyHandleImpl>& Handle, int32 Depth, const TAttribute<EVisibility>& ExtraVisibility,
		const TAttribute<bool>& ExtraEnabled, const FText& DisplayNameOverride = FText::GetEmpty());
	void AddWidgetRow(const TSharedRef<FPropertyHandleImpl>& Handle, const FDetailWidgetRow& Row, int32 Depth, const TAttribute<EVisibility>& ExtraVisibility,
		const TAttribute<bool>& ExtraEnabled);

private:
	struct FCategory
	{
		FString Name;
		TSharedPtr<SVerticalBox> Rows;
		// The rows of the category and of its sub-categories, which its header's visibility reads.
		TSharedRef<TArray<TWeakPtr<SWidget>>> ShownRows = MakeShared<TArray<TWeakPtr<SWidget>>>();
	};

	FCategory& FindOrAddCategory(const FString& Name);

	TSharedRef<FDetailsViewContext> View;
	TSharedPtr<SVerticalBox> Root;
	TArray<FCategory> Categories;
	FString CurrentCategory;
	TArray<FDetailRow> Rows;
	// Kept for as long as the layout lives, as the view keeps its customizations.
	TArray<TSharedRef<IPropertyTypeCustomization>> Customizations;
};
