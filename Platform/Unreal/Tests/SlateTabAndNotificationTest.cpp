// Tabs shown in windows of their own, and notifications listed until they fade out.
#include "EnginePrinters.h"
#include "Framework/Docking/TabManager.h"
#include "Framework/Notifications/NotificationManager.h"
#include "HeadlessSlate.h"
#include "SlateState.h"
#include "UserInput.h"
#include "Widgets/Layout/SBorder.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/Notifications/INotificationWidget.h"
#include "Widgets/SCompoundWidget.h"

#include <gtest/gtest.h>

namespace
{
	class SlateTabs : public testing::Test
	{
	protected:
		void SetUp() override
		{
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

		SlateTest::FHeadlessSlate Slate;
		FTabManager Tabs;
		TWeakPtr<SBorder> WeakContent;
		TSharedPtr<SBorder> Content;
		int32 Spawned = 0;
		int32 Closed = 0;
		int32 ContentPresses = 0;
	};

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

		void Construct(const FArguments&) {}
		void Tick(const FGeometry&, const double, const float) override
		{
			++Ticks;
			const TSharedPtr<SNotificationItem> Pinned = Item.Pin();
			if (!bClose || !Pinned) return;
			Pinned->SetFadeOutDuration(0.0f);
			Pinned->SetExpireDuration(0.0f);
			Pinned->ExpireAndFadeout();
		}
		void OnSetCompletionState(SNotificationItem::ECompletionState) override {}
		TSharedRef<SWidget> AsWidget() override { return AsShared(); }

		TWeakPtr<SNotificationItem> Item;
		int32 Ticks = 0;
		bool bClose = false;
	};
}

TEST_F(SlateTabs, AnInvokedTabIsShownLaidOutAndRoutedInAWindowOfItsOwn)
{
	const TSharedPtr<SDockTab> Tab = Tabs.TryInvokeTab(FName(TEXT("Review")));
	ASSERT_TRUE(Tab.IsValid());
	Slate.RunFrames();
	ASSERT_EQ(SlateTest::OpenTabs().Num(), 1);
	EXPECT_EQ(&SlateTest::OpenTabs()[0].Get(), Tab.Get());
	EXPECT_EQ(Tab->GetTabRole(), ETabRole::NomadTab);
	EXPECT_EQ(Tab->GetParentWindow()->GetTitle().ToString(), FString(TEXT("Review")));
	EXPECT_EQ(Tab->GetParentWindow()->GetClientSizeInScreen(), FVector2D(800.0, 600.0));
	EXPECT_EQ(Tab->GetCachedGeometry().GetLocalSize(), FVector2D(800.0, 600.0));
	ASSERT_TRUE(SlateTest::Click(Content.ToSharedRef()));
	EXPECT_EQ(ContentPresses, 1);
	EXPECT_EQ(Tabs.TryInvokeTab(FName(TEXT("Review"))), Tab);
	EXPECT_EQ(Spawned, 1);
}

// A nomad tab without a label of its own shows its spawner's display name; one with a label
// keeps it.
TEST(SlateNomadTabs, ASpawnedTabIsLabelledWithItsSpawnersDisplayNameUnlessItHasItsOwn)
{
	SlateTest::FHeadlessSlate Slate;
	const TSharedRef<FGlobalTabmanager> Tabs = FGlobalTabmanager::Get();
	struct FLabelCase
	{
		const TCHAR* TabId;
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
		Slate.RunFrames();
		Tabs->UnregisterNomadTabSpawner(Case.TabId);
	}
}

TEST_F(SlateTabs, AClosedTabGoesAtTheNextFrameAndReleasesItsContent)
{
	TSharedPtr<SDockTab> Tab = Tabs.TryInvokeTab(FName(TEXT("Review")));
	Slate.RunFrames();
	WeakContent = Content;
	Content.Reset();

	EXPECT_TRUE(Tab->RequestCloseTab());
	EXPECT_EQ(SlateTest::OpenTabs().Num(), 1);
	EXPECT_EQ(Closed, 0);
	Slate.RunFrames();
	EXPECT_TRUE(SlateTest::OpenTabs().IsEmpty());
	EXPECT_EQ(Closed, 1);
	EXPECT_FALSE(WeakContent.IsValid());
	EXPECT_FALSE(Tab->RequestCloseTab());

	const TSharedPtr<SDockTab> Again = Tabs.TryInvokeTab(FName(TEXT("Review")));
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
	RunNotificationFrames(Slate, 100);
	ASSERT_EQ(SlateTest::ListedNotifications().Num(), 1);

	Item->SetCompletionState(SNotificationItem::CS_Fail);
	Item->ExpireAndFadeout();
	RunNotificationFrames(Slate, 29);
	EXPECT_EQ(SlateTest::ListedNotifications().Num(), 1);
	EXPECT_EQ(Item->GetCompletionState(), SNotificationItem::CS_Fail);
	RunNotificationFrames(Slate, 2);
	EXPECT_TRUE(SlateTest::ListedNotifications().IsEmpty());
}

TEST(SlateNotifications, AContentWidgetTicksWithItsItemAndCanCloseItAtOnce)
{
	SlateTest::FHeadlessSlate Slate;
	const TSharedRef<SClosingNotification> Content = SNew(SClosingNotification);
	FNotificationInfo Info(Content);
	Info.bFireAndForget = false;
	EXPECT_EQ(Info.WidthOverride, TOptional<float>(320.0f));
	Content->Item = FSlateNotificationManager::Get().AddNotification(Info);
	RunNotificationFrames(Slate, 3);
	EXPECT_EQ(Content->Ticks, 3);
	ASSERT_EQ(SlateTest::ListedNotifications().Num(), 1);
	EXPECT_EQ(&SlateTest::ListedNotifications()[0]->GetChildren()->GetChildAt(0).Get(), &Content.Get()) << "shown in place of the text";

	Content->bClose = true;
	RunNotificationFrames(Slate, 1);
	EXPECT_TRUE(SlateTest::ListedNotifications().IsEmpty()) << "no expiry and no fade left";
}

TEST(SlateNotifications, NothingStaysUpOnceTheApplicationEnds)
{
	{
		SlateTest::FHeadlessSlate Slate;
		FSlateNotificationManager::Get().AddNotification(FNotificationInfo(FText::FromString(TEXT("left over"))));
	}
	EXPECT_TRUE(FSlateNotificationManager::Get().GetNotifications().IsEmpty());
}
