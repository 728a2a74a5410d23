// The hue, saturation and value spectrum in a headless window: where it draws its marker, and
// the colours a user's presses and drags report, read from the recorded draw elements.
#include "Widgets/QuillWidgetTest.h"

#include "Rendering/DrawElements.h"
#include "Styling/AppStyle.h"
#include "UserInput.h"
#include "Windows/SMultiColorSpectrum.h"

namespace
{
	// At this size one unit of X is one degree of hue, and the upper and lower halves of the
	// height are 80 units each, so the expected colours can be read straight off the coordinates.
	const FVector2D SpectrumSize(360.0, 160.0);

	// Colours reported by the widget are only recorded and never written back to Shown. The
	// displayed colour therefore stays what the test set, even through a drag that reports several
	// times.
	class MultiColorSpectrum : public QuillTest::QuillWidgetTest
	{
	protected:
		TSharedRef<SMultiColorSpectrum> OpenSpectrum()
		{
			// The lambdas capture the fixture, so the widget must not call them once the fixture
			// is gone. HsvColor is a bound getter: a test changes Shown, runs frames and then sees
			// the new colour painted.
			const TSharedRef<SMultiColorSpectrum> Spectrum = SNew(SMultiColorSpectrum)
				.HsvColor_Lambda([this]() { return Shown; })
				.OnDragStarted_Lambda([this]() { ++DragsStarted; })
				.OnDragEnded_Lambda([this]() { ++DragsEnded; })
				.OnColorChanged_Lambda([this](FLinearColor Color) { Reported.Add(Color); });
			Open(Spectrum, SpectrumSize);
			return Spectrum;
		}

		// The marker's centre in the widget, from the last frame's second box.
		FVector2D MarkerCentre(const SMultiColorSpectrum& Spectrum)
		{
			const TArray<const FSlateDrawElement*> Boxes = SlateTest::LastPaintedElements(Spectrum);
			// Any count other than spectrum plus marker gives a point outside the widget, which
			// equals none of the expected centres, so the comparison fails instead of indexing
			// past the array.
			if (Boxes.Num() != 2) return FVector2D(-1.0, -1.0);
			const FPaintGeometry& Marker = Boxes[1]->GetPaintGeometry();
			// Paint geometry is in absolute coordinates, so the widget's own absolute position is
			// taken off to get a local point.
			return Marker.DrawPosition + Marker.DrawSize * 0.5 - Spectrum.GetCachedGeometry().GetAbsolutePosition();
		}

		static SlateTest::FPointerAct At(double X, double Y, FKey Button = EKeys::LeftMouseButton)
		{
			SlateTest::FPointerAct Act;
			Act.Button = Button;
			Act.LocalPoint = FVector2D(X, Y);
			return Act;
		}

		FLinearColor Shown = FLinearColor(0.0f, 0.0f, 0.0f, 0.0f);
		TArray<FLinearColor> Reported;
		int32 DragsStarted = 0;
		int32 DragsEnded = 0;
	};

	struct FMarkerCase
	{
		FLinearColor Hsv;
		FVector2D Centre;
	};
}

TEST_F(MultiColorSpectrum, DrawsTheSpectrumOverItsAreaAndTheMarkerCentredOnTheColour)
{
	const TSharedRef<SMultiColorSpectrum> Spectrum = OpenSpectrum();
	const TArray<const FSlateDrawElement*> Boxes = SlateTest::LastPaintedElements(*Spectrum);
	ASSERT_EQ(Boxes.Num(), 2);
	EXPECT_EQ(Boxes[0]->GetBrush().GetResourceName(), FAppStyle::GetBrush(TEXT("ColorSpectrum.Spectrum"))->GetResourceName());
	EXPECT_EQ(Boxes[0]->GetPaintGeometry().DrawSize, SpectrumSize);
	EXPECT_EQ(Boxes[1]->GetBrush().GetResourceName(), FAppStyle::GetBrush(TEXT("ColorSpectrum.Selector"))->GetResourceName());
	// The marker must be painted one layer above the spectrum, or the picture could cover it.
	EXPECT_EQ(Boxes[1]->GetLayer(), Boxes[0]->GetLayer() + 1);

	// The upper half runs saturation from 0 to 1 and the lower half runs value from 1 to 0.
	// Saturation 0.5 at full value lies at 0.5 * 80 = 40; value 0.5 at full saturation lies at 160
	// - 0.5 * 80 = 120. Grey of value 0.5 has saturation 0 and goes to the top, its value having
	// no place there, while black goes to the bottom whatever its alpha.
	const FMarkerCase Cases[] = {
		{FLinearColor(120.0f, 1.0f, 0.5f, 1.0f), FVector2D(120.0, 120.0)},
		{FLinearColor(0.0f, 0.0f, 0.0f, 0.0f), FVector2D(0.0, 160.0)},
		{FLinearColor(0.0f, 0.0f, 0.0f, 0.7f), FVector2D(0.0, 160.0)},
		{FLinearColor(0.0f, 0.0f, 0.5f, 1.0f), FVector2D(0.0, 0.0)},
		{FLinearColor(360.0f, 0.5f, 1.0f, 1.0f), FVector2D(360.0, 40.0)},
	};
	for (const FMarkerCase& Case : Cases)
	{
		Shown = Case.Hsv;
		// The marker is read from recorded elements, so a frame has to be painted with the new
		// colour first.
		Slate.RunFrames();
		const FVector2D Centre = MarkerCentre(*Spectrum);
		EXPECT_NEAR(Centre.X, Case.Centre.X, 1e-3) << Case.Hsv.R << " " << Case.Hsv.G << " " << Case.Hsv.B;
		EXPECT_NEAR(Centre.Y, Case.Centre.Y, 1e-3) << Case.Hsv.R << " " << Case.Hsv.G << " " << Case.Hsv.B;
	}
	// The desired size comes from the picture and does not follow the 360 units of width the
	// window gave the widget.
	EXPECT_EQ(Spectrum->GetDesiredSize(), FVector2D(256.0, 160.0)) << "the spectrum picture's size";
}

