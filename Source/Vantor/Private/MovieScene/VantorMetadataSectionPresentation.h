// FVantorMetadataSection: how the Sequencer shows a metadata section: its label as title, its
// background, 81 high.
#pragma once

#include "ISequencer.h"
#include "ISequencerSection.h"

class FVantorMetadataSection : public ISequencerSection
{
public:
	FVantorMetadataSection(UMovieSceneSection& InSection, TWeakPtr<ISequencer> InSequencer) : Section(&InSection), Sequencer(InSequencer) {}

	UMovieSceneSection* GetSectionObject() override { return Section; }
	int32 OnPaintSection(FSequencerSectionPainter& InPainter) const override { return InPainter.PaintSectionBackground(); }
	// The section's lens and camera label; "N/A" for a section of another class.
	FText GetSectionTitle() const override;
	float GetSectionHeight() const override { return 81.0f; }

private:
	UMovieSceneSection* Section;
	TWeakPtr<ISequencer> Sequencer;
};
