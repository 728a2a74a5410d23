/*
 * Offers the OpenColorIO input colour spaces in a combo box and writes the picked name to the
 * property. The constructor reads the names once, so the choices stay as they were when the
 * instance was made. Names and options are filled in the same order, so one index serves both
 * lists. CustomizeHeader turns the stored name into that index, the displayed text is read through
 * it, and a pick moves it before the property is written.
 */
#include "CameraMode/Simulcam/ColorProfileCustomization.h"

#include "Color/VantorOCIOConfig.h"
#include "DetailWidgetRow.h"
#include "Framework/Application/SlateApplication.h"
#include "PropertyHandle.h"
#include "Styling/AppStyle.h"
#include "Widgets/Input/SComboBox.h"
#include "Widgets/Text/STextBlock.h"

FColorProfileCustomization::FColorProfileCustomization()
{
	ColorSpaceNames = VantorOCIOConfig::Get().GetInputColorSpaceDisplayNames();
	for (const FString& Name : ColorSpaceNames) ColorSpaceOptions.Add(MakeShared<FString>(Name));
}

int32 FColorProfileCustomization::FindColorSpaceIndex(const FString& Name) const
{
	for (int32 Index = 0; Index < ColorSpaceNames.Num(); ++Index)
	{
		if (ColorSpaceNames[Index].Equals(Name, ESearchCase::IgnoreCase)) return Index;
	}
	return 0;
}

void FColorProfileCustomization::CustomizeHeader(TSharedRef<IPropertyHandle> PropertyHandle, FDetailWidgetRow& HeaderRow, IPropertyTypeCustomizationUtils&)
{
	// The name is taken by position, so it must stay the first property of the customized struct.
	ColorSpaceNameHandle = PropertyHandle->GetChildHandle(0u);
	FString Stored;
	if (ColorSpaceNameHandle) ColorSpaceNameHandle->GetValue(Stored);
	// Only shown: a stored name that is unlisted or spelt otherwise stays until a pick.
	SelectedIndex = FindColorSpaceIndex(Stored);

	// AsShared gives the interface type; the Slate bindings below need the derived one for their
	// member functions.
	const TSharedRef<FColorProfileCustomization> Self = StaticCastSharedRef<FColorProfileCustomization>(AsShared());
	HeaderRow.NameContent()[PropertyHandle->CreatePropertyNameWidget()];
	HeaderRow.ValueContent().MaxDesiredWidth(0.0f)
	[
		SNew(SComboBox<TSharedPtr<FString>>)
		.OptionsSource(&ColorSpaceOptions)
		.OnGenerateWidget(Self, &FColorProfileCustomization::MakeColorSpaceWidget)
		.InitiallySelectedItem(ColorSpaceOptions[SelectedIndex])
		.OnSelectionChanged(Self, &FColorProfileCustomization::OnColorSpaceSelected)
		.IsEnabled(FSlateApplication::Get().GetNormalExecutionAttribute())
		.ContentPadding(FMargin(2.0f))
		[
			SNew(STextBlock)
			.Text(Self, &FColorProfileCustomization::GetSelectedColorSpaceText)
			.ToolTipText(Self, &FColorProfileCustomization::GetSelectedColorSpaceText)
			.Font(FAppStyle::GetFontStyle(TEXT("PropertyWindow.NormalFont")))
		]
	];
}

TSharedRef<SWidget> FColorProfileCustomization::MakeColorSpaceWidget(TSharedPtr<FString> Option) const
{
	return SNew(STextBlock).Text(FText::FromString(*Option)).Font(FAppStyle::GetFontStyle(TEXT("PropertyWindow.NormalFont")));
}

FText FColorProfileCustomization::GetSelectedColorSpaceText() const
{
	return FText::FromString(*ColorSpaceOptions[SelectedIndex]);
}

void FColorProfileCustomization::OnColorSpaceSelected(TSharedPtr<FString> Picked, ESelectInfo::Type SelectType)
{
	// Direct means that code, not the user, changed the selection. Writing it back would replace
	// an unlisted stored name with the entry merely shown for it.
	if (SelectType == ESelectInfo::Direct || !Picked || !ColorSpaceNameHandle) return;
	const FString NewName = *Picked;
	SelectedIndex = FindColorSpaceIndex(NewName);
	const FPropertyAccess::Result Result = ColorSpaceNameHandle->SetValue(NewName, EPropertyValueSetFlags::InteractiveChange | EPropertyValueSetFlags::NotTransactable);
	// A failed write is only reported; the index keeps the pick.
	ensureMsgf(Result == FPropertyAccess::Result::Success, TEXT("ColorSpaceNameHandle->SetValue(NewName, InteractiveChange | NotTransactable) == FPropertyAccess::Result::Success"));
}
