#include "DetailCustomizations/MovieSceneMetadataOverridesCustomization.h"

#include "DetailWidgetRow.h"
#include "IDetailChildrenBuilder.h"
#include "PropertyHandle.h"
#include "ScopedTransaction.h"
#include "Styling/AppStyle.h"
#include "VantorFunctions.h"
#include "VantorRuntimeBehaviour.h"
#include "Widgets/Input/SComboBox.h"
#include "Widgets/Text/STextBlock.h"

namespace
{
	const FName OutputFormatMemberName(TEXT("OutputFormat"));

	// The children of a handle by name.
	TMap<FName, TSharedPtr<IPropertyHandle>> ChildHandlesByName(const IPropertyHandle& Handle)
	{
		TMap<FName, TSharedPtr<IPropertyHandle>> Children;
		uint32 NumChildren = 0;
		Handle.GetNumChildren(NumChildren);
		for (uint32 Index = 0; Index < NumChildren; ++Index)
		{
			if (const TSharedPtr<IPropertyHandle> Child = Handle.GetChildHandle(Index)) Children.Add(Child->GetPropertyName(), Child);
		}
		return Children;
	}

	TSharedPtr<IPropertyHandle> FindHandle(const TMap<FName, TSharedPtr<IPropertyHandle>>& Handles, const TCHAR* Name)
	{
		const TSharedPtr<IPropertyHandle>* Found = Handles.Find(FName(Name));
		return Found ? *Found : nullptr;
	}
}

TArray<FOutputFormat> FMovieSceneMetadataOverridesCustomization::GetOutputFormats()
{
	TArray<FOutputFormat> Formats = FVantorRuntimeBehaviour::GetInstance()->GetMetadataCameraProfile().Formats;
	if (!Formats.IsEmpty()) return Formats;
	for (int32 Index = 0; Index < UVantorFunctions::GetNumFormatsOfCamera(UVantorFunctions::GetEquippedCamera()); ++Index)
	{
		Formats.Add(UVantorFunctions::GetFormat(UVantorFunctions::GetFormatIDByIndexOfCamera(UVantorFunctions::GetEquippedCamera(), Index)));
	}
	return Formats;
}

void FMovieSceneMetadataOverridesCustomization::RebuildOutputFormats()
{
	OutputFormatOptions.Reset();
	for (const FOutputFormat& Format : GetOutputFormats()) OutputFormatOptions.Add(MakeShared<FName>(*Format.Name));
	// The combo shows the fresh options and selects none of them, so that every pick, of the
	// format shown too, reaches ChangeOutputFormat; a selected option the refresh dropped would
	// close the menu as it opens.
	if (const TSharedPtr<SComboBox<TSharedPtr<FName>>> ComboBox = OutputFormatComboBox.Pin())
	{
		ComboBox->ClearSelection();
		ComboBox->RefreshOptions();
	}
}

void FMovieSceneMetadataOverridesCustomization::CustomizeHeader(TSharedRef<IPropertyHandle> PropertyHandle, FDetailWidgetRow& HeaderRow, IPropertyTypeCustomizationUtils&)
{
	HeaderRow.NameContent()[PropertyHandle->CreatePropertyNameWidget()];
}

