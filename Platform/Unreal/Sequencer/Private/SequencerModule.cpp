/*
 * Keeps the registered track editor factories and runs them for each Sequencer that asks for its
 * own set of editors.
 */
#include "ISequencerModule.h"

#include "Modules/ModuleManager.h"

// The returned handle is the only key for removing the factory again. The property keys are
// ignored.
FDelegateHandle ISequencerModule::RegisterTrackEditor(FOnCreateTrackEditor InOnCreateTrackEditor, TArrayView<FAnimatedPropertyKey>)
{
	const FDelegateHandle Handle(FDelegateHandle::GenerateNewHandle);
	TrackEditorFactories.Add({InOnCreateTrackEditor, Handle});
	return Handle;
}

void ISequencerModule::UnRegisterTrackEditor(FDelegateHandle InHandle)
{
	// An unknown handle removes nothing. Editors already made stay with their Sequencers.
	TrackEditorFactories.RemoveAll([InHandle](const FTrackEditorFactory& Entry) { return Entry.Handle == InHandle; });
}

namespace UE::StandIn
{
	int32 NumRegisteredTrackEditors(const ISequencerModule& Sequencer)
	{
		return Sequencer.TrackEditorFactories.Num();
	}

	TArray<TSharedRef<ISequencerTrackEditor>> CreateTrackEditors(const ISequencerModule& Module, const TSharedRef<ISequencer>& Sequencer)
	{
		TArray<TSharedRef<ISequencerTrackEditor>> Editors;
		for (const ISequencerModule::FTrackEditorFactory& Entry : Module.TrackEditorFactories)
		{
			// Executing an unbound delegate is an error, so such entries are skipped; there can be
			// fewer editors than registered factories.
			if (Entry.Factory.IsBound()) Editors.Add(Entry.Factory.Execute(Sequencer));
		}
		return Editors;
	}
}

IMPLEMENT_MODULE(ISequencerModule, Sequencer)
