// ISequencerSection: how the Sequencer shows one section of a track: its title, height and
// painting. FSequencerSectionPainter: what a section paints with.
#pragma once

#include "CoreMinimal.h"
#include "MVVM/ViewModels/ViewDensity.h"

class UMovieSceneSection;

class SEQUENCER_API FSequencerSectionPainter
{
public:
	virtual ~FSequencerSectionPainter() = default;
	// Paints the section's background in its track's colour; the layer painted on.
	virtual int32 PaintSectionBackground(const FLinearColor& Tint) = 0;
	int32 PaintSectionBackground() { return PaintSectionBackground(FLinearColor::White); }

	// The layer the section starts painting on.
	int32 LayerId = 0;
};

class SEQUENCER_API ISequencerSection
{
public:
	virtual ~ISequencerSection() = default;

	virtual UMovieSceneSection* GetSectionObject() = 0;
	// The layer painted last.
	virtual int32 OnPaintSection(FSequencerSectionPainter& InPainter) const = 0;
	virtual FText GetSectionTitle() const { return FText::GetEmpty(); }
	virtual float GetSectionHeight() const { return 15.0f; }
	// What the Sequencer asks; unless a section knows better, its height without a density.
	virtual float GetSectionHeight(const UE::Sequencer::FViewDensityInfo&) const { return GetSectionHeight(); }
};
