// Stacked widgets and viewport widgets in a headless window: an overlay paints its slots bottom
// to top, and a scene viewport takes the size its viewport widget is laid out at unless fixed.
#include "HeadlessSlate.h"
#include "Slate/SceneViewport.h"
#include "Styling/AppStyle.h"
#include "Widgets/Layout/SBorder.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/SOverlay.h"
#include "Widgets/SViewport.h"

#include <gtest/gtest.h>

namespace
{
	// A fixture over one headless Slate application. GoogleTest builds a new fixture object for
	// each test, so no window or widget carries over from one test to the next.
	class SlateViewport : public testing::Test
	{
	protected:
		// The elements the widget painted in the window's last frame.
		TArray<const FSlateDrawElement*> PaintedBy(const SWindow& Window, const SWidget& Widget) const
		{
			// The pointers lead into the draw buffer's own element list, so the tests ask again
			// after RunFrames instead of keeping an earlier result.
			TArray<const FSlateDrawElement*> Painted;
			const FSlateWindowElementList* Elements = FSlateApplication::Get().GetDrawBuffer().FindWindowElementList(Window);
			// A window without an element list gives the same empty array as a widget that painted
			// nothing.
			if (!Elements) return Painted;
			for (const FSlateDrawElement& Element : Elements->GetDrawElements())
			{
				// Matched by the widget's address, so what a child paints is not counted for its
				// parent.
				if (Element.GetPaintingWidget() == &Widget) Painted.Add(&Element);
			}
			return Painted;
		}

		SlateTest::FHeadlessSlate Slate;
	};
}

TEST_F(SlateViewport, AnOverlayPaintsItsSlotsBottomToTopAndLeavesCollapsedOnesOut)
{
	TSharedPtr<SBorder> Bottom, Top, Collapsed;
	const TSharedRef<SOverlay> Overlay = SNew(SOverlay)
		+ SOverlay::Slot()[SAssignNew(Bottom, SBorder).BorderImage(FAppStyle::GetBrush("BlackBrush"))[SNew(SBox).WidthOverride(40.0f).HeightOverride(10.0f)]]
		+ SOverlay::Slot().HAlign(HAlign_Right).VAlign(VAlign_Top)[SAssignNew(Top, SBorder)[SNew(SBox).WidthOverride(20.0f).HeightOverride(30.0f)]]
		+ SOverlay::Slot()[SAssignNew(Collapsed, SBorder).Visibility(EVisibility::Collapsed)[SNew(SBox).WidthOverride(500.0f).HeightOverride(500.0f)]];
	// Left and top alignment keeps the overlay at its desired size. Filling the 200 by 100 window
	// instead would move the right-aligned slot checked below.
	const TSharedRef<SWindow> Window = Slate.OpenWindow(FVector2D(200.0, 100.0), SNew(SBox).HAlign(HAlign_Left).VAlign(VAlign_Top)[Overlay]);
	Slate.RunFrames();

	// The width comes from Bottom, 40 + 2 + 2, and the height from Top, 30 + 2 + 2. The collapsed
	// child's 500 by 500 adds nothing.
	EXPECT_EQ(Overlay->GetDesiredSize(), FVector2D(44.0, 34.0)) << "the largest child with its border's padding";
	// A collapsed child takes no room but still counts as a widget of the overlay.
	EXPECT_EQ(Overlay->GetNumWidgets(), 3);
	const TArray<const FSlateDrawElement*> Under = PaintedBy(*Window, *Bottom);
	const TArray<const FSlateDrawElement*> Over = PaintedBy(*Window, *Top);
	// Asserted rather than expected, because the lines below index element 0.
	ASSERT_EQ(Under.Num(), 1);
	ASSERT_EQ(Over.Num(), 1);
	EXPECT_GT(Over[0]->GetLayer(), Under[0]->GetLayer());
	// Top is 20 + 4 = 24 wide in an overlay 44 wide, so right alignment puts it at 44 - 24 = 20.
	EXPECT_EQ(Over[0]->GetPaintGeometry().DrawPosition, FVector2D(20.0, 0.0)) << "placed by its slot";
	EXPECT_TRUE(PaintedBy(*Window, *Collapsed).IsEmpty());

	// A slot of the bottom one's z-order goes above it and under the next.
	TSharedPtr<SBorder> Between;
	Overlay->AddSlot(0)[SAssignNew(Between, SBorder)];
	Slate.RunFrames();
	ASSERT_EQ(PaintedBy(*Window, *Between).Num(), 1);
	EXPECT_GT(PaintedBy(*Window, *Between)[0]->GetLayer(), PaintedBy(*Window, *Bottom)[0]->GetLayer());
	EXPECT_GT(PaintedBy(*Window, *Top)[0]->GetLayer(), PaintedBy(*Window, *Between)[0]->GetLayer());

	// The first call takes the slot out, so the second finds none and returns false. Top still
	// holds the widget, which keeps its address good for the PaintedBy call below.
	EXPECT_TRUE(Overlay->RemoveSlot(Top.ToSharedRef()));
	EXPECT_FALSE(Overlay->RemoveSlot(Top.ToSharedRef()));
	Slate.RunFrames();
	EXPECT_TRUE(PaintedBy(*Window, *Top).IsEmpty());
}

