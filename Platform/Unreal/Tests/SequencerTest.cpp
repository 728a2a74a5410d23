#include "Editor.h"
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
}
