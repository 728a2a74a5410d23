/*
 * Builds the widget tree of a details view from a struct's reflected properties and records each
 * row for lookup by path. Build makes one handle per property, covering the edited containers
 * together, and picks its category; the property is then laid out by its type's customization or
 * by default name and value widgets, recursing into children. Both routes end in AddWidgetRow,
 * which places the row in the current category and adds it to the rows that the category headers
 * watch. Visibility and enabled state are attributes evaluated later, so they follow the edit
 * conditions without a rebuild.
 */
#include "DetailLayout.h"

#include "DetailWidgetRow.h"
#include "DetailsNameWidgetOverrideCustomization.h"
#include "IDetailChildrenBuilder.h"
#include "IDetailPropertyRow.h"
#include "PropertyEditorModule.h"
#include "Styling/AppStyle.h"
#include "Widgets/Layout/SBorder.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/Text/STextBlock.h"

// AddPropertyRows gives no child rows to a struct handle for which this is true.
bool IsInlineStructHandle(const FPropertyHandleImpl& Handle);

namespace
{
	const float IndentPerDepth = 12.0f;
	const float RowHeight = 24.0f;

	// Holds what a customization sets on a property it adds. Nothing is laid out until AddTo reads
	// it, so the setters may be called at any time before the customization returns.
	class FDetailPropertyRow : public IDetailPropertyRow
	{
	public:
		explicit FDetailPropertyRow(const TSharedRef<FPropertyHandleImpl>& InHandle) : Handle(InHandle) {}
		IDetailPropertyRow& DisplayName(const FText& InDisplayName) override
		{
			Name = InDisplayName;
			return *this;
		}
		IDetailPropertyRow& ToolTip(const FText&) override { return *this; }
		IDetailPropertyRow& Visibility(TAttribute<EVisibility> InVisibility) override
		{
			VisibilityAttr = InVisibility;
			return *this;
		}
		IDetailPropertyRow& IsEnabled(TAttribute<bool> InIsEnabled) override
		{
			EnabledAttr = InIsEnabled;
			return *this;
		}
		TSharedPtr<IPropertyHandle> GetPropertyHandle() const override { return Handle; }

		TSharedRef<FPropertyHandleImpl> Handle;
		FText Name;
		TAttribute<EVisibility> VisibilityAttr = EVisibility::Visible;
		TAttribute<bool> EnabledAttr = true;
	};

	// Collects a customization's rows in order, then adds them to the layout.
	class FDetailChildrenBuilder : public IDetailChildrenBuilder
	{
	public:
		explicit FDetailChildrenBuilder(const TSharedRef<FPropertyHandleImpl>& InParent) : Parent(InParent) {}

		IDetailPropertyRow& AddProperty(TSharedRef<IPropertyHandle> PropertyHandle) override
		{
			FEntry& Entry = Entries.Emplace_GetRef();
			Entry.Property = MakeShared<FDetailPropertyRow>(StaticCastSharedRef<FPropertyHandleImpl>(PropertyHandle));
			return *Entry.Property;
		}
		FDetailWidgetRow& AddCustomRow(const FText& SearchString) override
		{
			FEntry& Entry = Entries.Emplace_GetRef();
			Entry.Custom = MakeShared<FDetailWidgetRow>();
			Entry.Custom->FilterString(SearchString);
			return *Entry.Custom;
		}

		// Runs after the customization has finished, because the depth of the rows depends on
		// whether its header was left empty.
		void AddTo(FDetailLayout& Layout, int32 Depth, const TAttribute<EVisibility>& Visibility, const TAttribute<bool>& Enabled) const
		{
			for (const FEntry& Entry : Entries)
			{
				if (Entry.Custom)
				{
					// A custom row has no property of its own, so it goes under the customized
					// property's handle and takes that handle's path and edit conditions.
					Layout.AddWidgetRow(Parent, *Entry.Custom, Depth, Visibility, Enabled);
					continue;
				}
				// Copied out for the lambdas below, which are evaluated long after this builder
				// has gone.
				const TAttribute<EVisibility> Own = Entry.Property->VisibilityAttr;
				const TAttribute<bool> OwnEnabled = Entry.Property->EnabledAttr;
				// The outer state wins over the row's own: a visible row inside a collapsed parent
				// is collapsed, and a row is enabled only if both say so.
				Layout.AddPropertyRows(Entry.Property->Handle, Depth,
					TAttribute<EVisibility>::Create([Visibility, Own] { return Visibility.Get() == EVisibility::Visible ? Own.Get() : Visibility.Get(); }),
					TAttribute<bool>::Create([Enabled, OwnEnabled] { return Enabled.Get() && OwnEnabled.Get(); }), Entry.Property->Name);
			}
		}

