#include "MovieScene/VantorMetadataSectionPresentation.h"

#include "MovieScene/VantorMetadataSection.h"

#define LOCTEXT_NAMESPACE "FVantorMetadataTrackEditor"

FText FVantorMetadataSection::GetSectionTitle() const
{
	if (const UVantorMetadataMovieSceneSection* Metadata = Cast<UVantorMetadataMovieSceneSection>(Section)) return FText::FromString(Metadata->GetString());
	return LOCTEXT("NoVantorMovieSceneTitleName", "N/A");
}

#undef LOCTEXT_NAMESPACE
