// ISequencerTrackEditor: what a Sequencer makes from each registered track editor factory when it
// opens, to show and edit tracks of its kind: the entries it adds to a binding's "Track" menu, the
// edit widget of a track's outliner row, and the presentation of each section.
#pragma once

#include "CoreMinimal.h"
#include "Templates/SubclassOf.h"

class FMenuBuilder;
class ISequencerSection;
class SWidget;
class UClass;
class UMovieSceneSection;
class UMovieSceneSequence;
class UMovieSceneTrack;
struct FSlateBrush;

// What the outliner hands a track row's edit widget.
struct FBuildEditWidgetParams
{
	// Whether the pointer is over the row.
	TAttribute<bool> NodeIsHovered;
	int32 TrackInsertRowIndex = 0;
};

class ISequencerTrackEditor
{
public:
	virtual ~ISequencerTrackEditor() = default;

	// Adds entries to the "Track" menu of the selected bindings, whose objects are of ObjectClass.
	virtual void BuildObjectBindingTrackMenu(FMenuBuilder& MenuBuilder, const TArray<FGuid>& ObjectBindings, const UClass* ObjectClass) = 0;
	// The widget at the end of a track's outliner row; null for none.
	virtual TSharedPtr<SWidget> BuildOutlinerEditWidget(const FGuid& ObjectBinding, UMovieSceneTrack* Track, const FBuildEditWidgetParams& Params) = 0;
	// How a section of a supported track is shown.
	virtual TSharedRef<ISequencerSection> MakeSectionInterface(UMovieSceneSection& SectionObject, UMovieSceneTrack& Track, FGuid ObjectBinding) = 0;
	// The icon of its tracks' rows; null for none.
	virtual const FSlateBrush* GetIconBrush() const = 0;
	// Whether it shows and edits tracks of that class.
	virtual bool SupportsType(TSubclassOf<UMovieSceneTrack> TrackClass) const = 0;
	virtual bool SupportsSequence(UMovieSceneSequence* InSequence) const = 0;
};
