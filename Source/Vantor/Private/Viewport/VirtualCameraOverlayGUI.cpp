/*
 * Builds the controls of the composition overlay menu and the two grids that hold them. Spin boxes
 * and swatches point straight at an overlay's fields: they read the field whenever they draw,
 * store a change in it first and then call the overlay's handler. The overlays must therefore
 * outlive the widgets made for them. Choosing a kind replaces the current overlay and notifies the
 * set's listeners, while a frame's check box switches that frame and notifies the frame's own
 * listeners.
 */
#include "Viewport/VirtualCameraOverlayGUI.h"

#include "Options/VantorOptionTables.h"
#include "Styling/AppStyle.h"
#include "Viewport/SVantorOverlayOptions.h"
#include "Widgets/Colors/SColorBlock.h"
#include "Widgets/Colors/SColorPicker.h"
#include "Widgets/Images/SImage.h"
#include "Widgets/Input/SButton.h"
#include "Widgets/Input/SCheckBox.h"
#include "Widgets/Input/SComboButton.h"
#include "Widgets/Input/SSpinBox.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/Layout/SGridPanel.h"
#include "Widgets/Layout/SUniformGridPanel.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/Text/STextBlock.h"

#define LOCTEXT_NAMESPACE "VirtualCameraOverlayGUI"

namespace
{
	// Falls back to the plain button style when the named one is not registered. The result must
	// stay a reference into the style set, because the widgets keep its address.
	const FButtonStyle& AppButtonStyle(const TCHAR* Name)
	{
		const ISlateStyle& Style = FAppStyle::Get();
		return Style.HasWidgetStyle<FButtonStyle>(Name) ? Style.GetWidgetStyle<FButtonStyle>(Name) : Style.GetWidgetStyle<FButtonStyle>(TEXT("Button"));
	}
}

FString FPercentTypeInterface::ToString(const int32& Value) const
{
	return TDefaultNumericTypeInterface<int32>::ToString(Value) + TEXT("%");
}

TOptional<int32> FPercentTypeInterface::FromString(const FString& InString, const int32& ExistingValue)
{
	// The sign is taken out before parsing, so "95%" reaches the default parser as "95".
	return TDefaultNumericTypeInterface<int32>::FromString(InString.Replace(TEXT("%"), TEXT("")), ExistingValue);
}

bool FPercentTypeInterface::IsCharacterValid(TCHAR InChar) const
{
	// The field's own text holds the sign, so the character filter has to admit it for that text
	// to be typed again.
	return InChar == TEXT('%') || TDefaultNumericTypeInterface<int32>::IsCharacterValid(InChar);
}

// Value is read through the pointer each time, so a change made elsewhere shows without
// rebuilding. A commit stores the number but does not call OnChanged. With a null TypeInterface
// the spin box uses its default number format.
template <typename NumericType>
TSharedRef<SWidget> MakeSpinBox(NumericType* Value, NumericType MinValue, NumericType MaxValue, FOnFloatValueChanged OnChanged,
	TSharedPtr<INumericTypeInterface<NumericType>> TypeInterface)
{
	return SNew(SSpinBox<NumericType>)
		.Value_Lambda([Value] { return *Value; })
		.MinValue(MinValue)
		.MaxValue(MaxValue)
		.OnValueChanged_Lambda([Value, OnChanged](NumericType NewValue) {
			*Value = NewValue;
			// The field is already stored here, so a handler that reads it sees the new value.
			// Whole numbers up to 2^24 survive the conversion to float exactly.
			OnChanged.ExecuteIfBound(float(NewValue));
		})
		.OnValueCommitted_Lambda([Value](NumericType NewValue, ETextCommit::Type) { *Value = NewValue; })
		.TypeInterface(TypeInterface);
}

// The template's body is only in this file, so each number type used elsewhere needs its own
// instantiation here, or the link fails.
template TSharedRef<SWidget> MakeSpinBox<float>(float*, float, float, FOnFloatValueChanged, TSharedPtr<INumericTypeInterface<float>>);
template TSharedRef<SWidget> MakeSpinBox<int32>(int32*, int32, int32, FOnFloatValueChanged, TSharedPtr<INumericTypeInterface<int32>>);