TEST_F(SlateViewport, ASceneViewportTakesItsWidgetsArrangedSizeUnlessFixedAndKeepsItWhileCollapsed)
{
	// The viewport is given the client's address, so the client is declared first and destroyed
	// after it.
	FViewportClient Client;
	const TSharedRef<SViewport> Widget = SNew(SViewport).EnableGammaCorrection(false);
	const TSharedRef<FSceneViewport> Viewport = MakeShared<FSceneViewport>(&Client, Widget);
	// The link is made in both directions: the viewport got the widget in its constructor, and
	// here the widget gets the viewport.
	Widget->SetViewportInterface(Viewport);
	EXPECT_EQ(Viewport->GetViewportWidget().Pin(), TSharedPtr<SViewport>(Widget));
	const TSharedRef<SWindow> Window = Slate.OpenWindow(FVector2D(300.0, 200.0), Widget);
	EXPECT_EQ(Viewport->GetSizeXY(), FIntPoint(0, 0)) << "until it is laid out";
	Slate.RunFrames();
	EXPECT_EQ(Viewport->GetSizeXY(), FIntPoint(300, 200));
	const TArray<const FSlateDrawElement*> Painted = PaintedBy(*Window, *Widget);
	ASSERT_EQ(Painted.Num(), 1);
	EXPECT_EQ(Painted[0]->GetElementType(), FSlateDrawElement::EElementType::ET_Viewport);
	// The cast turns the scene viewport's address into that of its ISlateViewport base, the type
	// the element holds, so that like is compared with like.
	EXPECT_EQ(Painted[0]->GetViewport().Get(), static_cast<const ISlateViewport*>(&Viewport.Get()));
	// NoGamma follows from EnableGammaCorrection(false) above; NoBlending is expected without
	// being asked for.
	EXPECT_TRUE(EnumHasAllFlags(Painted[0]->GetDrawEffects(), ESlateDrawEffect::NoGamma | ESlateDrawEffect::NoBlending));

	Window->Resize(FVector2D(120.0, 80.0));
	Slate.RunFrames();
	EXPECT_EQ(Viewport->GetSizeXY(), FIntPoint(120, 80));
	// From here the window's change to 160 by 90 must not reach the viewport's size.
	Viewport->SetFixedViewportSize(64, 32);
	Window->Resize(FVector2D(160.0, 90.0));
	Slate.RunFrames();
	EXPECT_EQ(Viewport->GetSizeXY(), FIntPoint(64, 32));
	// Zero by zero lifts the fixed size. No frame runs before the check, so the 160 by 90 of the
	// last layout has to come back at once.
	Viewport->SetFixedViewportSize(0, 0);
	EXPECT_EQ(Viewport->GetSizeXY(), FIntPoint(160, 90)) << "the widget's size again";

	// A collapsed widget is not laid out, so the window's 40 by 30 never arrives and the last size
	// stands.
	Widget->SetVisibility(EVisibility::Collapsed);
	Window->Resize(FVector2D(40.0, 30.0));
	Slate.RunFrames();
	EXPECT_EQ(Viewport->GetSizeXY(), FIntPoint(160, 90));
	EXPECT_TRUE(PaintedBy(*Window, *Widget).IsEmpty());
}
