#include "HeadlessSlate.h"
#include "WidgetQueries.h"
#include "Widgets/Layout/SBorder.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/Layout/SScrollBox.h"
#include "Widgets/Layout/SSpacer.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/SCanvas.h"
#include "Widgets/SLeafWidget.h"
#include "Widgets/SNullWidget.h"
#include "Widgets/SOverlay.h"
#include "Widgets/Text/STextBlock.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace
{
	FGeometry GeometryAt(double X, double Y, double Width, double Height)
	{
		return FGeometry::MakeRoot(FVector2D(Width, Height)).MakeChild(FVector2D(X, Y), FVector2D(Width, Height));
	}

	// Every child of every widget below Widget lies where its parent arranges it now, hidden ones
	// included; a collapsed child is not arranged. The null widget, every empty slot's, is left out.
	void ExpectEveryChildWhereItsParentArrangesIt(SWidget& Widget)
	{
		FArrangedChildren Arranged(EVisibility::All);
		Widget.ArrangeChildren(Widget.GetCachedGeometry(), Arranged);
		for (const FArrangedWidget& Child : Arranged)
		{
			if (&Child.Widget.Get() != &SNullWidget::NullWidget.Get())
			{
				EXPECT_EQ(Child.Widget->GetCachedGeometry(), Child.Geometry) << TCHAR_TO_UTF8(*Child.Widget->GetTypeAsString());
			}
		}
		FChildren* Children = Widget.GetChildren();
		for (int32 Index = 0; Index < Children->Num(); ++Index)
		{
			ExpectEveryChildWhereItsParentArrangesIt(*Children->GetChildAt(Index));
		}
	}

	// Runs Action at its next tick.
	class SActsAtNextTick : public SLeafWidget
	{
	public:
		SLATE_BEGIN_ARGS(SActsAtNextTick) {}
		SLATE_END_ARGS()

		void Construct(const FArguments&) {}
		void Tick(const FGeometry&, const double, const float) override
		{
			if (Action) std::exchange(Action, nullptr)();
		}
		std::function<void()> Action;

	protected:
		FVector2D ComputeDesiredSize(float) const override { return FVector2D(10.0, 10.0); }
		int32 OnPaint(const FPaintArgs&, const FGeometry&, const FSlateRect&, FSlateWindowElementList&, int32 LayerId, const FWidgetStyle&, bool) const override
		{
			return LayerId;
		}
	};

	// Notes in Log when it paints and when it goes.
	class SLogsPaintAndEnd : public SLeafWidget
	{
	public:
		SLATE_BEGIN_ARGS(SLogsPaintAndEnd) {}
		SLATE_END_ARGS()

		void Construct(const FArguments&, TArray<FString>* InLog) { Log = InLog; }
		~SLogsPaintAndEnd() override { Log->Add(TEXT("gone")); }

	protected:
		FVector2D ComputeDesiredSize(float) const override { return FVector2D(10.0, 10.0); }
		int32 OnPaint(const FPaintArgs&, const FGeometry&, const FSlateRect&, FSlateWindowElementList&, int32 LayerId, const FWidgetStyle&, bool) const override
		{
			Log->Add(TEXT("painted"));
			return LayerId;
		}

	private:
		TArray<FString>* Log = nullptr;
	};

	class SlateArrangement : public testing::Test
	{
	protected:
		SlateTest::FHeadlessSlate Slate;
	};
}

TEST_F(SlateArrangement, EveryWidgetOfANestedTreeGetsItsGeometryHiddenOnesIncluded)
{
	TSharedPtr<SBox> Shown, Hidden, InsideHidden, Collapsed, Scrolled, Placed;
	TSharedPtr<SBorder> Filler;
	TSharedPtr<SScrollBox> Scroller;
	double Drift = 0.0;
	const TSharedRef<SWindow> Window = Slate.OpenWindow(FVector2D(300.0, 200.0), SNew(SVerticalBox)
		+ SVerticalBox::Slot().AutoHeight().Padding(5.0f, 2.0f)
		[
			SNew(SHorizontalBox)
			+ SHorizontalBox::Slot().AutoWidth()[SAssignNew(Shown, SBox).WidthOverride(40.0f).HeightOverride(16.0f)[SNew(STextBlock).Text(FText::FromString(TEXT("Shown")))]]
			+ SHorizontalBox::Slot().AutoWidth()[SAssignNew(Hidden, SBox).WidthOverride(30.0f).Visibility(EVisibility::Hidden).Padding(3.0f)
				[SAssignNew(InsideHidden, SBox)]]
			+ SHorizontalBox::Slot().AutoWidth()[SAssignNew(Collapsed, SBox).WidthOverride(20.0f).Visibility(EVisibility::Collapsed)]
			+ SHorizontalBox::Slot().FillWidth(1.0f)[SAssignNew(Filler, SBorder)[SNew(SSpacer)]]
		]
		+ SVerticalBox::Slot().FillHeight(1.0f)
		[
			SNew(SOverlay)
			+ SOverlay::Slot().Padding(10.0f)
			[
				SAssignNew(Scroller, SScrollBox)
				+ SScrollBox::Slot()[SNew(SBox).HeightOverride(100.0f)]
				+ SScrollBox::Slot()[SAssignNew(Scrolled, SBox).HeightOverride(100.0f)]
			]
			+ SOverlay::Slot()
			[
				SNew(SCanvas)
				+ SCanvas::Slot().Position(TAttribute<FVector2D>::CreateLambda([&Drift] { return FVector2D(Drift += 1.0, 7.0); })).Size(FVector2D(12.0, 6.0))
				[
					SAssignNew(Placed, SBox)
				]
			]
		]);
	Scroller->SetScrollOffset(30.0f);
	Slate.RunFrames();

	const double Row = 16.0 + 4.0;
	EXPECT_EQ(Shown->GetCachedGeometry(), GeometryAt(5.0, 2.0, 40.0, 16.0));
	EXPECT_EQ(Hidden->GetCachedGeometry(), GeometryAt(45.0, 2.0, 30.0, 16.0));
	EXPECT_EQ(InsideHidden->GetCachedGeometry(), GeometryAt(48.0, 5.0, 24.0, 10.0));
	EXPECT_EQ(Collapsed->GetCachedGeometry(), FGeometry());
	EXPECT_EQ(Filler->GetCachedGeometry(), GeometryAt(75.0, 2.0, 220.0, 16.0));
	EXPECT_EQ(Scrolled->GetCachedGeometry(), GeometryAt(10.0, Row + 10.0 + 100.0 - 30.0, 280.0, 100.0));
	// The canvas reads its child's place from a getter at each arrangement: the painting one's holds.
	EXPECT_EQ(Placed->GetCachedGeometry(), GeometryAt(Drift, Row + 7.0, 12.0, 6.0));
	EXPECT_EQ(Drift, 2.0);
	Drift = 0.0;
	Slate.RunFrames();
	EXPECT_EQ(Drift, 2.0);
	// The canvas aside, every arrangement gives the same again.
	Drift = 1.0;
	ExpectEveryChildWhereItsParentArrangesIt(*Window);
}

