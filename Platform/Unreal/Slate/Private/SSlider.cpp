/*
 * Turns a horizontal mouse position into a value between MinValue and MaxValue, and paints a bar
 * with a thumb at that value. A left press starts a drag and asks for mouse capture, moves commit
 * values while it lasts, and both release and lost capture finish through EndCapture. Painting
 * uses the clamped fraction stored by UpdateAttributes, while input compares with the live
 * attribute.
 */
#include "Widgets/Input/SSlider.h"

#include "Styling/AppStyle.h"

const FSliderStyle& SSlider::GetDefaultStyle()
{
	return FAppStyle::Get().GetWidgetStyle<FSliderStyle>(TEXT("Slider"));
}

void SSlider::Construct(const FArguments& InArgs)
{
	Style = InArgs._Style ? InArgs._Style : &GetDefaultStyle();
	ValueAttribute = InArgs._Value;
	MinValue = InArgs._MinValue;
	MaxValue = InArgs._MaxValue;
	StepSize = InArgs._StepSize;
	IndentHandle = InArgs._IndentHandle;
	Locked = InArgs._Locked;
	bMouseUsesStep = InArgs._MouseUsesStep;
	bIsFocusable = InArgs._IsFocusable;
	OnValueChanged = InArgs._OnValueChanged;
	OnMouseCaptureBegin = InArgs._OnMouseCaptureBegin;
	OnMouseCaptureEnd = InArgs._OnMouseCaptureEnd;
}

float SSlider::GetNormalizedValue() const
{
	// An empty range would divide by zero, so it counts as full. The result may leave 0 to 1, as
	// 15 in a range of 0 to 10 gives 1.5; UpdateAttributes clamps it.
	return MaxValue == MinValue ? 1.0f : (ValueAttribute.Get() - MinValue) / (MaxValue - MinValue);
}

void SSlider::UpdateAttributes()
{
	FrameNormalizedValue = FMath::Clamp(GetNormalizedValue(), 0.0f, 1.0f);
	bFrameIndentHandle = IndentHandle.Get();
}

float SSlider::HandleIndent() const
{
	// Taken from the normal thumb in every state, so hovering doesn't shift the track.
	return bFrameIndentHandle ? float(Style->NormalThumbImage.ImageSize.X) : 0.0f;
}

float SSlider::PositionOfFraction(float Fraction, const FGeometry& MyGeometry) const
{
	const float Indent = HandleIndent();
	// The inverse of FractionUnder: at width 200 and indent 20, fraction 0.25 lies at 10 + 45 =
	// 55.
	return Indent / 2.0f + Fraction * (float(MyGeometry.GetLocalSize().X) - Indent);
}

float SSlider::FractionUnder(const FGeometry& MyGeometry, const FVector2D& ScreenPosition) const
{
	const float Indent = HandleIndent();
	// At least 1, so a slider no wider than its indent neither divides by zero nor reverses
	// direction.
	const float Track = FMath::Max(1.0f, float(MyGeometry.GetLocalSize().X) - Indent);
	return FMath::Clamp((float(MyGeometry.AbsoluteToLocal(ScreenPosition).X) - Indent / 2.0f) / Track, 0.0f, 1.0f);
}

void SSlider::CommitValue(float NewValue)
{
	// Setting a bound attribute would replace its binding, so in that case only the callback
	// carries the new value.
	if (!ValueAttribute.IsBound()) ValueAttribute.Set(NewValue);
	OnValueChanged.ExecuteIfBound(NewValue);
}

FReply SSlider::OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
	if (MouseEvent.GetEffectingButton() != EKeys::LeftMouseButton || Locked.Get())
	{
		return FReply::Unhandled();
	}
	bDragging = true;
	OnMouseCaptureBegin.ExecuteIfBound();
	// The press jumps to the exact value under the pointer; only moves snap to the step.
	CommitValue(FMath::Lerp(MinValue, MaxValue, FractionUnder(MyGeometry, MouseEvent.GetScreenSpacePosition())));
	return FReply::Handled().CaptureMouse(AsShared());
}