// The block shows the colour without its alpha, while the picker does edit alpha. The picker is
// made anew each time the menu opens and starts from the current *Color.
TSharedRef<SWidget> MakeColorSwatch(FLinearColor* Color, FOnLinearColorValueChanged OnChanged)
{
	return SNew(SComboButton)
		.ButtonStyle(&AppButtonStyle(TEXT("Sequencer.AnimationOutliner.ColorStrip")))
		.ContentPadding(FMargin(0.0f))
		.HasDownArrow(false)
		.CollapseMenuOnParentFocus(true)
		.ButtonContent()
		[SNew(SColorBlock)
			.Color_Lambda([Color] { return *Color; })
			.Size(FVector2D(10.0, 10.0))
			.AlphaDisplayMode(EColorBlockAlphaDisplayMode::Ignore)
			.ShowBackgroundForAlpha(true)]
		.OnGetMenuContent_Lambda([Color, OnChanged] {
			// No cancel handler: closing the menu keeps the colour last committed.
			return TSharedRef<SWidget>(SNew(SColorPicker)
				.DisplayInlineVersion(true)
				.UseAlpha(true)
				.TargetColorAttribute_Lambda([Color] { return *Color; })
				.OnColorCommitted_Lambda([Color, OnChanged](FLinearColor NewColor) {
					*Color = NewColor;
					OnChanged.ExecuteIfBound(NewColor);
				}));
		});
}

// The lower limit of 0.1 keeps both sides of the ratio above zero, so width over height stays
// between about 0.003 (0.1:35) and 350 (35:0.1). The handlers are bound to a raw this, which does
// not keep the overlay alive.
TSharedPtr<SWidget> FLetterboxMaskOverlay::MakeOptionsWidget()
{
	return SNew(SVerticalBox)
		+ SVerticalBox::Slot().AutoHeight()
		[SNew(SHorizontalBox)
			+ SHorizontalBox::Slot().FillWidth(1.0f)
			[MakeSpinBox<float>(&AspectWidth, 0.1f, 35.0f, FOnFloatValueChanged::CreateRaw(this, &FCompositionOverlay::OnValue1Changed), nullptr)]
			+ SHorizontalBox::Slot().AutoWidth().Padding(FMargin(2.0f, 0.0f))[SNew(STextBlock).Text(FText::FromString(TEXT(":")))]
			+ SHorizontalBox::Slot().FillWidth(1.0f)
			[MakeSpinBox<float>(&AspectHeight, 0.1f, 35.0f, FOnFloatValueChanged::CreateRaw(this, &FCompositionOverlay::OnValue2Changed), nullptr)]]
		+ SVerticalBox::Slot().AutoHeight().Padding(FMargin(0.0f, 1.0f, 0.0f, 0.0f))
		[MakeColorSwatch(&BarColor, FOnLinearColorValueChanged::CreateRaw(this, &FCompositionOverlay::OnTintChanged))];
}

// The percentage stays whole in its field and reaches the handler as a float, 95 as 95.0.
TSharedPtr<SWidget> FSafeFrameOverlay::MakeOptionsWidget()
{
	return SNew(SVerticalBox)
		+ SVerticalBox::Slot().AutoHeight()
		[MakeSpinBox<int32>(&Percentage, 1, 99, FOnFloatValueChanged::CreateRaw(this, &FCompositionOverlay::OnValue1Changed), MakeShared<FPercentTypeInterface>())]
		+ SVerticalBox::Slot().AutoHeight().Padding(FMargin(0.0f, 1.0f, 0.0f, 0.0f))
		[MakeColorSwatch(&Tint, FOnLinearColorValueChanged::CreateRaw(this, &FCompositionOverlay::OnTintChanged))];
}

