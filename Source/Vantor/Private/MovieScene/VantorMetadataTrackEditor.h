// FVantorMetadataTrackEditor: Sequencer's editor of the plug-in's metadata tracks: the "Vantor
// Metadata Track" entry of a cine camera binding's track menu, the "Section" button of a metadata
// track's row, and the presentation of its sections.
#pragma once

#include "MovieSceneTrackEditor.h"

class FVantorMetadataTrackEditor : public FMovieSceneTrackEditor
{
public:
	explicit FVantorMetadataTrackEditor(TSharedRef<ISequencer> InSequencer) : FMovieSceneTrackEditor(InSequencer) {}

	static TSharedRef<ISequencerTrackEditor> CreateTrackEditor(TSharedRef<ISequencer> InSequencer) { return MakeShared<FVantorMetadataTrackEditor>(InSequencer); }

	void BuildObjectBindingTrackMenu(FMenuBuilder& MenuBuilder, const TArray<FGuid>& ObjectBindings, const UClass* ObjectClass) override;
	TSharedPtr<SWidget> BuildOutlinerEditWidget(const FGuid& ObjectBinding, UMovieSceneTrack* Track, const FBuildEditWidgetParams& Params) override;
	TSharedRef<ISequencerSection> MakeSectionInterface(UMovieSceneSection& SectionObject, UMovieSceneTrack& Track, FGuid ObjectBinding) override;
	const FSlateBrush* GetIconBrush() const override;
	// Exactly the metadata track class: a subclass does not count.
	bool SupportsType(TSubclassOf<UMovieSceneTrack> TrackClass) const override;
	bool SupportsSequence(UMovieSceneSequence*) const override { return true; }

	// One new metadata track per valid binding, in one undoable step.
	void AddMetadataTrack(TArray<FGuid> ObjectBindings);
	TSharedRef<SWidget> BuildAddSectionMenu(UMovieSceneTrack* Track);
	void AddMetadataSection(UMovieSceneTrack* Track);
};
