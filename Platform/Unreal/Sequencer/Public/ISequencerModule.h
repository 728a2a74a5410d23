// ISequencerModule: the Sequencer module, with the track editor factories other modules register.
#pragma once

#include "Containers/ArrayView.h"
#include "CoreMinimal.h"
#include "ISequencerTrackEditor.h"
#include "Modules/ModuleInterface.h"

class ISequencer;

DECLARE_DELEGATE_RetVal_OneParam(TSharedRef<ISequencerTrackEditor>, FOnCreateTrackEditor, TSharedRef<ISequencer>);

// A property type a track editor animates.
struct FAnimatedPropertyKey
{
	FName PropertyTypeName;
};

class ISequencerModule;

namespace UE::StandIn
{
	// How many track editor factories are registered now.
	SEQUENCER_API int32 NumRegisteredTrackEditors(const ISequencerModule& Sequencer);
	// One editor for that Sequencer from each factory registered now, in registration order.
	SEQUENCER_API TArray<TSharedRef<ISequencerTrackEditor>> CreateTrackEditors(const ISequencerModule& Module, const TSharedRef<ISequencer>& Sequencer);
}

class SEQUENCER_API ISequencerModule : public IModuleInterface
{
public:
	FDelegateHandle RegisterTrackEditor(FOnCreateTrackEditor InOnCreateTrackEditor, TArrayView<FAnimatedPropertyKey> AnimatedPropertyTypes = TArrayView<FAnimatedPropertyKey>());
	void UnRegisterTrackEditor(FDelegateHandle InHandle);

private:
	friend int32 UE::StandIn::NumRegisteredTrackEditors(const ISequencerModule&);
	friend TArray<TSharedRef<ISequencerTrackEditor>> UE::StandIn::CreateTrackEditors(const ISequencerModule&, const TSharedRef<ISequencer>&);

	struct FTrackEditorFactory
	{
		FOnCreateTrackEditor Factory;
		FDelegateHandle Handle;
	};

	TArray<FTrackEditorFactory> TrackEditorFactories;
};
