// Tabs shown in windows of their own, and notifications listed until they fade out.
#include "EnginePrinters.h"
#include "Framework/Application/SlateApplication.h"
#include "Framework/Docking/TabManager.h"
#include "Framework/Notifications/NotificationManager.h"
#include "HeadlessSlate.h"
#include "SlateState.h"
#include "UserInput.h"
#include "WidgetQueries.h"
#include "Widgets/Layout/SBorder.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/Notifications/INotificationWidget.h"
#include "Widgets/SCompoundWidget.h"
#include "Widgets/SWindow.h"

#include <gtest/gtest.h>

namespace
{
	// Registers one spawner whose tab reports back through the counters: how often it was built,
	// closed and pressed. Content points at the border of the tab spawned last, so a test can
	// click it or watch it being released.
	class SlateTabs : public testing::Test
	{
	protected:
		void SetUp() override
		{
			// Registering builds nothing; the lambda runs when a tab is invoked. It captures the
			// fixture, whose members it updates.
			Tabs.RegisterTabSpawner(TEXT("Review"), [this] {
				++Spawned;
				return SNew(SDockTab)
					.TabRole(ETabRole::NomadTab)
					.Label(FText::FromString(TEXT("Review")))
					.OnTabClosed(SDockTab::FOnTabClosedCallback::CreateLambda([this](TSharedRef<SDockTab>) { ++Closed; }))
					[SAssignNew(Content, SBorder).OnMouseButtonDown(FPointerEventHandler::CreateLambda([this](const FGeometry&, const FPointerEvent&) {
						++ContentPresses;
						return FReply::Handled();
					}))[SNew(SBox).WidthOverride(50.0f).HeightOverride(20.0f)]];
			});
		}

		// Declared first and so destroyed last: the tab manager and the content pointer go while
		// Slate is still up.
		SlateTest::FHeadlessSlate Slate;
		FTabManager Tabs;
		TWeakPtr<SBorder> WeakContent;
		TSharedPtr<SBorder> Content;
		int32 Spawned = 0;
		int32 Closed = 0;
		int32 ContentPresses = 0;
	};

	// Advances time by a tenth of a second per frame, so ten frames are one second and 29 frames
	// are 2.9.
	void RunNotificationFrames(SlateTest::FHeadlessSlate& Slate, int32 Count)
	{
		Slate.RunFrames(Count, 0.1f);
	}

	// A notification's own body: counts its ticks and closes its item at once when told.
	class SClosingNotification : public SCompoundWidget, public INotificationWidget
	{
	public:
		SLATE_BEGIN_ARGS(SClosingNotification) {}
		SLATE_END_ARGS()

		void Construct(const FArguments&)
		{
			ChildSlot[SNew(SBox).WidthOverride(200.0f).HeightOverride(40.0f)];
		}
		FReply OnMouseButtonDown(const FGeometry&, const FPointerEvent&) override
		{
			++Presses;
			return FReply::Handled();
		}
		// Closing happens inside the widget's own tick, so the item has to cope with being expired
		// by its content in the middle of a frame. Does no more than count when the flag is unset
		// or the item is already gone.
		void Tick(const FGeometry&, const double, const float) override
		{
			++Ticks;
			const TSharedPtr<SNotificationItem> Pinned = Item.Pin();
			if (!bClose || !Pinned) return;
			// Both durations are cleared before the call that starts the expiry, so no waiting or
			// fading time remains and the item can leave the list in the same frame.
			Pinned->SetFadeOutDuration(0.0f);
			Pinned->SetExpireDuration(0.0f);
			Pinned->ExpireAndFadeout();
		}
		void OnSetCompletionState(SNotificationItem::ECompletionState) override {}
		TSharedRef<SWidget> AsWidget() override { return AsShared(); }
		bool UseNotificationBackground() const override { return bBackground; }

		// Weak because the item already holds this widget as its content; a strong pointer back
		// would keep the two alive through each other.
		TWeakPtr<SNotificationItem> Item;
		int32 Ticks = 0;
		int32 Presses = 0;
		bool bClose = false;
		bool bBackground = true;
	};
}

