/*
 * Drives the review tools with selections of takes and checks what follows: the take under review,
 * the export range, the commit of a field being edited and the offer to open a take's level.
 * NotifySelectionChange is the way in, and it returns false where the selection puts no take under
 * review. With its second argument true, a take from a level that is not open raises a question; a
 * Yes only notes the map change, and the next frame carries it out. Dialog answers therefore have
 * to be scripted before the call or frame that asks, and TakeShownDialogs empties the list so that
 * a later count starts from zero.
 */
#include "../Playback/PlaybackSession.h"
#include "Review/ReviewTools.h"
#include "UserInput.h"
#include "Widgets/Input/SEditableTextBox.h"
#include "Widgets/SWindow.h"

#include <string>

using namespace Tessaly::API;

namespace
{
	class FReviewSelection : public FPlaybackSession
	{
	protected:
		FReviewTools& Tools() { return Behaviour().ReviewTools; }

		// The take's stored level, as a take recorded in it stores it.
		static void StoreLevel(uint32 Take, const char* Path)
		{
			// Count has to match the number of items filled in, here the one at index 0. A failed
			// ASSERT ends only this helper and the calling test goes on.
			Tessaly::RecordingLevels Levels;
			Levels.Levels.Count = 1;
			Levels.Levels.Items[0].Asset = Path;
			ASSERT_TRUE(REC_SetRecordingLevels(static_cast<int32>(Take), &Levels));
		}

		// Reads the editor's own world, also while a play copy is the current one. The result has
		// the package and the object name, as in "/Game/Maps/Stage.Stage".
		static FString EditorWorldPath() { return GEditor->GetEditorWorldContext().World()->GetPathName(); }
	};

	// The object name goes from the dot on, and the play prefix goes with its whole number:
	// "/Game/Maps/UEDPIE_12_Stage.UEDPIE_12_Stage" becomes "/Game/Maps/Stage". The prefix is
	// matched in either case, a path with neither part stays as it is, and an empty path also
	// counts as success.
	TEST(NormalizeLevelPath, DropsTheWholePlayInstanceAndTheObjectName)
	{
		const struct
		{
			const TCHAR* Path;
			const TCHAR* Normalised;
		} Cases[] = {
			{TEXT("/Game/Maps/Stage.Stage"), TEXT("/Game/Maps/Stage")},
			{TEXT("/Game/Maps/UEDPIE_0_Stage.UEDPIE_0_Stage"), TEXT("/Game/Maps/Stage")},
			{TEXT("/Game/Maps/UEDPIE_12_Stage.UEDPIE_12_Stage"), TEXT("/Game/Maps/Stage")},
			{TEXT("/Game/Maps/uedpie_3_Stage.Stage:PersistentLevel"), TEXT("/Game/Maps/Stage")},
			{TEXT("/Game/Maps/Stage"), TEXT("/Game/Maps/Stage")},
			{TEXT(""), TEXT("")},
		};
		for (const auto& Case : Cases)
		{
			// The function changes its argument in place, so each case works on a copy of its
			// literal.
			FString Path = Case.Path;
			EXPECT_TRUE(NormalizeLevelPath(Path));
			EXPECT_EQ(Path, FString(Case.Normalised)) << TCHAR_TO_UTF8(Case.Path);
		}
	}

	TEST_F(FReviewSelection, TwoTakesSelectNoneForReviewButBothAreKept)
	{
		const uint32 First = RecordTake(0.5);
		const uint32 Second = RecordTake(0.5);
		// The return value speaks of the review, not of the selection: it is false here, yet both
		// takes are kept in the order they were given.
		EXPECT_FALSE(Tools().NotifySelectionChange({FVantorIdentifier{First}, FVantorIdentifier{Second}}, false));
		EXPECT_EQ(Tools().GetReviewSequence().Identifier, 0u);
		ASSERT_EQ(Tools().GetSelectedRecordings().Num(), 2);
		EXPECT_EQ(Tools().GetSelectedRecordings()[1].Identifier, Second);
	}

