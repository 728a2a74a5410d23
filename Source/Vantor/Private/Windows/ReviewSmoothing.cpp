// The review page's "Smoothing" section: the five smoothing strengths of the take under review,
// each a slider that reads the take's whole smoothing record when Slate asks and writes it whole.
#include "Windows/ReviewToolsGUI.h"

#include "VantorFunctions.h"
#include "VantorRuntimeBehaviour.h"
#include "Widgets/SQuillSection.h"
#include "Widgets/SQuillSlider.h"

namespace
{
	FVantorIdentifier SmoothedTake() { return FVantorRuntimeBehaviour::GetInstance()->ReviewTools.GetReviewSequence(); }

	// All five at 0 when the take cannot be read, as the record starts.
	FSmoothingSettings ReadSmoothing()
	{
		FSmoothingSettings Settings;
		UVantorFunctions::GetRecordingSmoothSetting(SmoothedTake(), Settings);
		return Settings;
	}

	TSharedRef<SWidget> MakeSmoothingSlider(const TCHAR* Label, const TCHAR* ToolTip, float FSmoothingSettings::*Field)
	{
		return SNew(Quill::Slider<float>)
			.Label(Label)
			.ToolTip(ToolTip)
			.MinValue(0.0f)
			.MaxValue(4.0f)
			.Value_Lambda([Field]() { return ReadSmoothing().*Field; })
			.OnValueChanged_Lambda([Field](float Strength) {
				FSmoothingSettings Settings = ReadSmoothing();
				Settings.*Field = Strength;
				UVantorFunctions::SetRecordingSmoothSetting(SmoothedTake(), Settings);
			});
	}
}

TSharedRef<SWidget> FReviewToolsGUI::BuildSmoothingSection()
{
	return SNew(Quill::Section)
		.Title(TEXT("Smoothing"))
		.Collapsible(true)
		.Visibility_Lambda([]() {
			const TArray<FVantorIdentifier> Selected = FVantorRuntimeBehaviour::GetInstance()->ReviewTools.GetSelectedRecordings();
			return Selected.Num() == 1 && Selected[0].Identifier != 0 ? EVisibility::Visible : EVisibility::Hidden;
		})
		+ Quill::Section::Slot()[MakeSmoothingSlider(TEXT("Location"), TEXT("Smooth location changes of the virtual camera"), &FSmoothingSettings::Position)]
		+ Quill::Section::Slot()[MakeSmoothingSlider(TEXT("Rotation"), TEXT("Smooth rotation changes of the virtual camera"), &FSmoothingSettings::Rotation)]
		+ Quill::Section::Slot()[MakeSmoothingSlider(TEXT("Focal Length"), TEXT("Smooth focal length changes during recording"), &FSmoothingSettings::FocalLength)]
		+ Quill::Section::Slot()[MakeSmoothingSlider(TEXT("F-Stop"), TEXT("Smooth f-Stop changes during recording"), &FSmoothingSettings::FStop)]
		+ Quill::Section::Slot()[MakeSmoothingSlider(TEXT("Focus Distance"), TEXT("Smooth focus distance during recording"), &FSmoothingSettings::FocusDistance)];
}
