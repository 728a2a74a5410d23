#include "DetailCustomizations/CurvePairCustomization.h"

#include "DetailWidgetRow.h"
#include "Framework/MultiBox/MultiBoxBuilder.h"
#include "IDetailChildrenBuilder.h"
#include "PropertyHandle.h"
#include "Records/VantorLensStructs.h"
#include "Styling/AppStyle.h"
#include "Widgets/Input/SComboButton.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/Layout/SWidgetSwitcher.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/Text/STextBlock.h"

#define LOCTEXT_NAMESPACE "FCurvePairCustomization"

namespace
{
	TSharedRef<IPropertyHandle> FindChildChecked(const TSharedRef<IPropertyHandle>& Handle, const TCHAR* Name)
	{
		// The layout is registered for the three pair structs only: their fields are always there.
		const TSharedPtr<IPropertyHandle> Child = Handle->GetChildHandle(FName(Name), true);
		check(Child.IsValid());
		return Child.ToSharedRef();
	}

	// The components of a vector constant side by side, in equal widths.
	TSharedRef<SWidget> MakeComponentFields(const TSharedRef<IPropertyHandle>& Handle, std::initializer_list<const TCHAR*> Components, float FillWeight)
	{
		const TSharedRef<SHorizontalBox> Fields = SNew(SHorizontalBox);
		for (const TCHAR* Component : Components)
		{
			Fields->AddSlot().FillWidth(FillWeight).Padding(0.0f, 0.0f, 5.0f, 0.0f)[FindChildChecked(Handle, Component)->CreatePropertyValueWidget(true)];
		}
		return Fields;
	}
}

template <typename PairType>
void FCurvePairCustomization<PairType>::CustomizeHeader(TSharedRef<IPropertyHandle>, FDetailWidgetRow&, IPropertyTypeCustomizationUtils&)
{
}

template <typename PairType>
void FCurvePairCustomization<PairType>::CustomizeChildren(TSharedRef<IPropertyHandle> PropertyHandle, IDetailChildrenBuilder& ChildBuilder,
	IPropertyTypeCustomizationUtils&)
{
	const TSharedRef<IPropertyHandle> ChosenType = FindChildChecked(PropertyHandle, TEXT("ChosenType"));
	const TSharedRef<IPropertyHandle> CurveValue = FindChildChecked(PropertyHandle, TEXT("CurveValue"));
	const TSharedRef<IPropertyHandle> DefaultValue = FindChildChecked(PropertyHandle, TEXT("DefaultValue"));

	// Objects that disagree open as "Constant".
	uint8 StoredType = 0;
	CachedChosenType = ChosenType->GetValue(StoredType) == FPropertyAccess::Success ? StoredType : 0;

	const TSharedRef<SWidget> NameColumn = SNew(SHorizontalBox)
		+ SHorizontalBox::Slot().AutoWidth().VAlign(VAlign_Center).Padding(0.0f, 0.0f, 4.0f, 0.0f)[PropertyHandle->CreatePropertyNameWidget()]
		+ SHorizontalBox::Slot().AutoWidth().VAlign(VAlign_Center)
		[
			SNew(SComboButton)
			.ContentPadding(FMargin(0.0f))
			.MenuContent()[MakeTypeMenu(ChosenType)]
			.ButtonContent()
			[
				SNew(SBox).Padding(FMargin(0.0f, 0.0f, 2.0f, 0.0f)).MinDesiredWidth(50.0f)
				[
					SNew(STextBlock).Font(FAppStyle::GetFontStyle(TEXT("PropertyWindow.NormalFont"))).Text(this, &FCurvePairCustomization::GetTypeLabel)
				]
			]
		];

	TSharedPtr<SWidget> Constant;
	if constexpr (std::is_same_v<PairType, FCurveFloatPair>) Constant = DefaultValue->CreatePropertyValueWidget(true);
	else if constexpr (std::is_same_v<PairType, FCurveVector2Pair>) Constant = MakeComponentFields(DefaultValue, {TEXT("X"), TEXT("Y")}, 0.5f);
	else Constant = MakeComponentFields(DefaultValue, {TEXT("X"), TEXT("Y"), TEXT("Z")}, 0.33f);

	const TSharedRef<SWidget> Switcher = SNew(SWidgetSwitcher).WidgetIndex(this, &FCurvePairCustomization::GetShownSource)
		+ SWidgetSwitcher::Slot()[Constant.ToSharedRef()]
		+ SWidgetSwitcher::Slot()[CurveValue->CreatePropertyValueWidget(true)];

	FDetailWidgetRow& Row = ChildBuilder.AddCustomRow(PropertyHandle->GetPropertyDisplayName());
	Row.NameContent()[NameColumn];
	if constexpr (std::is_same_v<PairType, FCurveFloatPair>)
	{
		Row.ValueContent()[Switcher];
	}
	else
	{
		Row.ValueContent().HAlign(HAlign_Fill)[SNew(SHorizontalBox) + SHorizontalBox::Slot().FillWidth(1.0f)[Switcher]];
	}
}

template <typename PairType>
TSharedRef<SWidget> FCurvePairCustomization<PairType>::MakeTypeMenu(const TSharedRef<IPropertyHandle>& ChosenTypeHandle)
{
	FMenuBuilder Menu(true, nullptr, nullptr, false, &FAppStyle::Get(), true);
	Menu.BeginSection(TEXT("Type"), LOCTEXT("PairTypeHeading", "Pair Type"));
	const TPair<uint8, FText> Entries[] = {{0, LOCTEXT("Constant", "Constant")}, {1, LOCTEXT("Curve", "Curve")}};
	for (const TPair<uint8, FText>& Entry : Entries)
	{
		Menu.AddMenuEntry(Entry.Value, FText::GetEmpty(), FSlateIcon(),
			FUIAction(FExecuteAction::CreateSP(this, &FCurvePairCustomization::SelectType, ChosenTypeHandle, Entry.Key),
				FCanExecuteAction::CreateLambda([] { return true; }), FIsActionChecked::CreateSP(this, &FCurvePairCustomization::IsTypeChosen, Entry.Key)),
			NAME_None, EUserInterfaceActionType::RadioButton);
	}
	Menu.EndSection();
	return Menu.MakeWidget();
}

template <typename PairType>
void FCurvePairCustomization<PairType>::SelectType(TSharedRef<IPropertyHandle> ChosenTypeHandle, uint8 Type)
{
	// A write the handle refuses (a read-only property) leaves the row showing the stored type.
	if (ChosenTypeHandle->SetValue(Type, EPropertyValueSetFlags::NotTransactable | EPropertyValueSetFlags::InteractiveChange) != FPropertyAccess::Success)
	{
		return;
	}
	ChosenTypeHandle->NotifyFinishedChangingProperties();
	CachedChosenType = Type;
}

template <typename PairType>
FText FCurvePairCustomization<PairType>::GetTypeLabel() const
{
	return CachedChosenType != 0 ? LOCTEXT("Curve", "Curve") : LOCTEXT("Constant", "Constant");
}

template class FCurvePairCustomization<FCurveFloatPair>;
template class FCurvePairCustomization<FCurveVector2Pair>;
template class FCurvePairCustomization<FCurveVector3Pair>;

#undef LOCTEXT_NAMESPACE