	TEST_F(FReviewSelection, TheReviewedTakeIsShownOnlyOnTheReviewPage)
	{
		const uint32 Take = RecordTake(0.5);
		ASSERT_TRUE(Tools().NotifySelectionChange({FVantorIdentifier{Take}}, false));
		EXPECT_EQ(Tools().GetReviewSequence().Identifier, Take);
		GetMutableDefault<UVirtualCameraPluginSettings>()->bUIInReview = false;
		// The selection has not changed, only the page. The take comes back two lines below
		// without being selected again, so the 0 hides it and does not drop it.
		EXPECT_EQ(Tools().GetReviewSequence().Identifier, 0u);
		// Additive recording needs the reviewed take also away from the review page.
		Behaviour().SetAdditiveRecordingMode(true);
		EXPECT_EQ(Tools().GetReviewSequence().Identifier, Take);
		Behaviour().SetAdditiveRecordingMode(false);
	}

	TEST_F(FReviewSelection, ATakeOfALevelIsVisibleWhileThatLevelPlaysInTheEditor)
	{
		const uint32 Take = RecordTake(0.5);
		StoreLevel(Take, "/Game/Maps/Stage.Stage");
		GEditor->LoadMap(TEXT("/Game/Maps/Stage"));
		Frame->StartPlayInEditor();
		Frame->Run(0.016f);
		// The world in play carries the prefix while the take stores the plain path, so the two
		// match only once both are normalised.
		ASSERT_EQ(FVantorRuntimeBehaviour::GetCurrentWorld()->GetPathName(), FString(TEXT("/Game/Maps/UEDPIE_0_Stage.UEDPIE_0_Stage")));
		EXPECT_TRUE(Tools().ShouldRecordingBeVisible(FVantorIdentifier{Take}));
		StoreLevel(Take, "/Game/Maps/Other.Other");
		EXPECT_FALSE(Tools().ShouldRecordingBeVisible(FVantorIdentifier{Take}));
		Frame->EndPlayInEditor();
		Frame->Run(0.016f);
	}

	TEST_F(FReviewSelection, AnsweringYesOpensTheTakesLevelOnTheNextTickAfterTheReviewWidgetGoes)
	{
		const uint32 Take = RecordTake(0.5);
		StoreLevel(Take, "/Game/Maps/Stage.Stage");
		GEditor->LoadMap(TEXT("/Game/Maps/Stage"));
		GEditor->LoadMap(TEXT("/Game/Maps/Other"));
		// The stage's first world goes, as the engine's map load collects it.
		Frame->CollectGarbage();
		// Empties the list, so that the one dialog counted below is the question raised by the
		// selection.
		UE::StandIn::TakeShownDialogs();
		std::string Events;
		// Notes the open level at the moment of the broadcast, which shows both that the widget
		// goes before the map changes and that the old level is still open then. Both handlers
		// capture the local string by reference, so they must be removed before the test returns.
		// For that reason nothing between here and the removal is an ASSERT, which would return
		// early.
		const FDelegateHandle Widget = FVantorRuntimeDelegates::OnDestroyReviewEditorWidget.AddLambda([&] { Events += "widget in " + std::string(TCHAR_TO_UTF8(*EditorWorldPath())) + "; "; });
		const FDelegateHandle MapChange = FEditorDelegates::MapChange.AddLambda([&](uint32) { Events += "map; "; });

		UE::StandIn::ScriptDialogAnswer(EAppReturnType::Yes);
		EXPECT_TRUE(Tools().NotifySelectionChange({FVantorIdentifier{Take}}, true));
		const TArray<UE::StandIn::FShownDialog> Shown = UE::StandIn::TakeShownDialogs();
		EXPECT_EQ(Shown.Num(), 1);
		if (!Shown.IsEmpty()) { EXPECT_EQ(Shown.Last().Message, FString(TEXT("This recording was created in a level (/Game/Maps/Stage) that is currently not open. Do you want to open it now?"))); }
		EXPECT_TRUE(Tools().ShouldChangeMap());
		// The answer alone must not load anything: the old level is still open and neither handler
		// has run.
		EXPECT_EQ(EditorWorldPath(), FString(TEXT("/Game/Maps/Other.Other")));
		EXPECT_EQ(Events, "");

		Frame->Run(0.016f);
		FVantorRuntimeDelegates::OnDestroyReviewEditorWidget.Remove(Widget);
		FEditorDelegates::MapChange.Remove(MapChange);
		EXPECT_FALSE(Tools().ShouldChangeMap());
		EXPECT_EQ(EditorWorldPath(), FString(TEXT("/Game/Maps/Stage.Stage")));
		// rfind with position 0 is a test for the beginning of the string, so further events after
		// these two are allowed.
		EXPECT_EQ(Events.rfind("widget in /Game/Maps/Other.Other; map; ", 0), 0u) << Events;
	}