void FMovieSceneMetadataOverridesCustomization::CustomizeChildren(TSharedRef<IPropertyHandle> PropertyHandle, IDetailChildrenBuilder& ChildBuilder, IPropertyTypeCustomizationUtils&)
{
	uint32 NumChildren = 0;
	PropertyHandle->GetNumChildren(NumChildren);
	for (uint32 Index = 0; Index < NumChildren; ++Index)
	{
		const TSharedPtr<IPropertyHandle> Child = PropertyHandle->GetChildHandle(Index);
		if (!Child) continue;
		if (Child->GetPropertyName() != OutputFormatMemberName)
		{
			ChildBuilder.AddProperty(Child.ToSharedRef());
			continue;
		}
		TMap<FName, TSharedPtr<IPropertyHandle>> Members = ChildHandlesByName(*Child);
		if (const TSharedPtr<IPropertyHandle> Dimensions = FindHandle(Members, TEXT("OutputDimensions")))
		{
			for (const auto& Filmback : ChildHandlesByName(*Dimensions)) Members.Add(Filmback.Key, Filmback.Value);
		}
		NameHandle = FindHandle(Members, TEXT("Name"));
		OutputDimensionsWidthHandle = FindHandle(Members, TEXT("SensorWidth"));
		OutputDimensionsHeightHandle = FindHandle(Members, TEXT("SensorHeight"));
		OutputResolutionHandle = FindHandle(Members, TEXT("OutputResolution"));
		OutputFormatHandle = Child;

		const TSharedRef<FMovieSceneMetadataOverridesCustomization> Self = StaticCastSharedRef<FMovieSceneMetadataOverridesCustomization>(AsShared());
		TSharedPtr<SComboBox<TSharedPtr<FName>>> ComboBox;
		FDetailWidgetRow& Row = ChildBuilder.AddCustomRow(Child->GetPropertyDisplayName());
		Row.NameContent()[Child->CreatePropertyNameWidget()];
		Row.ValueContent()
		[
			SAssignNew(ComboBox, SComboBox<TSharedPtr<FName>>)
			.OptionsSource(&OutputFormatOptions)
			.ContentPadding(FMargin(2.0f))
			.OnComboBoxOpening(Self, &FMovieSceneMetadataOverridesCustomization::RebuildOutputFormats)
			.OnGenerateWidget(Self, &FMovieSceneMetadataOverridesCustomization::MakeFormatOptionWidget)
			.OnSelectionChanged(Self, &FMovieSceneMetadataOverridesCustomization::ChangeOutputFormat)
			[
				SNew(STextBlock)
				.Font(FAppStyle::GetFontStyle(TEXT("PropertyWindow.NormalFont")))
				.Text(Self, &FMovieSceneMetadataOverridesCustomization::GetSelectedFormatText)
				.ToolTipText(Self, &FMovieSceneMetadataOverridesCustomization::GetSelectedFormatText)
			]
		];
		OutputFormatComboBox = ComboBox;
	}
}

TSharedPtr<FName> FMovieSceneMetadataOverridesCustomization::GetSelectedFormatOption() const
{
	FString Current;
	if (NameHandle) NameHandle->GetValue(Current);
	const TArray<FOutputFormat> Formats = GetOutputFormats();
	const int32 Index = Formats.IndexOfByPredicate([&Current](const FOutputFormat& Format) { return Format.Name.Equals(Current, ESearchCase::IgnoreCase); });
	if (Index != INDEX_NONE && Index < OutputFormatOptions.Num()) return OutputFormatOptions[Index];
	return OutputFormatOptions.IsEmpty() ? nullptr : OutputFormatOptions[0];
}

FText FMovieSceneMetadataOverridesCustomization::GetSelectedFormatText() const
{
	const TSharedPtr<FName> Selected = GetSelectedFormatOption();
	return Selected ? FText::FromName(*Selected) : FText::GetEmpty();
}

TSharedRef<SWidget> FMovieSceneMetadataOverridesCustomization::MakeFormatOptionWidget(TSharedPtr<FName> Option) const
{
	return SNew(STextBlock).Text(FText::FromName(*Option)).Font(FAppStyle::GetFontStyle(TEXT("PropertyWindow.NormalFont")));
}

void FMovieSceneMetadataOverridesCustomization::ChangeOutputFormat(TSharedPtr<FName> Option, ESelectInfo::Type SelectInfo)
{
	if (SelectInfo == ESelectInfo::Direct || !Option) return;
	const TArray<FOutputFormat> Formats = GetOutputFormats();
	const FOutputFormat* Format = Formats.FindByPredicate([&Option](const FOutputFormat& Candidate) { return FName(*Candidate.Name) == *Option; });
	if (!Format || !NameHandle || !OutputDimensionsWidthHandle || !OutputDimensionsHeightHandle || !OutputResolutionHandle) return;
	// The sets join this transaction, so its undo gives the section its previous format back.
	const FScopedTransaction Transaction(NSLOCTEXT("OutputFormatCustomization", "ChangeOutputFormat", "Change Output Format"));
	const EPropertyValueSetFlags::Type Flags = EPropertyValueSetFlags::InteractiveChange;
	ensure(NameHandle->SetValue(Format->Name, Flags) == FPropertyAccess::Success);
	ensure(OutputDimensionsWidthHandle->SetValue(Format->OutputDimensions.SensorWidth, Flags) == FPropertyAccess::Success);
	ensure(OutputDimensionsHeightHandle->SetValue(Format->OutputDimensions.SensorHeight, Flags) == FPropertyAccess::Success);
	ensure(OutputResolutionHandle->SetValue(Format->OutputResolution, Flags) == FPropertyAccess::Success);
}
