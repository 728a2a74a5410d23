#include "Editor.h"
#include "Framework/Docking/TabManager.h"
#include "LevelEditor.h"
#include "Modules/ModuleManager.h"
#include "Widgets/Docking/SDockTab.h"
#include "EditorFrame.h"
#include "ILevelSequenceEditorToolkit.h"
#include "LevelSequence.h"
#include "Subsystems/AssetEditorSubsystem.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
	// The Sequencer of a level sequence opened in its editor raises its events inside the call
	// that causes them, so a listener sees the new state at once.
	TEST(Sequencer, ALevelSequenceOpensWithASequencerWhoseEventsAreSynchronous)
	{
		FEditorFrame Frame;
		ULevelSequence* Sequence = NewObject<ULevelSequence>(CreatePackage(TEXT("/Game/Sequences/Opened")), TEXT("Opened"), RF_Public | RF_Standalone);
		Sequence->Initialize();
		UAssetEditorSubsystem* Editors = GEditor->GetEditorSubsystem<UAssetEditorSubsystem>();
		EXPECT_EQ(Editors, GEditor->GetEditorSubsystem<UAssetEditorSubsystem>());
		EXPECT_EQ(Editors->FindEditorForAsset(Sequence, false), nullptr);
		ASSERT_TRUE(Editors->OpenEditorForAsset(Sequence));
		IAssetEditorInstance* Editor = Editors->FindEditorForAsset(Sequence, false);
		ASSERT_NE(Editor, nullptr);
		TSharedPtr<ISequencer> Sequencer = static_cast<ILevelSequenceEditorToolkit*>(Editor)->GetSequencer();
		ASSERT_TRUE(Sequencer.IsValid());
		EXPECT_EQ(Sequencer->GetRootMovieSceneSequence(), Sequence);
		EXPECT_EQ(Sequencer->GetRootTickResolution(), FFrameRate(24000, 1));

		std::string Events;
		Sequencer->OnPlayEvent().AddLambda([&] { Events += "play "; });
		Sequencer->OnStopEvent().AddLambda([&] { Events += "stop "; });
		Sequencer->OnGlobalTimeChanged().AddLambda([&] { Events += "time" + std::to_string(Sequencer->GetGlobalTime().Time.FrameNumber.Value) + " "; });
		Sequencer->SetPlaybackStatus(EMovieScenePlayerStatus::Playing);
		Sequencer->SetGlobalTime(FFrameTime(800));
		Sequencer->SetGlobalTime(FFrameTime(800));
		Sequencer->Pause();
		Sequencer->Pause();
		EXPECT_EQ(Events, "play time800 stop ");
		// Pause leaves Stopped, as the engine's does.
		EXPECT_EQ(Sequencer->GetPlaybackStatus(), EMovieScenePlayerStatus::Stopped);

		// Closing the editor lets its Sequencer go once nobody holds it.
		const TWeakPtr<ISequencer> Weak = Sequencer;
		Editors->CloseAllEditorsForAsset(Sequence);
		EXPECT_EQ(Editors->FindEditorForAsset(Sequence, false), nullptr);
		EXPECT_TRUE(Weak.IsValid());
		Sequencer.Reset();
		EXPECT_FALSE(Weak.IsValid());
		Sequence->ClearFlags(RF_Standalone);
		Sequence->MarkAsGarbage();
	}

	// A playing Sequencer advances in each frame that begins after its editor opened, by the
	// frame's delta times its speed at the root tick resolution, raising OnGlobalTimeChanged.
	TEST(Sequencer, PlayingAdvancesOnItsOwnTickInTheFramesAfterItsEditorOpened)
	{
		FEditorFrame Frame;
		ULevelSequence* Sequence = NewObject<ULevelSequence>(CreatePackage(TEXT("/Game/Sequences/Ticked")), TEXT("Ticked"), RF_Public | RF_Standalone);
		Sequence->Initialize();
		UAssetEditorSubsystem* Editors = GEditor->GetEditorSubsystem<UAssetEditorSubsystem>();
		ASSERT_TRUE(Editors->OpenEditorForAsset(Sequence, EToolkitMode::Standalone));
		TSharedPtr<ISequencer> Sequencer = static_cast<ILevelSequenceEditorToolkit*>(Editors->FindEditorForAsset(Sequence, false))->GetSequencer();
		int32 Changes = 0;
		Sequencer->OnGlobalTimeChanged().AddLambda([&Changes] { ++Changes; });
		Sequencer->SetPlaybackSpeed(-0.5f);
		Sequencer->OnPlay(false);
		Frame.Run(0.25f);
		EXPECT_EQ(Sequencer->GetGlobalTime().Time, FFrameTime(-3000));
		Frame.Run(0.25f);
		EXPECT_EQ(Sequencer->GetGlobalTime().Time, FFrameTime(-6000));
		EXPECT_EQ(Changes, 2);
		// Toggling a playing Sequencer pauses it; a paused one stands still.
		Sequencer->OnPlay(true);
		EXPECT_EQ(Sequencer->GetPlaybackStatus(), EMovieScenePlayerStatus::Stopped);
		Frame.Run(0.25f);
		EXPECT_EQ(Sequencer->GetGlobalTime().Time, FFrameTime(-6000));
		Sequencer->SetGlobalTime(FFrameTime(100), true);
		EXPECT_EQ(UE::StandIn::GetNumImmediateEvaluations(*Sequencer), 1);
		Sequencer->NotifyMovieSceneDataChanged(EMovieSceneDataChangeType::RefreshAllImmediately);
		ASSERT_EQ(UE::StandIn::GetNotifiedDataChanges(*Sequencer).Num(), 1);

		// The editor shows its Sequencer in the level editor's "Sequencer" tab, which closes on request.
		const TSharedPtr<FTabManager> Tabs = FModuleManager::GetModuleChecked<FLevelEditorModule>(TEXT("LevelEditor")).GetLevelEditorTabManager();
		const TSharedPtr<SDockTab> Tab = Tabs->FindExistingLiveTab(FTabId(TEXT("Sequencer")));
		ASSERT_TRUE(Tab.IsValid());
		EXPECT_TRUE(Tab->RequestCloseTab());
		EXPECT_FALSE(Tabs->FindExistingLiveTab(FTabId(TEXT("Sequencer"))).IsValid());

		Editors->CloseAllEditorsForAsset(Sequence);
		Sequencer.Reset();
		Sequence->ClearFlags(RF_Standalone);
		Sequence->MarkAsGarbage();
	}
}