	private:
		// One of the two is set per entry. They are pointers so that the references handed to the
		// customization stay valid while Entries grows.
		struct FEntry
		{
			TSharedPtr<FDetailPropertyRow> Property;
			TSharedPtr<FDetailWidgetRow> Custom;
		};

		TSharedRef<FPropertyHandleImpl> Parent;
		TArray<FEntry> Entries;
	};

	class FCustomizationUtils : public IPropertyTypeCustomizationUtils
	{
	};

	TSharedRef<SWidget> MakeColumn(const FDetailWidgetDecl& Decl, float LeftPadding)
	{
		TSharedRef<SBox> Box = SNew(SBox).HAlign(Decl.HorizontalAlignment).VAlign(Decl.VerticalAlignment).Padding(FMargin(LeftPadding, 2.0f, 4.0f, 2.0f));
		if (Decl.MinWidth.IsSet()) Box->SetMinDesiredWidth(Decl.MinWidth.GetValue());
		if (Decl.MaxWidth.IsSet()) Box->SetMaxDesiredWidth(Decl.MaxWidth.GetValue());
		Box->SetContent(Decl.Widget);
		return Box;
	}
}

// The reference returned is good only until another category is added, since Categories may then
// move its elements. That is why the current category is kept by name.
FDetailLayout::FCategory& FDetailLayout::FindOrAddCategory(const FString& Name)
{
	for (FCategory& Category : Categories)
	{
		if (Category.Name == Name) return Category;
	}
	FString Parent;
	FString Leaf = Name;
	int32 Depth = 0;
	if (Name.Split(TEXT("|"), &Parent, &Leaf, ESearchCase::CaseSensitive, ESearchDir::FromEnd))
	{
		// The parent goes in first, so its header stands above this one, and before the Emplace
		// below, whose reference this recursion could otherwise invalidate. Depth is the number of
		// "|" in the full name: for "A|B|C" the parent "A|B" has length 3, or 2 without its bar,
		// so the depth is 3 - 2 + 1 = 2.
		FindOrAddCategory(Parent);
		Depth = Parent.Len() - Parent.Replace(TEXT("|"), TEXT("")).Len() + 1;
	}
	FCategory& Category = Categories.Emplace_GetRef();
	Category.Name = Name;
	Category.Rows = SNew(SVerticalBox);
	// A category shows while any of its rows shows, or any of its sub-categories'.
	const TSharedRef<TArray<TWeakPtr<SWidget>>> ShownRows = Category.ShownRows;
	// Captures the shared list and not the category, which can move when Categories grows. The
	// rows are held weakly, so the header does not keep them alive, and a category without rows
	// stays collapsed.
	const TAttribute<EVisibility> Visibility = TAttribute<EVisibility>::Create([ShownRows] {
		for (const TWeakPtr<SWidget>& Row : *ShownRows)
		{
			const TSharedPtr<SWidget> Widget = Row.Pin();
			if (Widget && Widget->GetVisibility() == EVisibility::Visible) return EVisibility::Visible;
		}
		return EVisibility::Collapsed;
	});
	Root->AddSlot().AutoHeight()
	[
		SNew(SBorder)
		.Visibility(Visibility)
		.BorderImage(FAppStyle::GetBrush(TEXT("DetailsView.CategoryTop")))
		.Padding(FMargin(6.0f + Depth * IndentPerDepth, 4.0f))
		[
			SNew(STextBlock).Text(FText::FromString(Leaf)).Font(FAppStyle::GetFontStyle(TEXT("DetailsView.CategoryFontStyle")))
		]
	];
	// Each category has its own box, so rows added to a parent after its sub-category was made
	// still appear under the parent's header.
	Root->AddSlot().AutoHeight()[Category.Rows.ToSharedRef()];
	return Category;
}

