// FMovieSceneMetadataOverridesCustomization: how the details panel edits a metadata section's
// overrides (FMovieSceneVantorMetadataOverrides): every member in its default row, except the
// output format, picked by name from the camera's formats in one undoable step.
#pragma once

#include "IPropertyTypeCustomization.h"
#include "Records/VantorCameraStructs.h"
#include "Types/SlateEnums.h"

class IPropertyHandle;
class SWidget;
template <typename OptionType>
class SComboBox;

class FMovieSceneMetadataOverridesCustomization : public IPropertyTypeCustomization
{
public:
	FMovieSceneMetadataOverridesCustomization() { RebuildOutputFormats(); }

	static TSharedRef<IPropertyTypeCustomization> MakeInstance() { return MakeShared<FMovieSceneMetadataOverridesCustomization>(); }

	void CustomizeHeader(TSharedRef<IPropertyHandle> PropertyHandle, FDetailWidgetRow& HeaderRow, IPropertyTypeCustomizationUtils& CustomizationUtils) override;
	void CustomizeChildren(TSharedRef<IPropertyHandle> PropertyHandle, IDetailChildrenBuilder& ChildBuilder, IPropertyTypeCustomizationUtils& CustomizationUtils) override;

private:
	// The metadata track's camera profile's formats, else the equipped camera's, read afresh.
	static TArray<FOutputFormat> GetOutputFormats();
	void RebuildOutputFormats();
	TSharedPtr<FName> GetSelectedFormatOption() const;
	FText GetSelectedFormatText() const;
	TSharedRef<SWidget> MakeFormatOptionWidget(TSharedPtr<FName> Option) const;
	void ChangeOutputFormat(TSharedPtr<FName> Option, ESelectInfo::Type SelectInfo);

	TSharedPtr<IPropertyHandle> NameHandle;
	TSharedPtr<IPropertyHandle> OutputDimensionsWidthHandle;
	TSharedPtr<IPropertyHandle> OutputDimensionsHeightHandle;
	TSharedPtr<IPropertyHandle> OutputResolutionHandle;
	TSharedPtr<IPropertyHandle> OutputFormatHandle;
	TArray<TSharedPtr<FName>> OutputFormatOptions;
	// Shows the options of its last opening until told to refresh them.
	TWeakPtr<SComboBox<TSharedPtr<FName>>> OutputFormatComboBox;
};