TEST_F(SlateTabs, AnInvokedTabIsShownLaidOutAndRoutedInAWindowOfItsOwn)
{
	const TSharedPtr<SDockTab> Tab = Tabs.TryInvokeTab(FName(TEXT("Review")));
	ASSERT_TRUE(Tab.IsValid());
	// Geometry and routing depend on a layout pass, so a frame runs before sizes are read or
	// clicks sent.
	Slate.RunFrames();
	ASSERT_EQ(SlateTest::OpenTabs().Num(), 1);
	EXPECT_EQ(&SlateTest::OpenTabs()[0].Get(), Tab.Get());
	EXPECT_EQ(Tab->GetTabRole(), ETabRole::NomadTab);
	EXPECT_EQ(Tab->GetParentWindow()->GetTitle().ToString(), FString(TEXT("Review")));
	EXPECT_EQ(Tab->GetParentWindow()->GetClientSizeInScreen(), FVector2D(800.0, 600.0));
	// The tab fills its window's whole client area, although its content asks for just 50 by 20.
	EXPECT_EQ(Tab->GetCachedGeometry().GetLocalSize(), FVector2D(800.0, 600.0));
	ASSERT_TRUE(SlateTest::Click(Content.ToSharedRef()));
	EXPECT_EQ(ContentPresses, 1);
	// Invoking an id whose tab is open returns that tab; the spawner is not run again, which the
	// count confirms.
	EXPECT_EQ(Tabs.TryInvokeTab(FName(TEXT("Review"))), Tab);
	EXPECT_EQ(Spawned, 1);
}

// A nomad tab without a label of its own shows its spawner's display name; one with a label
// keeps it.
TEST(SlateNomadTabs, ASpawnedTabIsLabelledWithItsSpawnersDisplayNameUnlessItHasItsOwn)
{
	SlateTest::FHeadlessSlate Slate;
	// A process-wide manager, unlike the fixture's own, so a spawner registered here stays until
	// it is removed. That is why every pass unregisters its id.
	const TSharedRef<FGlobalTabmanager> Tabs = FGlobalTabmanager::Get();
	struct FLabelCase
	{
		const TCHAR* TabId;
		// Null means SetLabel is not called at all, which is a different case from setting a label
		// without text.
		const TCHAR* OwnLabel;
		const TCHAR* Shown;
	};
	const FLabelCase Cases[] = {
		{TEXT("LabelTestUnlabelled"), nullptr, TEXT("Shown Name")},
		{TEXT("LabelTestEmptyLabel"), TEXT(""), TEXT("Shown Name")},
		{TEXT("LabelTestOwnLabel"), TEXT("Own Label"), TEXT("Own Label")},
	};
	for (const FLabelCase& Case : Cases)
	{
		SCOPED_TRACE(TCHAR_TO_UTF8(Case.TabId));
		// Copied to a local so that the spawner captures the pointer by value and does not depend
		// on the loop's reference.
		const TCHAR* OwnLabel = Case.OwnLabel;
		Tabs->RegisterNomadTabSpawner(Case.TabId, FOnSpawnTab::CreateLambda([OwnLabel](const FSpawnTabArgs&) {
			TSharedRef<SDockTab> Tab = SNew(SDockTab).TabRole(ETabRole::NomadTab);
			if (OwnLabel) Tab->SetLabel(FText::FromString(OwnLabel));
			return Tab;
		})).SetDisplayName(FText::FromString(TEXT("Shown Name")));
		const TSharedPtr<SDockTab> Tab = Tabs->TryInvokeTab(FTabId(Case.TabId));
		ASSERT_TRUE(Tab.IsValid());
		Slate.RunFrames();
		EXPECT_EQ(Tab->GetTabLabel().ToString(), FString(Case.Shown));
		EXPECT_EQ(Tab->GetParentWindow()->GetTitle().ToString(), FString(Case.Shown));
		Tab->RequestCloseTab();
		// A close request takes effect at the next frame, so one is run before the spawner goes
		// and the next case begins.
		Slate.RunFrames();
		Tabs->UnregisterNomadTabSpawner(Case.TabId);
	}
}