// A panel painted after a tick that changed one of its slots paints its children where they now
// lie; its hidden children, not painted, keep the place the arrangement before the paint gave.
TEST_F(SlateArrangement, ASlotATickChangesPlacesThePaintedChildrenAnewInThatFrame)
{
	TSharedPtr<SActsAtNextTick> Ticker;
	SVerticalBox::FSlot* Changed = nullptr;
	TSharedPtr<SBox> Shown, Hidden;
	Slate.OpenWindow(FVector2D(100.0, 100.0), SNew(SVerticalBox)
		+ SVerticalBox::Slot().AutoHeight()[SAssignNew(Ticker, SActsAtNextTick)]
		+ SVerticalBox::Slot().AutoHeight()
		[
			SNew(SVerticalBox)
			+ SVerticalBox::Slot().AutoHeight().Expose(Changed)[SAssignNew(Shown, SBox).HeightOverride(10.0f)]
			+ SVerticalBox::Slot().AutoHeight()[SAssignNew(Hidden, SBox).HeightOverride(10.0f).Visibility(EVisibility::Hidden)]
		]);
	Ticker->Action = [Changed] { Changed->SetPadding(FMargin(0.0f, 30.0f, 0.0f, 0.0f)); };
	Slate.RunFrames();
	EXPECT_EQ(Shown->GetCachedGeometry(), GeometryAt(0.0, 40.0, 100.0, 10.0));
	EXPECT_EQ(Hidden->GetCachedGeometry(), GeometryAt(0.0, 20.0, 100.0, 10.0));
	Slate.RunFrames();
	EXPECT_EQ(Shown->GetCachedGeometry(), GeometryAt(0.0, 40.0, 100.0, 10.0));
	EXPECT_EQ(Hidden->GetCachedGeometry(), GeometryAt(0.0, 50.0, 100.0, 10.0));
}

// A widget a sibling's tick takes out of the tree is still painted in that frame, as its parent
// arranged it, and goes once its parent has painted.
TEST_F(SlateArrangement, AWidgetATickRemovesIsPaintedInThatFrameAndGoesAfter)
{
	TSharedPtr<SActsAtNextTick> Ticker;
	TSharedPtr<SVerticalBox> Box;
	TSharedPtr<SLogsPaintAndEnd> Removing;
	TArray<FString> Log;
	Slate.OpenWindow(FVector2D(100.0, 100.0), SAssignNew(Box, SVerticalBox)
		+ SVerticalBox::Slot().AutoHeight()[SAssignNew(Ticker, SActsAtNextTick)]
		+ SVerticalBox::Slot().AutoHeight()[SAssignNew(Removing, SLogsPaintAndEnd, &Log)]
		+ SVerticalBox::Slot().AutoHeight()[SNew(STextBlock).Text(FText::FromString(TEXT("Stays")))]);
	const TWeakPtr<SWidget> Removed = Removing;
	Removing.Reset();
	Slate.RunFrames();
	ASSERT_EQ(Log, TArray<FString>({TEXT("painted")}));

	// The tick holds the widget only while it removes it.
	Ticker->Action = [&Box, &Removed] { Box->RemoveSlot(Removed.Pin().ToSharedRef()); };
	Slate.RunFrames();
	EXPECT_EQ(Log, TArray<FString>({TEXT("painted"), TEXT("painted"), TEXT("gone")}));
	EXPECT_FALSE(Removed.IsValid());
	EXPECT_TRUE(SlateTest::FindWidgetShowingText(TEXT("Stays")).IsValid());
}
