/*
 * Fills a panel from either a set of objects or one struct instance. The setters for objects,
 * struct and title store what they are given and call ForceRefresh, which replaces the layout,
 * gathers the memory to edit and puts new rows into the box made by Construct, so Construct must
 * run first. Initialize also belongs before the first refresh, since the name area follows the
 * arguments it stores. The functions at the end read the built rows back by property path.
 */
#include "SDetailsView.h"

#include "GameFramework/Actor.h"
#include "PropertyEditorModule.h"
#include "Styling/AppStyle.h"
#include "UObject/StructOnScope.h"
#include "Widgets/Layout/SBorder.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/Layout/SScrollBox.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/Text/STextBlock.h"

void SDetailsView::Construct(const FArguments&)
{
	ChildSlot[SNew(SBorder).BorderImage(FAppStyle::GetBrush(TEXT("Brushes.Recessed")))[SNew(SScrollBox) + SScrollBox::Slot()[SAssignNew(Content, SBox)]]];
}

void SDetailsView::Initialize(const FDetailsViewArgs& InArgs, const FPropertyEditorModule& PropertyEditor)
{
	Context->Args = InArgs;
	Context->PropertyEditor = &PropertyEditor;
}

// A null object becomes an empty list, which clears the panel.
void SDetailsView::SetObject(UObject* InObject, bool bForceRefresh)
{
	TArray<UObject*> List;
	if (InObject) List.Add(InObject);
	SetObjects(List, bForceRefresh);
}

void SDetailsView::SetObjects(const TArray<UObject*>& InObjects, bool bForceRefresh, bool)
{
	TArray<TWeakObjectPtr<UObject>> NewObjects;
	for (UObject* Object : InObjects) NewObjects.Add(Object);
	// The same objects in the same order need no new layout. The Struct check matters because
	// SetStructureData empties Objects: an empty list would otherwise compare equal and leave the
	// struct on show.
	if (!bForceRefresh && NewObjects == Objects && !Struct) return;
	Objects = NewObjects;
	Struct.Reset();
	ForceRefresh();
}

// Unlike SetObjects, this rebuilds even for the same struct. A null struct leaves the panel
// without rows, as the objects are dropped too.
void SDetailsView::SetStructureData(TSharedPtr<FStructOnScope> InStruct)
{
	Struct = InStruct;
	Objects.Reset();
	ForceRefresh();
}

void SDetailsView::SetTitle(const FText& InTitle)
{
	Title = InTitle;
	ForceRefresh();
}

void SDetailsView::SetIsPropertyEditingEnabledDelegate(FIsPropertyEditingEnabled IsPropertyEditingEnabled)
{
	Context->IsPropertyEditingEnabled = IsPropertyEditingEnabled;
}

void SDetailsView::ForceRefresh()
{
	// The old rows' handles and customizations go with the old layout.
	Layout = MakeUnique<FDetailLayout>(Context);
	const TSharedRef<SVerticalBox> Shown = SNew(SVerticalBox);
	TArray<FPropertyHandleImpl::FValue> Containers;
	const UStruct* Type = nullptr;
	FText Name = Title;
	if (Struct && Struct->IsValid())
	{
		Type = Struct->GetStruct();
		// The last member is the owning UObject, which bare struct memory does not have.
		Containers.Add({Struct->GetStructMemory(), Struct->GetStructMemory(), nullptr});
	}
	else
	{
		for (const TWeakObjectPtr<UObject>& Object : Objects)
		{
			// An object may have been destroyed since it was set, as the list holds weak pointers.
			if (!Object.IsValid()) continue;
			// Several objects are edited through their common class: the first one's.
			if (!Type) Type = Object->GetClass();
			// The order of selection counts: with a base-class object first, a derived one is
			// edited along with it; with the derived one first, the base object is left out.
			if (!Object->IsA(static_cast<const UClass*>(Type))) continue;
			Containers.Add({Object.Get(), Object.Get(), Object.Get()});
		}
		// The name area names any object, or only actors (with their components) as asked.
		const FDetailsViewArgs::ENameAreaSettings NameArea = Context->Args.NameAreaSettings;
		const bool bNamed = NameArea == FDetailsViewArgs::ObjectsUseNameArea
			|| (NameArea != FDetailsViewArgs::HideNameArea && Type && static_cast<const UClass*>(Type)->IsChildOf(AActor::StaticClass()));
		// A title given through SetTitle wins over the generated name.
		if (Name.IsEmpty() && bNamed && !Containers.IsEmpty())
		{
			Name = FText::FromString(Containers.Num() == 1 ? Objects[0]->GetName() : FString::Printf(TEXT("%d Objects"), Containers.Num()));
		}
	}
	if (!Name.IsEmpty())
	{
		Shown->AddSlot().AutoHeight().Padding(6.0f, 4.0f)[SNew(STextBlock).Text(Name).Font(FAppStyle::GetFontStyle(TEXT("DetailsView.CategoryFontStyle")))];
	}
	// Without live memory to edit only the title, if any, is shown, and the new layout stays
	// unbuilt.
	if (Type && !Containers.IsEmpty())
	{
		Layout->Build(Type, Containers);
		Shown->AddSlot().AutoHeight()[Layout->GetWidget()];
	}
	Content->SetContent(Shown);
}

namespace UE::StandIn
{
	TArray<FString> GetDetailRowPaths(const IDetailsView& View)
	{
		TArray<FString> Paths;
		// The cast is unchecked, so the view must be an SDetailsView.
		const FDetailLayout* Layout = static_cast<const SDetailsView&>(View).GetLayout();
		if (Layout)
		{
			for (const FDetailRow& Row : Layout->GetRows()) Paths.Add(Row.Path);
		}
		return Paths;
	}

	FDetailRowState FindDetailRow(const IDetailsView& View, const FString& PropertyPath)
	{
		FDetailRowState State;
		const SDetailsView* Details = static_cast<const SDetailsView*>(&View);
		const FDetailRow* Row = Details->GetLayout() ? Details->GetLayout()->FindRow(PropertyPath) : nullptr;
		// No layout yet or an unknown path returns the defaults, with bFound false.
		if (!Row) return State;
		State.bFound = true;
		State.Category = Row->Category;
		State.Handle = Row->Handle;
		State.RowWidget = Row->RowWidget;
		State.ValueWidget = Row->ValueWidget;
		FString Value;
		State.Value = Row->Handle->GetValueAsFormattedString(Value) == FPropertyAccess::MultipleValues ? FString(TEXT("Multiple Values")) : Value;
		State.Visibility = EVisibility::Visible;
		// Climbs from the row to the root and takes the nearest widget that is collapsed or
		// hidden, since a row inside a collapsed panel is not seen whatever its own setting.
		for (TSharedPtr<SWidget> Widget = Row->RowWidget; Widget; Widget = Widget->GetParentWidget())
		{
			if (Widget->GetVisibility() == EVisibility::Collapsed || Widget->GetVisibility() == EVisibility::Hidden)
			{
				State.Visibility = Widget->GetVisibility();
				break;
			}
		}
		State.bEnabled = true;
		// One disabled ancestor is enough to make the row count as disabled.
		for (TSharedPtr<SWidget> Widget = Row->ValueWidget; Widget; Widget = Widget->GetParentWidget())
		{
			State.bEnabled = State.bEnabled && Widget->IsEnabled();
		}
		return State;
	}
}
