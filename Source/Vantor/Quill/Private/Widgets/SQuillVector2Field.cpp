/*
 * Edits a 2D vector through two captioned spin boxes in one kit row. Each box shows its component
 * of Value and reports a whole vector through OnValueChanged; the owner stores it for the boxes to
 * show.
 */
#include "Widgets/SQuillVector2Field.h"

#include "Widgets/QuillVectorComponent.h"
#include "Widgets/Text/STextBlock.h"

void Quill::Vector2Field::Construct(const FArguments& InArgs)
{
	OnValueChanged = InArgs._OnValueChanged;
	Value = InArgs._Value;
	MinValue = VectorComponent::ReadOnce(InArgs._MinValue);
	MaxValue = VectorComponent::ReadOnce(InArgs._MaxValue);
	MaxSliderValue = VectorComponent::ReadOnce(InArgs._MaxSliderValue);
	MinSliderValue = VectorComponent::ReadOnce(InArgs._MinSliderValue);
	Delta = InArgs._Delta;
	ToolTip = InArgs._ToolTip;
	IsEnabledAttribute = InArgs._IsEnabled;

	// MakeComponent runs while these arguments are being built and copies the limits and Delta, so
	// those members must be assigned before this call.
	Row::Construct(Row::FArguments()
		.Label(InArgs._Label)
		.ToolTip_Lambda([this]() { return ToolTip.Get(FString()); })
		+ MoveTemp(Row::FillSlot()[MakeComponent(0, TEXT("X"))])
		+ MoveTemp(Row::FillSlot()[MakeComponent(1, TEXT("Y"))]));
}

TSharedRef<SWidget> Quill::Vector2Field::MakeComponent(int32 Axis, const TCHAR* Caption)
{
	VectorComponent::FSetup Setup;
	Setup.MinValue = MinValue;
	Setup.MaxValue = MaxValue;
	Setup.MinSliderValue = MinSliderValue;
	Setup.MaxSliderValue = MaxSliderValue;
	Setup.Delta = Delta.Get(0.0f);
	const TSharedRef<SSpinBox<float>> SpinBox = VectorComponent::MakeSpinBox(
		Setup, [this, Axis]() { return float(Axis == 0 ? Value.Get().X : Value.Get().Y); }, [this]() { return IsEnabledAttribute.Get(); },
		[this, Axis](float NewValue) {
			// Starts from the owner's current vector so the other axis keeps its full double
			// precision: with (1, 2), entering 5 for Y sends (1, 5).
			FVector2D Changed = Value.Get();
			(Axis == 0 ? Changed.X : Changed.Y) = double(NewValue);
			OnValueChanged.ExecuteIfBound(Changed);
		});
	return SNew(SHorizontalBox)
		+ SHorizontalBox::Slot()
		.AutoWidth()
		.MaxWidth(10.0f)
		.HAlign(HAlign_Center)
		.VAlign(VAlign_Center)
		[
			SNew(STextBlock)
			.Text(FText::FromString(Caption))
			.Clipping(EWidgetClipping::ClipToBoundsAlways)
			.MinDesiredWidth(10.0f)
		]
		+ SHorizontalBox::Slot()
		.FillWidth(1.0f)
		[
			SpinBox
		];
}