TEST_F(SlateTabs, AClosedTabGoesAtTheNextFrameAndReleasesItsContent)
{
	TSharedPtr<SDockTab> Tab = Tabs.TryInvokeTab(FName(TEXT("Review")));
	Slate.RunFrames();
	WeakContent = Content;
	// Drops the fixture's strong reference; otherwise the weak pointer would stay valid whatever
	// the tab did.
	Content.Reset();

	// The request is accepted, but the tab stays open and its callback has not run until a frame
	// passes.
	EXPECT_TRUE(Tab->RequestCloseTab());
	EXPECT_EQ(SlateTest::OpenTabs().Num(), 1);
	EXPECT_EQ(Closed, 0);
	Slate.RunFrames();
	EXPECT_TRUE(SlateTest::OpenTabs().IsEmpty());
	EXPECT_EQ(Closed, 1);
	// Tab is still held here, so the content is freed by the closing itself and not by the
	// destruction of the tab.
	EXPECT_FALSE(WeakContent.IsValid());
	// Closing a tab that is already closed is refused, so its callback cannot be expected twice.
	EXPECT_FALSE(Tab->RequestCloseTab());

	const TSharedPtr<SDockTab> Again = Tabs.TryInvokeTab(FName(TEXT("Review")));
	// The old tab is still alive in Tab, so differing addresses do prove a new object.
	EXPECT_NE(Again, Tab);
	EXPECT_EQ(Spawned, 2);
}

TEST(SlateNotifications, AFireAndForgetNotificationIsListedUntilItsExpiryAndFadeHavePassed)
{
	SlateTest::FHeadlessSlate Slate;
	FNotificationInfo Info(FText::FromString(TEXT("Take saved")));
	Info.ExpireDuration = 2.0f;
	Info.FadeOutDuration = 1.0f;
	const TSharedPtr<SNotificationItem> Item = FSlateNotificationManager::Get().AddNotification(Info);
	Item->SetCompletionState(SNotificationItem::CS_Success);
	// 2 seconds until expiry plus 1 of fading make 3. After 29 frames 2.9 seconds have passed and
	// the item is still listed; two more reach 3.1. Stopping a frame short and a frame past keeps
	// the check clear of float rounding at exactly 3.
	RunNotificationFrames(Slate, 29);
	ASSERT_EQ(SlateTest::ListedNotifications().Num(), 1);
	EXPECT_EQ(SlateTest::ListedNotifications()[0]->GetText().ToString(), FString(TEXT("Take saved")));
	EXPECT_EQ(SlateTest::ListedNotifications()[0]->GetCompletionState(), SNotificationItem::CS_Success);
	RunNotificationFrames(Slate, 2);
	EXPECT_TRUE(SlateTest::ListedNotifications().IsEmpty());
}

TEST(SlateNotifications, AHeldNotificationStaysUntilToldToExpire)
{
	SlateTest::FHeadlessSlate Slate;
	FNotificationInfo Info(FText::FromString(TEXT("Exporting")));
	Info.bFireAndForget = false;
	Info.ExpireDuration = 2.0f;
	Info.FadeOutDuration = 1.0f;
	const TSharedPtr<SNotificationItem> Item = FSlateNotificationManager::Get().AddNotification(Info);
	Item->SetCompletionState(SNotificationItem::CS_Pending);
	// Ten seconds, well past the 3 of expiry and fade, so neither duration counts down before the
	// item is told to expire.
	RunNotificationFrames(Slate, 100);
	ASSERT_EQ(SlateTest::ListedNotifications().Num(), 1);

	Item->SetCompletionState(SNotificationItem::CS_Fail);
	// The countdown starts at this call: the full 2 seconds of expiry still run before the 1
	// second fade, which is why the item survives another 29 frames.
	Item->ExpireAndFadeout();
	RunNotificationFrames(Slate, 29);
	EXPECT_EQ(SlateTest::ListedNotifications().Num(), 1);
	EXPECT_EQ(Item->GetCompletionState(), SNotificationItem::CS_Fail);
	RunNotificationFrames(Slate, 2);
	EXPECT_TRUE(SlateTest::ListedNotifications().IsEmpty());
}