	TEST_F(FReviewSelection, ATakeWhoseLevelIsNoMapOpensTheLevelPickerInstead)
	{
		const uint32 Take = RecordTake(0.5);
		StoreLevel(Take, "/Game/Maps/Gone.Gone");
		UE::StandIn::TakeShownDialogs();
		UE::StandIn::ScriptDialogAnswer(EAppReturnType::Yes);
		ASSERT_TRUE(Tools().NotifySelectionChange({FVantorIdentifier{Take}}, true));
		// Drops the question about opening the level, so that the next list holds only what the
		// frame shows.
		UE::StandIn::TakeShownDialogs();
		const FString Before = EditorWorldPath();
		// The counter runs on for the whole process, so the test compares it with its value from
		// before.
		const int32 Pickers = UE::StandIn::GetNumLevelPickersShown();
		// The unsaved level stays unsaved.
		UE::StandIn::ScriptSaveAsAnswer(TEXT(""));
		// Answers the failure message that the frame below shows; without a map at the stored path
		// the load cannot succeed.
		UE::StandIn::ScriptDialogAnswer(EAppReturnType::Ok);
		Frame->Run(0.016f);
		const TArray<UE::StandIn::FShownDialog> Shown = UE::StandIn::TakeShownDialogs();
		ASSERT_EQ(Shown.Num(), 1);
		EXPECT_EQ(Shown[0].Message, FString(TEXT("Something went wrong, couldn't load map from path /Game/Maps/Gone. Maybe the level was moved or deleted. Try to open it manually.")));
		EXPECT_EQ(UE::StandIn::GetNumLevelPickersShown(), Pickers + 1);
		EXPECT_EQ(EditorWorldPath(), Before);
		EXPECT_TRUE(Log.Contains(TEXT("VantorLog"), ELogVerbosity::Error, TEXT("Something went wrong, couldn't load map from path /Game/Maps/Gone. Maybe the level was moved or deleted. Try to open it manually.")));
	}

	TEST_F(FReviewSelection, ANewSelectionSetsTheExportRangeAndTheSameOneOnlyLogs)
	{
		const uint32 Take = RecordTake(1.0);
		ASSERT_TRUE(Tools().NotifySelectionChange({FVantorIdentifier{Take}}, false));
		// The range is counted from zero and includes its last frame, so a take of 30 frames gives
		// 0 to 29.
		FReviewExportSettings Export = UVantorFunctions::GetReviewExportSettings();
		EXPECT_EQ(Export.FrameStart, 0);
		// The take's last frame, the one its whole-take export ends with.
		EXPECT_EQ(Export.FrameEnd, Tessaly::API::REV_GetNumFrames(static_cast<int32>(Take)) - 1);
		EXPECT_GT(Export.FrameEnd, 0);

		// A start the selection would never set itself. If selecting the same take set the range
		// anew, it would be back at 0.
		Export.FrameStart = 5;
		UVantorFunctions::SetReviewExportSettings(Export);
		ASSERT_TRUE(Tools().NotifySelectionChange({FVantorIdentifier{Take}}, false));
		EXPECT_EQ(UVantorFunctions::GetReviewExportSettings().FrameStart, 5);
		int32 Lines = 0;
		for (const FLogCapture::FLine& Line : Log.Lines())
		{
			Lines += Line.Text == FString::Printf(TEXT("Reviewing Sequence %d"), Take) && Line.Verbosity == ELogVerbosity::Log;
		}
		// One line for each of the two calls: the second is logged although it changed nothing.
		EXPECT_EQ(Lines, 2);
	}

