/*
 * Holds the lens, camera and exposure settings for one stretch of a sequence and hands them to the
 * evaluation system. The constructor publishes three float curves through the channel proxy, by
 * which the Sequencer shows and edits them. For evaluation the section yields one track-instance
 * entity; UVantorMovieSceneTrackInstance then gets the section as an input and reads its settings
 * and curves directly.
 */
#include "MovieScene/VantorMetadataSection.h"

#include "CameraProfile/VantorCameraProfile.h"
#include "Lenses/VantorLensProfile.h"
#include "MovieScene/VantorMetadataTrackInstance.h"

namespace
{
	FMovieSceneChannelMetaData MetadataChannel(const TCHAR* Name, uint32 SortOrder)
	{
		FMovieSceneChannelMetaData MetaData(FName(Name), FText::FromString(Name), FText(), true);
		// Each curve keeps a row of its own instead of folding into the track's row, and the sort
		// order puts ISO, Aperture and Shutter Speed at 0, 1 and 2.
		MetaData.bCanCollapseToTrack = false;
		MetaData.SortOrder = SortOrder;
		return MetaData;
	}
}

UVantorMetadataMovieSceneSection::UVantorMetadataMovieSceneSection(const FObjectInitializer& ObjectInitializer) : UMovieSceneSection(ObjectInitializer)
{
	EvalOptions.EnableAndSetCompletionMode(EMovieSceneCompletionMode::ProjectDefault);
	if (GetSupportedBlendTypes().Contains(EMovieSceneBlendType::Absolute)) SetBlendType(EMovieSceneBlendType::Absolute);
	UpdateChannelProxy();
}

void UVantorMetadataMovieSceneSection::UpdateChannelProxy()
{
	// The proxy refers to the section's own channel members, so it is valid only as long as the
	// section.
	FMovieSceneChannelProxyData Channels;
	Channels.Add(CameraISOChannel, MetadataChannel(TEXT("ISO"), 0), TMovieSceneExternalValue<float>());
	Channels.Add(CameraDOFChannel, MetadataChannel(TEXT("Aperture"), 1), TMovieSceneExternalValue<float>());
	Channels.Add(CameraShutterSpeedChannel, MetadataChannel(TEXT("Shutter Speed"), 2), TMovieSceneExternalValue<float>());
	ChannelProxy = MakeShared<FMovieSceneChannelProxy>(MoveTemp(Channels));
}

FString UVantorMetadataMovieSceneSection::GetString() const
{
	const FString Lens = VantorMetadata.LensProfile ? VantorMetadata.LensProfile->LensProfile.Name : FString(TEXT("NoLens"));
	const FString Camera = VantorMetadata.CameraProfile ? VantorMetadata.CameraProfile->CameraProfile.Name : FString(TEXT("NoCamera"));
	return TEXT("Lens Profile [") + Lens + TEXT("] - Camera Profile [") + Camera + TEXT("]");
}

void UVantorMetadataMovieSceneSection::ImportEntityImpl(UMovieSceneEntitySystemLinker*, const UE::MovieScene::FEntityImportParams&, UE::MovieScene::FImportedEntity* OutImportedEntity)
{
	using namespace UE::MovieScene;
	const FBuiltInComponentTypes* Components = FBuiltInComponentTypes::Get();
	// The root tag marks the entity as bound to no object, which is why the track instance has to
	// look up its camera itself.
	OutImportedEntity->AddBuilder(FEntityBuilder()
		.Add(Components->TrackInstance, FMovieSceneTrackInstanceComponent{this, UVantorMovieSceneTrackInstance::StaticClass()})
		.AddTag(Components->Tags.Root));
}
