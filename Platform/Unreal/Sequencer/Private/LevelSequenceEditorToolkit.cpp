// The level sequence editor: level sequences open in it, each with a Sequencer of its own, shown
// in the level editor's "Sequencer" tab.
#include "ILevelSequenceEditorToolkit.h"

#include "Framework/Docking/TabManager.h"
#include "LevelEditor.h"
#include "Modules/ModuleManager.h"
#include "MovieSceneSequence.h"
#include "Sequencer.h"
#include "Widgets/Docking/SDockTab.h"

namespace
{
	const FName SequencerTabId(TEXT("Sequencer"));

	class FLevelSequenceEditorToolkit : public ILevelSequenceEditorToolkit
	{
	public:
		explicit FLevelSequenceEditorToolkit(UMovieSceneSequence* Sequence) : Sequencer(MakeShared<FSequencer>(Sequence))
		{
			Sequencer->MakeTrackEditors(Sequencer.ToSharedRef());
			FLevelEditorModule* LevelEditor = FModuleManager::GetModulePtr<FLevelEditorModule>(TEXT("LevelEditor"));
			const TSharedPtr<FTabManager> Tabs = LevelEditor ? LevelEditor->GetLevelEditorTabManager() : nullptr;
			if (!Tabs) return;
			// One tab shows the Sequencer of whichever editor is in front; each editor holds it.
			Tabs->RegisterTabSpawner(SequencerTabId, [] { return MakeShared<SDockTab>(); });
			SequencerTab = Tabs->TryInvokeTab(FTabId(SequencerTabId));
		}

		FName GetEditorName() const override { return FName(TEXT("LevelSequenceEditor")); }
		TSharedPtr<ISequencer> GetSequencer() const override { return Sequencer; }

	private:
		TSharedPtr<FSequencer> Sequencer;
		TSharedPtr<SDockTab> SequencerTab;
	};

	// Registered when the editor's module loads, as the asset type's actions are.
	const bool bRegistered = [] {
		UAssetEditorSubsystem::RegisterEditorForClass(FName(TEXT("LevelSequence")), [](UObject* Asset) -> TSharedPtr<IAssetEditorInstance> {
			return MakeShared<FLevelSequenceEditorToolkit>(static_cast<UMovieSceneSequence*>(Asset));
		});
		return true;
	}();
}