TEST_F(MultiColorSpectrum, PressesAndDragsReportTheColourUnderThePointerClampedToTheEdges)
{
	const TSharedRef<SMultiColorSpectrum> Spectrum = OpenSpectrum();
	// The alpha of 0.4 is neither 0 nor 1, so a report that made up its own alpha would be
	// noticed.
	Shown = FLinearColor(10.0f, 0.2f, 0.3f, 0.4f);
	Slate.RunFrames();

	// A click is a press and a release, yet just one colour arrives: the release ends the drag
	// without reporting again.
	ASSERT_TRUE(SlateTest::Click(Spectrum, At(0.0, 0.0)));
	ASSERT_EQ(Reported.Num(), 1);
	EXPECT_EQ(Reported[0], FLinearColor(0.0f, 0.0f, 1.0f, 0.4f)) << "the top edge is saturation 0 at full value; alpha passes through";
	EXPECT_EQ(DragsStarted, 1);
	EXPECT_EQ(DragsEnded, 1);

	Reported.Reset();
	ASSERT_TRUE(SlateTest::Click(Spectrum, At(180.0, 80.0)));
	ASSERT_EQ(Reported.Num(), 1);
	EXPECT_EQ(Reported[0], FLinearColor(180.0f, 1.0f, 1.0f, 0.4f)) << "half the height is full saturation and value";

	// A drag on past the bottom right corner ends on its edges' colour.
	Reported.Reset();
	// The vector is an offset from the start point: (100, 40) plus (300, 200) is (400, 240), which
	// is clamped to (360, 160). That corner is hue 360, saturation 1 and value 0.
	ASSERT_TRUE(SlateTest::Drag(Spectrum, FVector2D(300.0, 200.0), At(100.0, 40.0)));
	// The press reports once and the movement at least once more.
	ASSERT_GE(Reported.Num(), 2);
	EXPECT_EQ(Reported.Last(), FLinearColor(360.0f, 1.0f, 0.0f, 0.4f));
	// The counter is not reset between steps, so the two clicks above count along with this drag.
	EXPECT_EQ(DragsStarted, 2 + 1);

	// Hovering without a press picks nothing.
	Reported.Reset();
	ASSERT_TRUE(SlateTest::Hover(Spectrum, At(50.0, 50.0)));
	EXPECT_TRUE(Reported.IsEmpty());
}

TEST_F(MultiColorSpectrum, OnlyTheLeftButtonPicksAndADoubleClickGoesNoFurther)
{
	const TSharedRef<SMultiColorSpectrum> Spectrum = OpenSpectrum();
	const FGeometry Geometry = Spectrum->GetCachedGeometry();
	const FVector2D Inside = Geometry.LocalToAbsolute(FVector2D(20.0, 20.0));
	for (const FKey& Button : {EKeys::RightMouseButton, EKeys::MiddleMouseButton})
	{
		// The handler is called directly because only its reply shows whether the event was left
		// for others; the press and release that follow send the same button through the usual
		// input path.
		EXPECT_FALSE(Spectrum->OnMouseButtonDown(Geometry, FPointerEvent(Inside, Inside, Button)).IsEventHandled());
		SlateTest::Press(Spectrum, At(20.0, 20.0, Button));
		SlateTest::Release(Spectrum, At(20.0, 20.0, Button));
	}
	EXPECT_TRUE(Reported.IsEmpty());
	EXPECT_EQ(DragsStarted, 0);
	EXPECT_FALSE(Spectrum->HasMouseCapture());
	EXPECT_FALSE(Spectrum->OnMouseButtonUp(Geometry, FPointerEvent(Inside, Inside, EKeys::LeftMouseButton)).IsEventHandled()) << "no drag to end";

	// Handling the double click keeps it from bubbling up to a parent widget.
	EXPECT_TRUE(Spectrum->OnMouseButtonDoubleClick(Geometry, FPointerEvent(Inside, Inside, EKeys::LeftMouseButton)).IsEventHandled());
}

TEST_F(MultiColorSpectrum, APressOnASpectrumWithoutAreaReportsNothing)
{
	const TSharedRef<SMultiColorSpectrum> Spectrum = OpenSpectrum();
	// Each size has at least one side of zero length, along which a pointer position cannot be
	// turned into a fraction.
	for (const FVector2D& Size : {FVector2D(0.0, 0.0), FVector2D(360.0, 0.0), FVector2D(0.0, 160.0)})
	{
		// The made-up geometry goes straight to the handler, since the opened widget itself has a
		// full area.
		const FGeometry Flat = FGeometry::MakeRoot(Size);
		Spectrum->OnMouseButtonDown(Flat, FPointerEvent(FVector2D(0.0, 0.0), FVector2D(0.0, 0.0), EKeys::LeftMouseButton));
	}
	EXPECT_TRUE(Reported.IsEmpty()) << (Reported.IsEmpty() ? 0.0f : Reported[0].R);
}
