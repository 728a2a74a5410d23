// The level sequence editor: level sequences open in it, each with a Sequencer of its own.
#include "ILevelSequenceEditorToolkit.h"

#include "MovieSceneSequence.h"
#include "Sequencer.h"

namespace
{
	class FLevelSequenceEditorToolkit : public ILevelSequenceEditorToolkit
	{
	public:
		explicit FLevelSequenceEditorToolkit(UMovieSceneSequence* Sequence) : Sequencer(MakeShared<FSequencer>(Sequence)) {}

		FName GetEditorName() const override { return FName(TEXT("LevelSequenceEditor")); }
		TSharedPtr<ISequencer> GetSequencer() const override { return Sequencer; }

	private:
		TSharedPtr<FSequencer> Sequencer;
	};

	// Registered when the editor's module loads, as the asset type's actions are.
	const bool bRegistered = [] {
		UAssetEditorSubsystem::RegisterEditorForClass(FName(TEXT("LevelSequence")), [](UObject* Asset) -> TSharedPtr<IAssetEditorInstance> {
			return MakeShared<FLevelSequenceEditorToolkit>(static_cast<UMovieSceneSequence*>(Asset));
		});
		return true;
	}();
}