TEST(SlateNotifications, AContentWidgetTicksWhilePaintedInTheNotificationWindowAndCanCloseItAtOnce)
{
	SlateTest::FHeadlessSlate Slate;
	// Gives the notification something to lie over, and an active window whose activation it must
	// not take.
	const TSharedRef<SWindow> Main = FSlateApplication::Get().AddWindow(SNew(SWindow).ClientSize(FVector2D(1920.0, 1080.0)));
	const TSharedRef<SClosingNotification> Content = SNew(SClosingNotification);
	FNotificationInfo Info(Content);
	Info.bFireAndForget = false;
	EXPECT_EQ(Info.WidthOverride, TOptional<float>(320.0f));
	// Set after adding, because the item does not exist until the manager has made it from the
	// info.
	Content->Item = FSlateNotificationManager::Get().AddNotification(Info);
	EXPECT_EQ(Content->Ticks, 0) << "ticked by the paint, not by being listed";
	RunNotificationFrames(Slate, 3);
	EXPECT_EQ(Content->Ticks, 3);
	ASSERT_EQ(SlateTest::ListedNotifications().Num(), 1);

	const TSharedPtr<SWindow> Window = UE::StandIn::GetNotificationWindow();
	ASSERT_TRUE(Window);
	EXPECT_EQ(Window->GetType(), EWindowType::Notification);
	EXPECT_EQ(FSlateApplication::Get().GetActiveTopLevelWindow(), TSharedPtr<SWindow>(Main)) << "a notification takes no activation";
	EXPECT_TRUE(SlateTest::LastPaintedWindow(*Window)) << "painted every frame";
	EXPECT_EQ(FSlateApplication::Get().FindWidgetWindow(Content), Window);
	EXPECT_EQ(Window->GetClientSizeInScreen(), Window->GetDesiredSize()) << "fitted to its items";

	// Over the main window, a press lands in the notification.
	ASSERT_TRUE(SlateTest::Click(Content));
	EXPECT_EQ(Content->Presses, 1);

	// Takes effect in the content's next tick, so the single frame below both ticks it and removes
	// the item.
	Content->bClose = true;
	RunNotificationFrames(Slate, 1);
	EXPECT_TRUE(SlateTest::ListedNotifications().IsEmpty()) << "no expiry and no fade left";
	EXPECT_FALSE(UE::StandIn::GetNotificationWindow()) << "the window goes with its last item";
	// The main window and the notification's. The manager has already let go of the latter, but
	// the application destroys it one frame later.
	EXPECT_EQ(FSlateApplication::Get().GetTopLevelWindows().Num(), 2) << "listed until the next frame destroys it";
	RunNotificationFrames(Slate, 1);
	EXPECT_EQ(FSlateApplication::Get().GetTopLevelWindows().Num(), 1);
	// The test keeps the content alive, so an unchanged count shows that it is no longer painted,
	// not that it is gone.
	const int32 Ticks = Content->Ticks;
	RunNotificationFrames(Slate, 2);
	EXPECT_EQ(Content->Ticks, Ticks);
}

TEST(SlateNotifications, TheListDrawsAnItemsBackgroundOnlyWhenItsContentAsksForIt)
{
	SlateTest::FHeadlessSlate Slate;
	for (const bool bBackground : {true, false})
	{
		const TSharedRef<SClosingNotification> Content = SNew(SClosingNotification);
		Content->bBackground = bBackground;
		FNotificationInfo Info(Content);
		Info.bFireAndForget = false;
		const TSharedPtr<SNotificationItem> Item = FSlateNotificationManager::Get().AddNotification(Info);
		Content->Item = Item;
		RunNotificationFrames(Slate, 1);
		// The content builds its body from a box and has no border of its own, so the one border
		// found is the item's background. It exists in both cases; what differs is whether it
		// draws an element.
		const TArray<TSharedRef<SWidget>> Borders = SlateTest::FindWidgetsOfType(Item.ToSharedRef(), TEXT("SBorder"));
		ASSERT_EQ(Borders.Num(), 1);
		const TArray<const FSlateDrawElement*> Drawn = SlateTest::LastPaintedElements(*Borders[0]);
		EXPECT_EQ(Drawn.Num(), bBackground ? 1 : 0) << (bBackground ? "with" : "without") << " a background";
		// Closes the item so that the second pass starts with an empty list.
		Content->bClose = true;
		RunNotificationFrames(Slate, 1);
		EXPECT_TRUE(SlateTest::ListedNotifications().IsEmpty());
	}
}

TEST(SlateNotifications, NothingStaysUpOnceTheApplicationEnds)
{
	{
		// The inner scope ends the application with the notification still up. The manager is
		// reached through a static Get and is asked again afterwards, so leftovers would show
		// there and could leak into later tests.
		SlateTest::FHeadlessSlate Slate;
		FSlateNotificationManager::Get().AddNotification(FNotificationInfo(FText::FromString(TEXT("left over"))));
	}
	EXPECT_TRUE(FSlateNotificationManager::Get().GetNotifications().IsEmpty());
}
