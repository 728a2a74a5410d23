// The review page's "Select Review Clip" section with the plug-in's own review panel content:
// its busy notice while a take records, the panel dropped and made again with the level, its
// black search text, a click on a take and a companion app's choice selecting it for review; its
// take list following renames, the search and takes copied in from outside, with rows made only
// for the takes in view.
#include "OperatorWindow/OperatorWindowSession.h"
#include "OperatorWindow/TakeFileDocument.h"

#include "Behaviour/VirtualCameraBehaviour.h"
#include "Blueprint/UserWidget.h"
#include "FileHelpers.h"
#include "Interfaces/IPluginManager.h"
#include "ListInput.h"
#include "VantorBlueprintFunctionLibrary.h"
#include "VantorFunctions.h"
#include "VantorRuntimeBehaviour.h"
#include "Widgets/Input/SEditableTextBox.h"
#include "Widgets/Views/STableViewBase.h"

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

namespace
{
	// The panel's take list: its rows, the takes' titles and take files copied in from outside.
	class FReviewTakeList : public FReviewPanel
	{
	protected:
		// The titles of the list's buttons, top to bottom, as they painted in the last frame.
		TArray<FString> ShownTakes()
		{
			TArray<FString> Titles;
			for (const TSharedRef<SWidget>& Row : SlateTest::ListRows(TakeList()))
			{
				const TArray<TSharedRef<SWidget>> Texts = SlateTest::FindWidgetsOfType(Row, TEXT("STextBlock"));
				if (!Texts.IsEmpty()) Titles.Add(StaticCastSharedRef<STextBlock>(Texts[0])->GetText().ToString());
			}
			return Titles;
		}

		STableViewBase& TakeList()
		{
			const TArray<TSharedRef<SWidget>> Lists = SlateTest::FindWidgetsOfType(Tab.ToSharedRef(), TEXT("SListView<FTakeEntryPtr>"));
			EXPECT_EQ(Lists.Num(), 1);
			return static_cast<STableViewBase&>(Lists[0].Get());
		}

		static FString Title(FVantorIdentifier Take)
		{
			FRecordingSettings Settings;
			EXPECT_TRUE(UVantorFunctions::GetRecordingConfiguration(Take, Settings));
			return Settings.RecordingName + TEXT("_v") + FString::FromInt(Settings.Version);
		}

		// A copy of the take's file under another id, as a take written elsewhere and copied in.
		static void CopyTakeFile(FVantorIdentifier Take, uint32 Id, const std::filesystem::path& Into)
		{
			nlohmann::json Document = TakeFile::Read(Take);
			Document["ID"] = Id;
			const std::string Image = TakeFile::ReadBytes(TakeFile::PathOf(Take));
			std::ofstream(Into / (std::to_string(Id) + "_Take.rec"), std::ios::binary) << Image.substr(0, TakeFile::DocumentStart(Image)) << Document.dump(4);
		}

		static std::filesystem::path RecordingsFolder() { return std::filesystem::path(TCHAR_TO_UTF8(*FPaths::ProjectDir())) / "Recordings"; }

		void RunSeconds(float Seconds)
		{
			for (float Run = 0.0f; Run < Seconds; Run += 1.0f / 30.0f) RunFrames();
		}
	};
}

TEST_F(FReviewTakeList, TheSearchKeepsTheTakesWhoseTitleHoldsItAndARenameShowsAtOnce)
{
	const FVantorIdentifier First = RecordTake();
	const FVantorIdentifier Second = RecordTake();
	ASSERT_TRUE(UVantorFunctions::SetRecordingName(Second, TEXT("Crane"), 3));
	RunFrames();
	OpenReviewPage();
	EXPECT_EQ(ShownTakes(), (TArray<FString>{Title(First), TEXT("Crane_v3")}));

	const TArray<TSharedRef<SWidget>> Boxes = SlateTest::FindWidgetsOfType(Tab.ToSharedRef(), TEXT("SEditableTextBox"));
	ASSERT_FALSE(Boxes.IsEmpty());
	ASSERT_TRUE(SlateTest::Click(Boxes[0]));
	SlateTest::Type(TEXT("crane"));
	RunFrames(2);
	EXPECT_EQ(ShownTakes(), TArray<FString>{TEXT("Crane_v3")}) << "the search ignores case";

	// A rename is told by the take's change event, not by a count of the files.
	ASSERT_TRUE(UVantorFunctions::SetRecordingName(First, TEXT("Crane dolly"), 1));
	RunFrames(2);
	EXPECT_EQ(ShownTakes(), (TArray<FString>{TEXT("Crane dolly_v1"), TEXT("Crane_v3")}));

	// A click on a row selects its take for review.
	ASSERT_TRUE(SlateTest::Click(Around(TEXT("Crane_v3"), TEXT("SButton"))));
	RunFrames();
	ASSERT_EQ(FVantorRuntimeBehaviour::GetInstance()->ReviewTools.GetSelectedRecordings().Num(), 1);
	EXPECT_EQ(FVantorRuntimeBehaviour::GetInstance()->ReviewTools.GetSelectedRecordings()[0].Identifier, Second.Identifier);
}

TEST_F(FReviewTakeList, TakesRemovedOrCopiedInFromOutsideShowWithinASecond)
{
	const FVantorIdentifier Take = RecordTake();
	OpenReviewPage();
	ASSERT_EQ(ShownTakes(), TArray<FString>{Title(Take)});

	CopyTakeFile(Take, 40, RecordingsFolder());
	RunSeconds(1.1f);
	EXPECT_EQ(ShownTakes(), (TArray<FString>{Title(Take), Title(Take)})) << "the copy, under its own id";

	const std::filesystem::path Copy = RecordingsFolder() / "40_Take.rec";
	ASSERT_TRUE(std::filesystem::remove(Copy));
	RunSeconds(1.1f);
	EXPECT_EQ(ShownTakes(), TArray<FString>{Title(Take)});
}

TEST_F(FReviewTakeList, OfALongListOnlyTheRowsInViewAreMade)
{
	const FVantorIdentifier Take = RecordTake();
	for (uint32 Id = 100; Id < 1100; ++Id) CopyTakeFile(Take, Id, RecordingsFolder());
	ASSERT_EQ(UVantorFunctions::GetNumRecordings(), 1);
	ASSERT_EQ(UVantorFunctions::GetNumRecordings(), 1001) << "the copies loaded";
	OpenReviewPage();
	RunFrames();
	const int32 Shown = ShownTakes().Num();
	EXPECT_GT(Shown, 0);
	EXPECT_LT(Shown, 100) << "a window holds far fewer than a thousand rows";
	EXPECT_LT(TakeList().GetNumRowsGeneratedSoFar(), 200);
}
