// The review page's "Select Review Clip" section with the plug-in's own review panel content:
// its busy notice while a take records, the panel dropped and made again with the level, its
// black search text, a click on a take and a companion app's choice selecting it for review.
#include "OperatorWindow/OperatorWindowSession.h"

#include "Behaviour/VirtualCameraBehaviour.h"
#include "Blueprint/UserWidget.h"
#include "FileHelpers.h"
#include "Interfaces/IPluginManager.h"
#include "VantorBlueprintFunctionLibrary.h"
#include "VantorFunctions.h"
#include "VantorRuntimeBehaviour.h"
#include "Widgets/Input/SEditableTextBox.h"

namespace
{
	class FReviewPanel : public FOperatorWindowSession
	{
	protected:
		// The plug-in's content, where the review panel is, mounted as the engine mounts it.
		void SetUp() override
		{
			FOperatorWindowSession::SetUp();
			ASSERT_TRUE(IPluginManager::Get().MountExplicitlyLoadedPlugin(TEXT("Vantor")));
		}

		void OpenReviewPage()
		{
			OpenOperatorWindow();
			ASSERT_TRUE(SlateTest::Click(Shown(TEXT("Review"))));
			RunFrames();
		}

		FReviewToolsGUI& Panel() { return FVirtualCameraBehaviour::GetInstance()->OperatorWindow; }

		TSharedPtr<SEditableTextBox> SearchBox()
		{
			const TArray<TSharedRef<SWidget>> Boxes = SlateTest::FindWidgetsOfType(Tab.ToSharedRef(), TEXT("SEditableTextBox"));
			return Boxes.IsEmpty() ? TSharedPtr<SEditableTextBox>() : TSharedPtr<SEditableTextBox>(StaticCastSharedRef<SEditableTextBox>(Boxes[0]));
		}

		// The colour the search box's text was painted in, in the last frame.
		FLinearColor SearchTextColor()
		{
			for (const TSharedRef<SWidget>& Text : SlateTest::FindWidgetsOfType(SearchBox().ToSharedRef(), TEXT("SEditableText")))
			{
				for (const FSlateDrawElement* Element : SlateTest::LastPaintedElements(*Text))
				{
					if (!Element->GetText().IsEmpty()) return Element->GetTint();
				}
			}
			ADD_FAILURE() << "the search box painted no text";
			return FLinearColor::Transparent;
		}
	};
}

TEST_F(FReviewPanel, ThePanelGivesWayToTheBusyNoticeWhileATakeRecordsAndFollowsTheLevel)
{
	const FVantorIdentifier Take = RecordTake();
	OpenReviewPage();
	UUserWidget* Shown = Panel().UserWidget.Get();
	ASSERT_TRUE(Shown);
	EXPECT_TRUE(Shown->GetClass()->GetName().Equals(TEXT("VantorReviewPanel_C"), ESearchCase::IgnoreCase));
	ASSERT_TRUE(SearchBox());
	EXPECT_FALSE(IsShown(TEXT("Vantor is busy taking a recording")));

	// A click on the take in the panel selects it for review.
	const TSharedRef<SWidget> TakeButton = Around(TEXT("Vantor Shot_v1"), TEXT("SButton"));
	ASSERT_TRUE(SlateTest::Click(TakeButton));
	RunFrames();
	ASSERT_EQ(FVantorRuntimeBehaviour::GetInstance()->ReviewTools.GetSelectedRecordings().Num(), 1);
	EXPECT_EQ(FVantorRuntimeBehaviour::GetInstance()->ReviewTools.GetSelectedRecordings()[0].Identifier, Take.Identifier);

	// Its search text is black, focused too.
	ASSERT_TRUE(SlateTest::Click(SearchBox().ToSharedRef()));
	SlateTest::Type(TEXT("Vantor"));
	RunFrames();
	EXPECT_EQ(SearchTextColor(), FLinearColor(0.0f, 0.0f, 0.0f, 1.0f)) << "focused";
	SlateTest::MoveFocusAway();
	RunFrames();
	EXPECT_EQ(SearchTextColor(), FLinearColor(0.0f, 0.0f, 0.0f, 1.0f));

	// The section's switcher: the notice while a take records, the same panel after it.
	const TSharedPtr<SWidget> PanelSlot = Shown->GetCachedWidget();
	ASSERT_TRUE(PanelSlot);
	const TSharedPtr<SWidgetSwitcher> Switcher = StaticCastSharedPtr<SWidgetSwitcher>(PanelSlot->GetParentWidget());
	ASSERT_TRUE(Switcher);
	EXPECT_EQ(Switcher->GetActiveWidgetIndex(), 1);
	ASSERT_TRUE(UVantorFunctions::StartRecording());
	ASSERT_TRUE(RunFramesUntil([] { return UVantorFunctions::IsRecording(); }));
	RunFrames();
	EXPECT_EQ(Switcher->GetActiveWidgetIndex(), 0) << "only the notice";
	UVantorFunctions::StopRecording();
	RunFrames(2);
	EXPECT_EQ(Switcher->GetActiveWidgetIndex(), 1);
	EXPECT_EQ(Panel().UserWidget.Get(), Shown) << "the same panel again";
	EXPECT_EQ(Shown->GetCachedWidget(), PanelSlot);

	// Saving the level keeps it; a tear-down empties the slot, the next level brings a new one.
	UE::StandIn::ScriptSaveAsAnswer(TEXT("/Game/Maps/ReviewStage"));
	ASSERT_TRUE(FEditorFileUtils::SaveCurrentLevel());
	RunFrames();
	EXPECT_EQ(Panel().UserWidget.Get(), Shown);
	const TWeakObjectPtr<UUserWidget> Before = Shown;
	GEditor->LoadMap(TEXT("/Game/Maps/Other"));
	RunFrames();
	ASSERT_TRUE(Panel().UserWidget.IsValid());
	EXPECT_NE(Panel().UserWidget.Get(), Before.Get());
	EXPECT_EQ(Panel().ReviewWidgetSlot->GetWidget(), Panel().UserWidget->GetCachedWidget().ToSharedRef()) << "the new panel in the slot";
}

TEST_F(FReviewPanel, ACompanionAppsChoiceReachesThePanelWhichSelectsTheTake)
{
	const FVantorIdentifier First = RecordTake();
	const FVantorIdentifier Second = RecordTake();
	OpenReviewPage();
	Panel().OnRecordingIDSelected.ExecuteIfBound(static_cast<int32>(Second.Identifier));
	RunFrames();
	ASSERT_EQ(FVantorRuntimeBehaviour::GetInstance()->ReviewTools.GetSelectedRecordings().Num(), 1);
	EXPECT_EQ(FVantorRuntimeBehaviour::GetInstance()->ReviewTools.GetSelectedRecordings()[0].Identifier, Second.Identifier);
	Panel().OnRecordingIDSelected.ExecuteIfBound(0);
	RunFrames();
	EXPECT_EQ(FVantorRuntimeBehaviour::GetInstance()->ReviewTools.GetSelectedRecordings()[0].Identifier, Second.Identifier) << "0 selects nothing";
	EXPECT_NE(First.Identifier, Second.Identifier);
}