FReply SSlider::OnMouseMove(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
	if (!bDragging || !HasMouseCapture()) return FReply::Unhandled();
	float NewValue = FMath::Lerp(MinValue, MaxValue, FractionUnder(MyGeometry, MouseEvent.GetScreenSpacePosition()));
	// Snapping counts from zero, not from MinValue: with a step of 0.25, 0.6 becomes 0.5.
	if (bMouseUsesStep) NewValue = float(FMath::GridSnap(NewValue, StepSize.Get()));
	// Listeners aren't called again while the pointer stays within one step.
	if (NewValue != ValueAttribute.Get()) CommitValue(NewValue);
	return FReply::Handled();
}

FReply SSlider::OnMouseButtonUp(const FGeometry&, const FPointerEvent& MouseEvent)
{
	if (MouseEvent.GetEffectingButton() != EKeys::LeftMouseButton || !bDragging)
	{
		return FReply::Unhandled();
	}
	EndCapture();
	return FReply::Handled().ReleaseMouseCapture();
}

void SSlider::OnMouseCaptureLost(const FCaptureLostEvent&)
{
	EndCapture();
}

void SSlider::EndCapture()
{
	// Release and lost capture can both arrive for one drag; the flag lets the end callback run
	// once.
	if (!bDragging) return;
	bDragging = false;
	OnMouseCaptureEnd.ExecuteIfBound();
}

FVector2D SSlider::ComputeDesiredSize(float) const
{
	return FVector2D(16.0, FMath::Max(double(Style->BarThickness), double(Style->NormalThumbImage.ImageSize.Y)));
}

int32 SSlider::OnPaint(const FPaintArgs&, const FGeometry& AllottedGeometry, const FSlateRect&, FSlateWindowElementList& OutDrawElements, int32 LayerId,
	const FWidgetStyle& InWidgetStyle, bool bParentEnabled) const
{
	const bool bEnabled = ShouldBeEnabled(bParentEnabled);
	const ESlateDrawEffect Effect = DrawEffectFor(bEnabled);
	const FVector2D& Size = AllottedGeometry.GetLocalSize();
	// The thumb keeps its hovered look during a drag even when the pointer leaves the slider.
	const FSlateBrush* Thumb = !bEnabled ? &Style->DisabledThumbImage : IsHovered() || bDragging ? &Style->HoveredThumbImage : &Style->NormalThumbImage;
	const FVector2D ThumbSize(Thumb->ImageSize.X, Thumb->ImageSize.Y);
	const float Indent = HandleIndent();

	// The bar runs between the thumb's centres at either end, so the thumb stays within the slider.
	const FSlateBrush* Bar = !bEnabled ? &Style->DisabledBarImage : IsHovered() ? &Style->HoveredBarImage : &Style->NormalBarImage;
	const double Thickness = Style->BarThickness;
	FSlateDrawElement::MakeBox(OutDrawElements, LayerId, AllottedGeometry.ToPaintGeometry(FVector2D(ThumbSize.X / 2.0, (Size.Y - Thickness) / 2.0), FVector2D(FMath::Max(0.0, Size.X - ThumbSize.X), Thickness)),
		Bar, Effect, Bar->GetTint(InWidgetStyle));

	// This is the thumb's left edge. Without indent, a 20 wide thumb on a 200 wide slider runs
	// from 0 to 180, so its centre follows the bar from 10 to 190.
	const double ThumbX = Indent / 2.0 + FrameNormalizedValue * (Size.X - Indent - ThumbSize.X);
	FSlateDrawElement::MakeBox(OutDrawElements, LayerId + 1, AllottedGeometry.ToPaintGeometry(FVector2D(ThumbX, (Size.Y - ThumbSize.Y) / 2.0), ThumbSize), Thumb,
		Effect, Thumb->GetTint(InWidgetStyle));
	return LayerId + 1;
}