// Meant for one call per layout: the categories and rows of an earlier call are not cleared, and
// their boxes would belong to the old Root.
void FDetailLayout::Build(const UStruct* Struct, const TArray<FPropertyHandleImpl::FValue>& Containers)
{
	Root = SNew(SVerticalBox);
	for (TFieldIterator<FProperty> It(Struct); It; ++It)
	{
		if (!It->HasAnyPropertyFlags(CPF_Edit) && !View->Args.bForceHiddenPropertyVisibility) continue;
		TArray<FPropertyHandleImpl::FValue> Values;
		for (const FPropertyHandleImpl::FValue& Container : Containers)
		{
			// One value per container, so that a single handle, and thus a single row, stands for
			// the property in the whole selection.
			Values.Add({Container.Container, It->ContainerPtrToValuePtr<void>(Container.Container), Container.Owner});
		}
		FPropertyPath Path;
		Path.AddProperty({*It, INDEX_NONE});
		const TSharedRef<FPropertyHandleImpl> Handle = MakeShared<FPropertyHandleImpl>(View, *It, *It, Values, TWeakPtr<FPropertyHandleImpl>(), Path);
		// A property without a category goes under the name of the struct being built, even if a
		// parent struct declares it.
		const FString Category = It->HasMetaData(TEXT("Category")) ? It->GetMetaData(TEXT("Category")) : Struct->GetName();
		// Stays set while the property is laid out, so its children and customized rows land in
		// the same category whatever their own metadata says.
		CurrentCategory = FindOrAddCategory(Category).Name;
		AddPropertyRows(Handle, 0, EVisibility::Visible, true);
	}
}

void FDetailLayout::AddPropertyRows(const TSharedRef<FPropertyHandleImpl>& Handle, int32 Depth, const TAttribute<EVisibility>& ExtraVisibility,
	const TAttribute<bool>& ExtraEnabled, const FText& DisplayNameOverride)
{
	FProperty* Property = Handle->GetProperty();
	const FStructProperty* Struct = CastField<FStructProperty>(Property);
	// Only structs can be customized here, and only when the view has a property editor to ask;
	// otherwise the delegate stays unbound and the default rows follow.
	const FOnGetPropertyTypeCustomizationInstance Layout =
		Struct && View->PropertyEditor ? UE::StandIn::FindCustomPropertyTypeLayout(*View->PropertyEditor, Struct->Struct->GetFName()) : FOnGetPropertyTypeCustomizationInstance();
	if (Layout.IsBound())
	{
		const TSharedRef<IPropertyTypeCustomization> Customization = Layout.Execute();
		Customizations.Add(Customization);
		FCustomizationUtils Utils;
		FDetailWidgetRow Header;
		Customization->CustomizeHeader(Handle, Header, Utils);
		FDetailChildrenBuilder Children(Handle);
		Customization->CustomizeChildren(Handle, Children, Utils);
		// A header left empty shows the children in the property's place.
		if (Header.HasAnyContent()) AddWidgetRow(Handle, Header, Depth, ExtraVisibility, ExtraEnabled);
		// With a header at depth 1 the children go to depth 2; without one they take depth 1
		// themselves.
		Children.AddTo(*this, Header.HasAnyContent() ? Depth + 1 : Depth, ExtraVisibility, ExtraEnabled);
		return;
	}
	FDetailWidgetRow Row;
	Row.NameContent()[Handle->CreatePropertyNameWidget(DisplayNameOverride)];
	Row.ValueContent()[Handle->CreatePropertyValueWidget()];
	AddWidgetRow(Handle, Row, Depth, ExtraVisibility, ExtraEnabled);
	// These types show their contents as further rows; other types have only the row just added.
	const bool bHasChildRows = (Struct && !IsInlineStructHandle(*Handle)) || CastField<FArrayProperty>(Property) || CastField<FMapProperty>(Property);
	if (!bHasChildRows) return;
	for (const TSharedRef<FPropertyHandleImpl>& Child : Handle->GetChildren())
	{
		AddPropertyRows(Child, Depth + 1, ExtraVisibility, ExtraEnabled);
	}
}

