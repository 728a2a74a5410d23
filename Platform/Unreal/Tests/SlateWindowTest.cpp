// The Slate application's windows, their life and what dialogs and tooltips find in them.
#include "EnginePrinters.h"
#include "GetterCallCounter.h"
#include "HeadlessSlate.h"
#include "LogCapture.h"
#include "SlateState.h"
#include "UserInput.h"
#include "Widgets/Layout/SBorder.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/SBoxPanel.h"

#include <gtest/gtest.h>

namespace
{
	// Makes a box of a fixed size and also stores it in Out, so a test can nest it in a window and
	// later aim at it or look up its window.
	TSharedRef<SWidget> WindowTestBlock(TSharedPtr<SBox>& Out, float Width = 40.0f, float Height = 20.0f)
	{
		return SAssignNew(Out, SBox).WidthOverride(Width).HeightOverride(Height);
	}

	class SlateWindows : public testing::Test
	{
	protected:
		SlateTest::FHeadlessSlate Slate;
	};
}

// A plain TEST, since the SlateWindows fixture would create the application before the first
// check.
TEST(SlateApplicationLife, ThereIsNoApplicationUntilOneIsCreated)
{
	EXPECT_FALSE(FSlateApplication::IsInitialized());
	{
		// The application lives as long as this object; the end of the scope takes it down again.
		SlateTest::FHeadlessSlate Slate;
		EXPECT_TRUE(FSlateApplication::IsInitialized());
	}
	EXPECT_FALSE(FSlateApplication::IsInitialized());
}

TEST_F(SlateWindows, ADestroyedWindowStaysListedUntilTheNextFrameAndIsClosedOnce)
{
	TSharedPtr<SBox> Block;
	const TSharedRef<SWindow> Window = Slate.OpenWindow(FVector2D(200.0, 100.0), WindowTestBlock(Block));
	int32 Closed = 0;
	Window->SetOnWindowClosed(FOnWindowClosed::CreateLambda([&Closed](const TSharedRef<SWindow>&) { ++Closed; }));
	Slate.RunFrames();

	// Asked for twice before a frame runs. The window is destroyed in RunFrames, and the second
	// request must not call the closed handler a second time.
	FSlateApplication::Get().RequestDestroyWindow(Window);
	FSlateApplication::Get().RequestDestroyWindow(Window);
	EXPECT_EQ(SlateTest::OpenWindows().Num(), 1);
	EXPECT_EQ(Closed, 0);
	Slate.RunFrames();
	EXPECT_EQ(SlateTest::OpenWindows().Num(), 0);
	EXPECT_EQ(Closed, 1);
	EXPECT_FALSE(FSlateApplication::Get().GetActiveTopLevelWindow().IsValid());
	// One more frame shows that nothing of the request is left to run the handler again.
	Slate.RunFrames();
	EXPECT_EQ(Closed, 1);
}

TEST_F(SlateWindows, APressActivatesItsWindowAndDialogsSitOverTheWidgetsWindow)
{
	TSharedPtr<SBox> InFirst, InSecond;
	const TSharedRef<SWindow> First = Slate.OpenWindow(FVector2D(200.0, 100.0), WindowTestBlock(InFirst));
	// Placed at x = 400, clear of the first window's 200 width, so a click meant for one window
	// cannot land in the other.
	const TSharedRef<SWindow> Second =
		FSlateApplication::Get().AddWindow(SNew(SWindow).ClientSize(FVector2D(200.0, 100.0)).ScreenPosition(FVector2D(400.0, 0.0))[WindowTestBlock(InSecond)]);
	Slate.RunFrames();
	// The window added last is the active one until a press changes that.
	EXPECT_EQ(FSlateApplication::Get().GetActiveTopLevelWindow().Get(), &Second.Get());

	ASSERT_TRUE(SlateTest::Click(InFirst.ToSharedRef()));
	EXPECT_EQ(FSlateApplication::Get().GetActiveTopLevelWindow().Get(), &First.Get());
	// The widget's own window wins although First is active now. Null, or a widget that is in no
	// window, falls back to the active window.
	EXPECT_EQ(FSlateApplication::Get().FindBestParentWindowHandleForDialogs(InSecond), &Second.Get());
	EXPECT_EQ(FSlateApplication::Get().FindBestParentWindowHandleForDialogs(nullptr), &First.Get());
	EXPECT_EQ(FSlateApplication::Get().FindBestParentWindowHandleForDialogs(SNew(SBox)), &First.Get());
}

TEST_F(SlateWindows, TheRendererCountsTextureReloads)
{
	FSlateRenderer* Renderer = FSlateApplication::Get().GetRenderer();
	ASSERT_NE(Renderer, nullptr);
	Renderer->ReloadTextureResources();
	Renderer->ReloadTextureResources();
	// The exact count rests on the fixture's new application, whose renderer has counted nothing
	// yet.
	EXPECT_EQ(Renderer->GetTextureReloadCount(), 2);
}

