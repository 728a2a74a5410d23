/*
 * Edits a 3D vector through three spin boxes in one kit row, with captions the owner can replace.
 * Construct copies the settings first, then MakeComponent builds one captioned box per axis from
 * them. An edit goes out as a complete vector through OnValueChanged and shows up once Value
 * yields it.
 */
#include "Widgets/SQuillVector3Field.h"

#include "Widgets/QuillVectorComponent.h"
#include "Widgets/Text/STextBlock.h"

namespace
{
	// A caption read once; an empty one is the axis letter.
	FString QuillAxisCaption(const TAttribute<FString>& Caption, const TCHAR* Letter)
	{
		const FString Text = Caption.Get(FString());
		return Text.IsEmpty() ? FString(Letter) : Text;
	}
}

void Quill::Vector3Field::Construct(const FArguments& InArgs)
{
	OnValueChanged = InArgs._OnValueChanged;
	Value = InArgs._Value;
	MinValue = VectorComponent::ReadOnce(InArgs._MinValue);
	MaxValue = VectorComponent::ReadOnce(InArgs._MaxValue);
	MaxSliderValue = VectorComponent::ReadOnce(InArgs._MaxSliderValue);
	MinSliderValue = VectorComponent::ReadOnce(InArgs._MinSliderValue);
	Delta = InArgs._Delta;
	MinFractionalDigits = InArgs._MinFractionalDigits;
	MaxFractionalDigits = InArgs._MaxFractionalDigits;
	ToolTip = InArgs._ToolTip;
	// Captions are settled here, before MakeComponent needs them, so a bound label getter is not
	// asked again later.
	XLabel = QuillAxisCaption(InArgs._XLabel, TEXT("X"));
	YLabel = QuillAxisCaption(InArgs._YLabel, TEXT("Y"));
	ZLabel = QuillAxisCaption(InArgs._ZLabel, TEXT("Z"));
	IsEnabledAttribute = InArgs._IsEnabled;

	Row::Construct(Row::FArguments()
		.Label(InArgs._Label)
		.ToolTip_Lambda([this]() { return ToolTip.Get(FString()); })
		+ MoveTemp(Row::FillSlot()[MakeComponent(0, XLabel.Get())])
		+ MoveTemp(Row::FillSlot()[MakeComponent(1, YLabel.Get())])
		+ MoveTemp(Row::FillSlot()[MakeComponent(2, ZLabel.Get())]));
}

// Axis indexes straight into the vector and must be 0, 1 or 2.
TSharedRef<SWidget> Quill::Vector3Field::MakeComponent(int32 Axis, const FString& Caption)
{
	VectorComponent::FSetup Setup;
	Setup.MinValue = MinValue;
	Setup.MaxValue = MaxValue;
	Setup.MinSliderValue = MinSliderValue;
	Setup.MaxSliderValue = MaxSliderValue;
	// Step and digit counts are evaluated now and fixed for the box's lifetime; an unset Delta
	// counts as 0.
	Setup.Delta = Delta.Get(0.0f);
	Setup.MinFractionalDigits = MinFractionalDigits.Get();
	Setup.MaxFractionalDigits = MaxFractionalDigits.Get();
	const TSharedRef<SSpinBox<float>> SpinBox = VectorComponent::MakeSpinBox(
		Setup, [this, Axis]() { return float(Value.Get()[Axis]); }, [this]() { return IsEnabledAttribute.Get(); },
		[this, Axis](float NewValue) {
			// Reads the vector afresh at each edit, so the two other axes go back exactly as the
			// owner has them: (1, 2, 3) with 7 entered on axis 2 sends (1, 2, 7).
			FVector Changed = Value.Get();
			Changed[Axis] = double(NewValue);
			OnValueChanged.ExecuteIfBound(Changed);
		});
	// The caption column has no width cap, so a longer caption takes its room from the spin box,
	// which fills what remains.
	return SNew(SHorizontalBox)
		+ SHorizontalBox::Slot()
		.AutoWidth()
		.HAlign(HAlign_Center)
		.VAlign(VAlign_Center)
		.Padding(4.0f)
		[
			SNew(STextBlock)
			.Text(FText::FromString(Caption))
			.Clipping(EWidgetClipping::ClipToBoundsAlways)
		]
		+ SHorizontalBox::Slot()
		.FillWidth(1.0f)
		[
			SpinBox
		];
}
