#include "ISequencerModule.h"

#include "Modules/ModuleManager.h"

FDelegateHandle ISequencerModule::RegisterTrackEditor(FOnCreateTrackEditor InOnCreateTrackEditor, TArrayView<FAnimatedPropertyKey>)
{
	const FDelegateHandle Handle(FDelegateHandle::GenerateNewHandle);
	TrackEditorFactories.Add({InOnCreateTrackEditor, Handle});
	return Handle;
}

void ISequencerModule::UnRegisterTrackEditor(FDelegateHandle InHandle)
{
	TrackEditorFactories.RemoveAll([InHandle](const FTrackEditorFactory& Entry) { return Entry.Handle == InHandle; });
}

namespace UE::StandIn
{
	int32 NumRegisteredTrackEditors(const ISequencerModule& Sequencer)
	{
		return Sequencer.TrackEditorFactories.Num();
	}
}

IMPLEMENT_MODULE(ISequencerModule, Sequencer)
