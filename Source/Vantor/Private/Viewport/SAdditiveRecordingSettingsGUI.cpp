#include "Viewport/SAdditiveRecordingSettingsGUI.h"

#include "Brushes/SlateColorBrush.h"
#include "Records/VantorRecordingStructs.h"
#include "Styling/AppStyle.h"
#include "VantorFunctions.h"
#include "VantorRuntimeBehaviour.h"
#include "Widgets/Input/NumericUnitTypeInterface.inl"
#include "Widgets/Layout/SBorder.h"
#include "Widgets/SQuillButton.h"
#include "Widgets/SQuillInfoLabel.h"
#include "Widgets/SQuillNumericField.h"
#include "Widgets/SQuillRow.h"
#include "Widgets/SQuillSection.h"
#include "Widgets/SQuillToggle.h"

namespace
{
	const FSlateColorBrush PanelBrush(FLinearColor::White);
	constexpr uint8 KeepBit = 1;
	constexpr uint8 AddBit = 2;

	TSharedRef<SWidget> MakeChannelBit(uint8 FAdditiveRecordingSettings::*Channel, uint8 Bit)
	{
		return SNew(Quill::Toggle)
			.IsChecked_Lambda([Channel, Bit] { return (UVantorFunctions::GetAdditiveRecordingSettings().*Channel & Bit) != 0; })
			.OnToggled_Lambda([Channel, Bit](bool bTicked) {
				FAdditiveRecordingSettings Settings = UVantorFunctions::GetAdditiveRecordingSettings();
				Settings.*Channel = bTicked ? (Settings.*Channel | Bit) : (Settings.*Channel & ~Bit);
				UVantorFunctions::SetAdditiveRecordingSettings(Settings);
			});
	}

	TSharedRef<SWidget> MakeHeading(const TCHAR* Text)
	{
		return SNew(Quill::InfoLabel).ReserveLabelSpace(false).Text(Text);
	}
}

void SAdditiveRecordingSettings::Construct(const FArguments& /*InArgs*/)
{
	ChildSlot
	[
		SNew(SBorder)
		.BorderImage(FAppStyle::GetBrush(TEXT("ToolPanel.GroupBorder")))
		.BorderBackgroundColor(FLinearColor::Black)
		[
			SNew(SBorder)
			.BorderImage(&PanelBrush)
			.BorderBackgroundColor(FLinearColor(0.2f, 0.2f, 0.2f, 1.0f))
			.Padding(4.0f)
			[
				SNew(Quill::Section).Title(TEXT("Additive Recording Settings"))
				+ Quill::Section::Slot()
				[
					SNew(Quill::Row)
					+ Quill::Row::FillSlot().FillWidth(0.5f)[SNullWidget::NullWidget]
					+ Quill::Row::FillSlot().FillWidth(0.25f)[MakeHeading(TEXT("Keep"))]
					+ Quill::Row::FillSlot().FillWidth(0.25f)[MakeHeading(TEXT("Add"))]
				]
				+ Quill::Section::Slot()[MakeChannelRow(TEXT("Location"), &FAdditiveRecordingSettings::Location)]
				+ Quill::Section::Slot()[MakeChannelRow(TEXT("Rotation"), &FAdditiveRecordingSettings::Rotation)]
				+ Quill::Section::Slot()[MakeChannelRow(TEXT("Focus Distance"), &FAdditiveRecordingSettings::FocusDistance)]
				+ Quill::Section::Slot()[MakeChannelRow(TEXT("Focal Length"), &FAdditiveRecordingSettings::FocalLength)]
				+ Quill::Section::Slot()[MakeChannelRow(TEXT("F-Stop"), &FAdditiveRecordingSettings::FStop)]
				+ Quill::Section::Slot()
				[
					SNew(Quill::NumericField<float>)
					.Label(TEXT("Pre-roll countdown"))
					.ToolTip(TEXT("Number of seconds to pre-roll for"))
					.TypeInterface(MakeShared<TNumericUnitTypeInterface<float>>(EUnit::Seconds))
					.MinValue(0.0f)
					.MaxValue(30.0f)
					.MaxFractionalDigits(2)
					.Value_Lambda([] { return UVantorFunctions::GetAdditiveRecordingSettings().PreRollSeconds; })
					.OnValueChanged_Lambda([](float Seconds) {
						FAdditiveRecordingSettings Settings = UVantorFunctions::GetAdditiveRecordingSettings();
						Settings.PreRollSeconds = Seconds;
						UVantorFunctions::SetAdditiveRecordingSettings(Settings);
					})
				]
				+ Quill::Section::Slot()
				[
					SNew(Quill::Row)
					+ Quill::Row::FillSlot()
					[
						SNew(Quill::Button).Text(TEXT("Cancel")).OnClicked_Lambda([] { UVantorFunctions::SetAdditiveRecordingMode(false); })
					]
					+ Quill::Row::FillSlot()
					[
						SNew(Quill::Button).Text(TEXT("Record")).OnClicked(FSimpleDelegate::CreateSP(this, &SAdditiveRecordingSettings::HandleRecordClicked))
					]
				]
			]
		]
	];
}

TSharedRef<SWidget> SAdditiveRecordingSettings::MakeChannelRow(const TCHAR* Name, uint8 FAdditiveRecordingSettings::*Channel)
{
	return SNew(Quill::Row)
		+ Quill::Row::FillSlot().FillWidth(0.52f)[MakeHeading(Name)]
		+ Quill::Row::FillSlot().FillWidth(0.24f)[MakeChannelBit(Channel, KeepBit)]
		+ Quill::Row::FillSlot().FillWidth(0.24f)[MakeChannelBit(Channel, AddBit)];
}

void SAdditiveRecordingSettings::HandleRecordClicked()
{
	if (UVantorFunctions::StartRecording(false)) return;
	// The core refused the take after the editor left additive mode: its preview must end too,
	// or it would stay in additive preview with no panel to leave it. A refusal that kept the mode
	// (outside the master sequence) or a hand-over to Take Recorder leaves both as they are.
	FVantorRuntimeBehaviour* Runtime = FVantorRuntimeBehaviour::GetInstance();
	if (!Runtime->IsInAdditiveRecordingMode()) UVantorFunctions::SetAdditiveRecordingMode(false);
}