void FDetailLayout::AddWidgetRow(const TSharedRef<FPropertyHandleImpl>& Handle, const FDetailWidgetRow& Row, int32 Depth, const TAttribute<EVisibility>& ExtraVisibility,
	const TAttribute<bool>& ExtraEnabled)
{
	const TAttribute<EVisibility> RowVisibility = Row.VisibilityAttr;
	const TAttribute<EVisibility> Visibility = TAttribute<EVisibility>::Create([Handle, ExtraVisibility, RowVisibility] {
		// The edit conditions are asked twice with different flags: this call decides whether the
		// row is shown, the one with false below whether it can be edited.
		if (!Handle->EditConditionsHold(true)) return EVisibility::Collapsed;
		if (ExtraVisibility.Get() != EVisibility::Visible) return ExtraVisibility.Get();
		return RowVisibility.Get();
	});
	// Copied to a local so that the lambda holds the context itself and not this layout, which a
	// widget may outlive.
	const TSharedRef<FDetailsViewContext> ViewContext = View;
	const TAttribute<bool> RowEnabled = Row.IsEnabledAttr;
	const TAttribute<bool> Enabled = TAttribute<bool>::Create([ViewContext, Handle, ExtraEnabled, RowEnabled] {
		return ViewContext->IsEditingEnabled() && Handle->EditConditionsHold(false) && ExtraEnabled.Get() && RowEnabled.Get();
	});
	// Keeps both columns usable: a ColumnWidth of 0.95 gives the value 0.9 and leaves the name
	// 0.1.
	const float ValueShare = FMath::Clamp(View->Args.ColumnWidth, 0.1f, 0.9f);
	TSharedRef<SWidget> Content = SNullWidget::NullWidget;
	TSharedPtr<SWidget> ValueWidget;
	if (Row.HasColumns())
	{
		ValueWidget = Row.ValueWidget.Widget;
		const TSharedRef<SWidget> ValueColumn = MakeColumn(Row.ValueWidget, 0.0f);
		// Only the value column is disabled, so the name remains enabled in a read-only row; a
		// whole-row widget is disabled as one.
		ValueColumn->SetEnabled(Enabled);
		// A copy, because Row is const and the override may replace the name widget.
		FDetailWidgetDecl Name = Row.NameWidget;
		if (const TSharedPtr<FDetailsNameWidgetOverrideCustomization> Override = View->Args.DetailsNameWidgetOverrideCustomization)
		{
			FPropertyPath Path = Handle->GetPath();
			Name.Widget = Override->CustomizeName(Name.Widget, Path);
		}
		Content = SNew(SHorizontalBox)
			+ SHorizontalBox::Slot().FillWidth(1.0f - ValueShare)[MakeColumn(Name, 6.0f + Depth * IndentPerDepth)]
			+ SHorizontalBox::Slot().FillWidth(ValueShare)[ValueColumn];
	}
	else
	{
		ValueWidget = Row.WholeRowWidget.Widget;
		Content = MakeColumn(Row.WholeRowWidget, 6.0f + Depth * IndentPerDepth);
		Content->SetEnabled(Enabled);
	}
	const TSharedRef<SWidget> RowWidget = SNew(SBox).MinDesiredHeight(RowHeight).Visibility(Visibility)[Content];
	FCategory& Category = FindOrAddCategory(CurrentCategory);
	Category.Rows->AddSlot().AutoHeight()[RowWidget];
	for (FCategory& Shown : Categories)
	{
		// The row counts for its own category and for those above it: one in "A|B" keeps the
		// headers of "A" and "A|B" showing. The added "|" stops "A" from matching a category named
		// "AB".
		if (Shown.Name == CurrentCategory || CurrentCategory.StartsWith(Shown.Name + TEXT("|"), ESearchCase::CaseSensitive)) Shown.ShownRows->Add(RowWidget);
	}
	Rows.Add({Handle->GetPathString(), CurrentCategory, Handle, RowWidget, ValueWidget});
}

// Needs Build to have run, since Root is null before it and ToSharedRef requires a valid pointer.
TSharedRef<SWidget> FDetailLayout::GetWidget() const
{
	return Root.ToSharedRef();
}

// Gives the first row with that path, or null. A customized property's custom rows share its path,
// but its header, if it has one, was added earlier and is the one found. The pointer goes into
// Rows, so it must not be kept while rows are being added.
const FDetailRow* FDetailLayout::FindRow(const FString& Path) const
{
	return Rows.FindByPredicate([&Path](const FDetailRow& Row) { return Row.Path.Equals(Path, ESearchCase::CaseSensitive); });
}