TEST_F(SlateWindows, TheDeepestWidgetWithATooltipShowsItDisabledOrNotReadOnlyThen)
{
	// The counters record how often each text is read, which shows whether a tooltip is evaluated
	// before it is needed.
	TGetterCallCounter<FText> OuterTip([] { return FText::FromString(TEXT("outer")); });
	TGetterCallCounter<FText> InnerTip([] { return FText::FromString(TEXT("inner")); });
	TSharedPtr<SBox> Inner, Bare;
	Slate.OpenWindow(FVector2D(200.0, 100.0), SNew(SBorder).ToolTipText(OuterTip.Attribute())
		[SNew(SVerticalBox)
			+ SVerticalBox::Slot().AutoHeight()[SAssignNew(Inner, SBox).WidthOverride(40.0f).HeightOverride(20.0f).IsEnabled(false).ToolTipText(InnerTip.Attribute())]
			+ SVerticalBox::Slot().AutoHeight()[WindowTestBlock(Bare)]]);
	// Several frames with the pointer over neither widget must not read either text.
	Slate.RunFrames(3);
	EXPECT_EQ(OuterTip.GetCalls(), 0);
	EXPECT_EQ(InnerTip.GetCalls(), 0);

	ASSERT_TRUE(SlateTest::Hover(Inner.ToSharedRef()));
	EXPECT_EQ(SlateTest::ShownToolTip().ToString(), FString(TEXT("inner")));
	EXPECT_EQ(FSlateApplication::Get().GetToolTipOwner().Get(), static_cast<SWidget*>(Inner.Get()));
	// Showing the tip reads its text once, and the outer text stays unread because the deeper
	// widget has a tip of its own.
	EXPECT_EQ(InnerTip.GetCalls(), 1);
	EXPECT_EQ(OuterTip.GetCalls(), 0);

	// Bare has no tooltip, so the search goes up to the border around it.
	ASSERT_TRUE(SlateTest::Hover(Bare.ToSharedRef()));
	EXPECT_EQ(SlateTest::ShownToolTip().ToString(), FString(TEXT("outer")));
}

TEST_F(SlateWindows, AnActAimedAtAnUnreachableWidgetRoutesNothingAndNamesIt)
{
	// Static, so that the handler below can use it without a capture. Reset drops what an earlier
	// run of this test in the same process left.
	static TArray<FString> Misaims;
	Misaims.Reset();
	const SlateTest::FMisaimHandler Previous = SlateTest::SetMisaimHandler([](const FString& Message) { Misaims.Add(Message); });
	int32 Presses = 0;
	// Bound to the outer border as well as the collapsed one, so a press that fell through to the
	// parent would also be counted.
	const FPointerEventHandler CountPress = FPointerEventHandler::CreateLambda([&Presses](const FGeometry&, const FPointerEvent&) {
		++Presses;
		return FReply::Handled();
	});
	TSharedPtr<SBorder> Collapsed, ZeroSized, Outer;
	Slate.OpenWindow(FVector2D(200.0, 100.0), SAssignNew(Outer, SBorder).OnMouseButtonDown(CountPress)
		[SNew(SVerticalBox)
			+ SVerticalBox::Slot().AutoHeight()[SAssignNew(Collapsed, SBorder).Visibility(EVisibility::Collapsed).OnMouseButtonDown(CountPress)]
			+ SVerticalBox::Slot().AutoHeight()[SNew(SBox).WidthOverride(0.0f).HeightOverride(0.0f)[SAssignNew(ZeroSized, SBorder).Padding(0.0f)]]]);
	Slate.RunFrames();
	FLogCapture Log;

	// Three ways to be out of reach: collapsed, laid out at zero size, and never put in a window.
	// Each call returns false and adds one message, in this order.
	EXPECT_FALSE(SlateTest::Click(Collapsed.ToSharedRef()));
	EXPECT_FALSE(SlateTest::Click(ZeroSized.ToSharedRef()));
	EXPECT_FALSE(SlateTest::Hover(SNew(SBox)));
	// Put back before the checks, because a failing ASSERT_EQ leaves the test at once and would
	// skip it.
	SlateTest::SetMisaimHandler(Previous);

	EXPECT_EQ(Presses, 0);
	EXPECT_FALSE(Outer->IsHovered());
	ASSERT_EQ(Misaims.Num(), 3);
	EXPECT_EQ(Misaims[0], FString(TEXT("Cannot act on SBorder: it is not shown.")));
	EXPECT_EQ(Misaims[1], FString(TEXT("Cannot act on SBorder: it has no size.")));
	EXPECT_EQ(Misaims[2], FString(TEXT("Cannot act on SBox: it is in no open window.")));
	// The misaim goes to the log as an error even while another handler is set.
	EXPECT_TRUE(Log.Contains(TEXT("LogSlate"), ELogVerbosity::Error, TEXT("Cannot act on SBorder")));
}
