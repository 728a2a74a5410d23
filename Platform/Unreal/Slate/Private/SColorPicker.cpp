/*
 * A colour editor with the starting and current colours side by side above one spin box per
 * channel. The widgets read OldColor and CurrentColor through lambdas, so a change made in one row
 * shows in the swatch without further calls. Edits pass through SetNewColor, which stores the
 * colour and may report it.
 */
#include "Widgets/Colors/SColorPicker.h"

#include "Widgets/Colors/SColorBlock.h"
#include "Widgets/Input/SSpinBox.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/Text/STextBlock.h"

void SColorPicker::Construct(const FArguments& InArgs)
{
	TargetColorAttribute = InArgs._TargetColorAttribute;
	UseAlpha = InArgs._UseAlpha;
	OnlyRefreshOnOk = InArgs._OnlyRefreshOnOk;
	OnColorCommitted = InArgs._OnColorCommitted;
	// Read once: later changes of the attribute do not reach an open picker.
	OldColor = TargetColorAttribute.Get();
	CurrentColor = OldColor;

	TSharedRef<SVerticalBox> Channels = SNew(SVerticalBox);
	Channels->AddSlot().AutoHeight().Padding(FMargin(0.0f, 0.0f, 0.0f, 4.0f))
		[SNew(SHorizontalBox)
			+ SHorizontalBox::Slot().FillWidth(1.0f)[SNew(SColorBlock).Color_Lambda([this] { return OldColor; }).Size(FVector2D(60.0, 20.0))]
			+ SHorizontalBox::Slot().FillWidth(1.0f)[SNew(SColorBlock).Color_Lambda([this] { return CurrentColor; }).Size(FVector2D(60.0, 20.0))]];
	Channels->AddSlot().AutoHeight()[MakeChannelRow(FText::FromString(TEXT("R")), 0)];
	Channels->AddSlot().AutoHeight()[MakeChannelRow(FText::FromString(TEXT("G")), 1)];
	Channels->AddSlot().AutoHeight()[MakeChannelRow(FText::FromString(TEXT("B")), 2)];
	// UseAlpha is decided here for good; changing it afterwards neither adds nor removes the row.
	if (UseAlpha.Get()) Channels->AddSlot().AutoHeight()[MakeChannelRow(FText::FromString(TEXT("A")), 3)];
	ChildSlot.Padding(FMargin(4.0f))[Channels];
}

TSharedRef<SWidget> SColorPicker::MakeChannelRow(const FText& Label, int32 Channel)
{
	// Alpha stops at 1, but the other channels have no maximum: the slider covers 0 to 1, while a
	// value such as 2.5 is still accepted.
	return SNew(SHorizontalBox)
		+ SHorizontalBox::Slot().AutoWidth().VAlign(VAlign_Center).Padding(FMargin(0.0f, 0.0f, 4.0f, 0.0f))[SNew(STextBlock).Text(Label)]
		+ SHorizontalBox::Slot().FillWidth(1.0f)
		[SNew(SSpinBox<float>)
			.MinValue(0.0f)
			.MaxValue(Channel == 3 ? TOptional<float>(1.0f) : TOptional<float>())
			.MinSliderValue(0.0f)
			.MaxSliderValue(1.0f)
			.Delta(0.01f)
			.MinDesiredWidth(80.0f)
			.Value_Lambda([this, Channel] { return CurrentColor.Component(Channel); })
			.OnValueChanged_Lambda([this, Channel](float Value) {
				// Working on a copy keeps the other channels as they are now.
				FLinearColor Color = CurrentColor;
				Color.Component(Channel) = Value;
				SetNewColor(Color);
			})];
}

void SColorPicker::SetNewColor(const FLinearColor& Color)
{
	CurrentColor = Color;
	// With OnlyRefreshOnOk set, an edit changes the picker's own display and the delegate is not
	// run.
	if (!OnlyRefreshOnOk.Get()) OnColorCommitted.ExecuteIfBound(Color);
}