	TEST_F(FReviewSelection, AFieldBeingEditedCommitsForTheTakeItWasEditedForBeforeANewSelection)
	{
		const uint32 First = RecordTake(0.5);
		const uint32 Second = RecordTake(0.5);
		// Keeps the take under review at the moment of the commit, since the text alone would not
		// show whether the commit came before or after the switch.
		struct FCommit
		{
			FString Text;
			uint32 ReviewedThen;
		};
		TArray<FCommit> Commits;
		const TSharedRef<SEditableTextBox> Field = SNew(SEditableTextBox).OnTextCommitted_Lambda([&](const FText& Text, ETextCommit::Type) {
			Commits.Add({Text.ToString(), Tools().GetReviewSequence().Identifier});
		});
		// The field needs a window to take the keyboard focus, and the frame after this lets Slate
		// lay it out before it is clicked.
		const TSharedRef<SWindow> Window = FSlateApplication::Get().AddWindow(SNew(SWindow).ClientSize(FVector2D(300.0, 60.0))[Field]);
		Frame->Run(0.016f);
		ASSERT_TRUE(Tools().NotifySelectionChange({FVantorIdentifier{First}}, false));

		struct FCase
		{
			const char* Name;
			TArray<FVantorIdentifier> Selection;
			const TCHAR* Typed;
		};
		// The cases build on each other. The first starts with First under review and ends with
		// Second, so the second case must commit for Second, although the selection it makes
		// leaves no take under review.
		const FCase Cases[] = {
			{"another take", {FVantorIdentifier{Second}}, TEXT("Note for the first")},
			{"two takes", {FVantorIdentifier{First}, FVantorIdentifier{Second}}, TEXT("Note for the second")},
		};
		uint32 Reviewed = First;
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(Case.Name);
			Commits.Reset();
			ASSERT_TRUE(SlateTest::Click(Field));
			SlateTest::Type(Case.Typed);
			ASSERT_NE(FSlateApplication::Get().GetKeyboardFocusedWidget(), nullptr);
			Tools().NotifySelectionChange(Case.Selection, false);
			// Losing the focus is what makes the field commit, so the selection has to clear it
			// before it changes the reviewed take.
			EXPECT_EQ(FSlateApplication::Get().GetKeyboardFocusedWidget(), nullptr);
			ASSERT_EQ(Commits.Num(), 1);
			EXPECT_EQ(Commits[0].Text, FString(Case.Typed));
			EXPECT_EQ(Commits[0].ReviewedThen, Reviewed);
			// Carries the take now under review into the next case, as the one its commit has to
			// name.
			Reviewed = Tools().GetReviewSequence().Identifier;
			Field->SetText(FText());
		}
		FSlateApplication::Get().RequestDestroyWindow(Window);
		Frame->Run(0.016f);
	}

	// Closing the master sequence's Sequencer would rewind it under the running take.
	TEST_F(FReviewSelection, ASelectionDuringATakeIsRefusedBeforeAnythingCloses)
	{
		const uint32 Take = RecordTake(0.5);
		Frame->Run(0.016f);
		ScriptNeverSavedLevelAnswers();
		ASSERT_TRUE(REC_StartRecording());
		// Two frames move the sequence off its start. The ASSERT on the time below depends on it:
		// at time 0 a rewind could not be seen.
		Frame->Run(0.125f);
		Frame->Run(0.125f);
		ISequencer* Sequencer = Behaviour().Playback.GetSequencer();
		ASSERT_NE(Sequencer, nullptr);
		const FFrameTime During = Sequencer->GetGlobalTime().Time;
		ASSERT_GT(During, FFrameTime(0));

		EXPECT_FALSE(Tools().NotifySelectionChange({FVantorIdentifier{Take}}, false));
		EXPECT_TRUE(Log.Contains(TEXT("VantorLog"), ELogVerbosity::Warning, TEXT("Attempting to change selection while recording.")));
		EXPECT_EQ(Behaviour().Playback.GetSequencer(), Sequencer);
		EXPECT_NE(Editors()->FindEditorForAsset(Master, false), nullptr);
		// No frame runs between the two readings, so the time must be exactly the same; closing
		// and reopening the editor would show here or in the pointer above.
		EXPECT_EQ(Sequencer->GetGlobalTime().Time, During);
		EXPECT_TRUE(REC_IsRecording());
		EXPECT_EQ(Tools().GetReviewSequence().Identifier, 0u);
	}
}