TSharedRef<SWidget> SVantorOverlayOptions::MakeKindGrid()
{
	const TSharedRef<SUniformGridPanel> Grid = SNew(SUniformGridPanel).SlotPadding(FMargin(10.0f));
	// The column count is the logarithm to base 2 of one less than the number of kinds, rounded
	// down: 4 kinds give 1 column, 5 give 2 and 10 give 3.
	const int32 KindCount = OverlayKindOptions.Num();
	// Two kinds or fewer would take the logarithm of 0 or 1: they still get one column.
	const int32 Columns = FMath::Max(1, KindCount > 2 ? FMath::TruncToInt(FMath::Log2(float(KindCount - 1))) : 1);
	int32 Column = 0;
	int32 Row = 0;
	for (int32 KindKey = 0; KindKey < KindCount; ++KindKey)
	{
		// Overlays needs an entry for every index of the option table; a missing key stops the
		// program here.
		const TSharedPtr<FCompositionOverlay>& Overlay = Overlays.FindChecked(KindKey);
		Grid->AddSlot(Column, Row)
		[SNew(SButton)
			.ButtonStyle(&AppButtonStyle(TEXT("HoverHintOnly")))
			.OnClicked(this, &SVantorOverlayOptions::OnKindClicked, KindKey)
			[SNew(SVerticalBox)
				+ SVerticalBox::Slot().AutoHeight().HAlign(HAlign_Center).Padding(FMargin(0.0f, 4.0f))
				[SNew(SBox).WidthOverride(36.0f).HeightOverride(24.0f)[SNew(SImage).Image(Overlay->GetIcon())]]
				+ SVerticalBox::Slot().AutoHeight().HAlign(HAlign_Center).Padding(FMargin(0.0f, 0.0f, 0.0f, 4.0f))
				[SNew(STextBlock).Text(Overlay->GetDisplayName()).ColorAndOpacity(FAppStyle::Get().GetSlateColor(TEXT("DefaultForeground")))]]];
		// Fills each row from left to right. With 3 columns, kind 4 lands in column 1 of row 1.
		if (Column + 1 < Columns)
		{
			++Column;
		}
		else
		{
			Column = 0;
			++Row;
		}
	}
	return Grid;
}

FReply SVantorOverlayOptions::OnKindClicked(int32 KindKey)
{
	// Set before the broadcast, so listeners already find the new overlay.
	CurrentOverlay = Overlays.FindChecked(KindKey);
	OnOverlaysChanged.Broadcast();
	return FReply::Handled();
}

TSharedRef<SWidget> SVantorOverlayOptions::MakeFramesGrid()
{
	const TSharedRef<SGridPanel> Grid = SNew(SGridPanel);
	int32 Row = 0;
	for (TPair<int32, TUniquePtr<FCompositionOverlay>>& Frame : Frames)
	{
		// The lambdas below keep this raw pointer. It stays good if the map moves its entries, but
		// not if the frame is removed while the grid exists.
		FCompositionOverlay* Overlay = Frame.Value.Get();
		const TSharedPtr<SWidget> Options = Overlay->MakeOptionsWidget();
		// Skipped before Row advances, so a frame without options leaves no empty row.
		if (!Options) continue;
		// Only the options grey out with the frame; the check box stays usable to switch it on
		// again.
		Options->SetEnabled(TAttribute<bool>::CreateLambda([Overlay] { return Overlay->Enabled; }));
		Grid->AddSlot(0, Row).VAlign(VAlign_Center).Padding(FMargin(10.0f, 5.0f))
		[SNew(SCheckBox)
			.IsChecked_Lambda([Overlay] { return Overlay->Enabled ? ECheckBoxState::Checked : ECheckBoxState::Unchecked; })
			.OnCheckStateChanged_Lambda([Overlay](ECheckBoxState State) {
				Overlay->Enabled = State == ECheckBoxState::Checked;
				Overlay->OnOverlayChanged.Broadcast();
			})
			[SNew(STextBlock).Text(Overlay->GetDisplayName())]];
		Grid->AddSlot(1, Row).VAlign(VAlign_Center).HAlign(HAlign_Right).Padding(FMargin(10.0f, 5.0f))
		[SNew(SBox).WidthOverride(100.0f)[Options.ToSharedRef()]];
		++Row;
	}
	return Grid;
}

#undef LOCTEXT_NAMESPACE
