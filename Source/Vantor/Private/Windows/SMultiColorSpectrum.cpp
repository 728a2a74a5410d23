/*
 * Draws a colour spectrum with a selector and turns mouse drags on it into HSV colours, held in an
 * FLinearColor as hue 0 to 360 in R, saturation in G and value in B. A left press captures the
 * mouse, and moves count only while it is captured. The widget never stores a picked colour: it
 * reports it through OnColorChanged, and the selector moves only when the HsvColor attribute
 * returns the new one.
 */
#include "Windows/SMultiColorSpectrum.h"

#include "Rendering/DrawElements.h"
#include "Styling/AppStyle.h"

SMultiColorSpectrum::~SMultiColorSpectrum() = default;

void SMultiColorSpectrum::Construct(const FArguments& InArgs)
{
	SpectrumBrush = FAppStyle::GetBrush(TEXT("ColorSpectrum.Spectrum"));
	SelectorBrush = FAppStyle::GetBrush(TEXT("ColorSpectrum.Selector"));
	HsvColor = InArgs._HsvColor;
	OnDragStarted = InArgs._OnDragStarted;
	OnDragEnded = InArgs._OnDragEnded;
	OnColorChanged = InArgs._OnColorChanged;
}

FReply SMultiColorSpectrum::OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
	if (MouseEvent.GetEffectingButton() != EKeys::LeftMouseButton) return FReply::Unhandled();
	// The pressed position is reported before OnDragStarted, so a listener gets one colour change
	// ahead of the drag's start.
	ApplyMousePosition(MyGeometry, MouseEvent);
	OnDragStarted.ExecuteIfBound();
	return FReply::Handled().CaptureMouse(SharedThis(this));
}

FReply SMultiColorSpectrum::OnMouseButtonUp(const FGeometry& /*MyGeometry*/, const FPointerEvent& MouseEvent)
{
	if (MouseEvent.GetEffectingButton() != EKeys::LeftMouseButton || !HasMouseCapture()) return FReply::Unhandled();
	OnDragEnded.ExecuteIfBound();
	return FReply::Handled().ReleaseMouseCapture();
}

FReply SMultiColorSpectrum::OnMouseMove(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
	if (!HasMouseCapture()) return FReply::Unhandled();
	ApplyMousePosition(MyGeometry, MouseEvent);
	return FReply::Handled();
}

FReply SMultiColorSpectrum::OnMouseButtonDoubleClick(const FGeometry& /*MyGeometry*/, const FPointerEvent& /*MouseEvent*/)
{
	// Kept from the widgets behind.
	return FReply::Handled();
}

// Inverse of ApplyMousePosition, as a fraction of the widget's size. Full saturation belongs to
// the lower half: value 0.5 gives Y 0.75. Otherwise saturation alone sets Y, 0.5 giving 0.25, and
// a value below 1 does not show.
FVector2D SMultiColorSpectrum::SelectorPosition() const
{
	const FLinearColor Color = HsvColor.Get();
	// Black would otherwise land on the top edge, where saturation 0 lies.
	if (Color.R == 0.0f && Color.G == 0.0f && Color.B == 0.0f) return FVector2D(0.0, 1.0);
	const float X = Color.R * (1.0f / 360.0f);
	const float Y = Color.G == 1.0f ? 1.0f - 0.5f * Color.B : 0.5f * Color.G;
	return FVector2D(X, Y);
}

FVector2D SMultiColorSpectrum::ComputeDesiredSize(float /*LayoutScaleMultiplier*/) const
{
	return FVector2D(SpectrumBrush->GetImageSize().X, SpectrumBrush->GetImageSize().Y);
}

int32 SMultiColorSpectrum::OnPaint(const FPaintArgs& /*Args*/, const FGeometry& AllottedGeometry, const FSlateRect& /*MyCullingRect*/,
	FSlateWindowElementList& OutDrawElements, int32 LayerId, const FWidgetStyle& InWidgetStyle, bool bParentEnabled) const
{
	const ESlateDrawEffect DrawEffects = ShouldBeEnabled(bParentEnabled) ? ESlateDrawEffect::None : ESlateDrawEffect::DisabledEffect;
	FSlateDrawElement::MakeBox(OutDrawElements, LayerId, AllottedGeometry.ToPaintGeometry(), SpectrumBrush, DrawEffects,
		InWidgetStyle.GetColorAndOpacityTint() * SpectrumBrush->GetTint(InWidgetStyle));

	const FVector2D SelectorSize(SelectorBrush->GetImageSize().X, SelectorBrush->GetImageSize().Y);
	// Centres the selector on its point: at X 0.25 of a 200 wide area, a 16 wide selector starts
	// at 50 - 8 = 42.
	const FVector2D Offset = SelectorPosition() * AllottedGeometry.GetLocalSize() - SelectorSize * 0.5;
	FSlateDrawElement::MakeBox(OutDrawElements, LayerId + 1, AllottedGeometry.ToPaintGeometry(SelectorSize, FSlateLayoutTransform(Offset)), SelectorBrush,
		DrawEffects, InWidgetStyle.GetColorAndOpacityTint() * SelectorBrush->GetTint(InWidgetStyle));
	return LayerId + 1;
}

void SMultiColorSpectrum::ApplyMousePosition(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
	const FVector2D Size = MyGeometry.GetLocalSize();
	// Without an area there is no position to pick from: a division would make a NaN colour.
	if (!(Size.X > 0.0) || !(Size.Y > 0.0)) return;
	const FVector2D Local = MyGeometry.AbsoluteToLocal(MouseEvent.GetScreenSpacePosition()) / Size;
	// A captured drag can leave the widget; the colour then stays at the nearest edge.
	const float X = FMath::Clamp(float(Local.X), 0.0f, 1.0f);
	const float Y = FMath::Clamp(float(Local.Y), 0.0f, 1.0f);
	// Starting from the current colour keeps its alpha.
	FLinearColor Color = HsvColor.Get();
	Color.R = 360.0f * X;
	// The upper half raises saturation at full value, the lower half lowers value at full
	// saturation. Y 0.25 gives 0.5 and 1, Y 0.75 gives 1 and 0.5; both formulas meet at 1 and 1 in
	// the middle.
	if (Y > 0.5f)
	{
		Color.G = 1.0f;
		Color.B = 2.0f * (1.0f - Y);
	}
	else
	{
		Color.G = 2.0f * Y;
		Color.B = 1.0f;
	}
	OnColorChanged.ExecuteIfBound(Color);
}
