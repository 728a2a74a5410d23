// A metadata track's section: what a take was shot with (profiles, format, exposure, colour,
// collaboration shot data) and its ISO, aperture and shutter speed keyed per frame. Evaluated,
// it feeds the metadata track instance that drives the cameras.
#pragma once

#include "Channels/MovieSceneFloatChannel.h"
#include "CoreMinimal.h"
#include "EntitySystem/IMovieSceneEntityProvider.h"
#include "MovieSceneSection.h"
#include "Records/VantorCameraStructs.h"
#include "Records/VantorRecordingStructs.h"

#include "VantorMetadataSection.generated.h"

class UVantorCameraProfile;
class UVantorLensProfile;

USTRUCT(BlueprintType)
struct VANTORRUNTIME_API FMovieSceneVantorMetadataOverrides
{
	GENERATED_BODY()

	/** Lens profile to use. */
	UPROPERTY(EditAnywhere, Category = "Vantor")
	UVantorLensProfile* LensProfile = nullptr;

	/** Camera profile to use. */
	UPROPERTY(EditAnywhere, Category = "Vantor")
	UVantorCameraProfile* CameraProfile = nullptr;

	/** Override the Camera/Lens profile with the current exported data. */
	UPROPERTY(EditAnywhere, Category = "Vantor")
	bool bOverrideLensAndCameraProfile = true;

	/** Output format to use. */
	UPROPERTY(EditAnywhere, Category = "Vantor")
	FOutputFormat OutputFormat;

	UPROPERTY()
	FString ExportSequencePath;

	/** Exposure mode to use. */
	UPROPERTY(EditAnywhere, Category = "Vantor")
	EUExposureMode ExposureMode = EUExposureMode::Unreal;

	/** Application mode to use. */
	UPROPERTY(EditAnywhere, Category = "Vantor")
	EUApplicationMode ApplicationMode = EUApplicationMode::VirtualCamera;

	/** Color profile to use. */
	UPROPERTY(EditAnywhere, Category = "Vantor")
	FColorProfileSettings ColorProfile;

	/** Override the scene and assets using the Halvard ShotTracking data (if any). */
	UPROPERTY(EditAnywhere, Category = "Halvard", meta = (EditCondition = "bHasShotTrackingData", EditConditionHides, HideEditConditionToggle))
	bool bUseShotTrackingData = true;

	/** Does this metadata section have valid shot tracking data? */
	UPROPERTY()
	bool bHasShotTrackingData = false;

	/** Halvard shot tracking. */
	UPROPERTY(VisibleAnywhere, Category = "Halvard", meta = (EditCondition = "bHasShotTrackingData", EditConditionHides, HideEditConditionToggle))
	FShotTrackingData ShotTrackingData;
};

UCLASS()
class VANTORRUNTIME_API UVantorMetadataMovieSceneSection : public UMovieSceneSection, public IMovieSceneEntityProvider
{
	GENERATED_BODY()

public:
	explicit UVantorMetadataMovieSceneSection(const FObjectInitializer& ObjectInitializer);

	/** The section's label: its lens and camera profiles' names. */
	UFUNCTION(BlueprintPure, Category = "Vantor")
	FString GetString() const;

	UPROPERTY(EditAnywhere, Category = "Vantor")
	FMovieSceneVantorMetadataOverrides VantorMetadata;

	UPROPERTY()
	FMovieSceneFloatChannel CameraISOChannel;
	UPROPERTY()
	FMovieSceneFloatChannel CameraDOFChannel;
	UPROPERTY()
	FMovieSceneFloatChannel CameraShutterSpeedChannel;

	virtual void UpdateChannelProxy();

protected:
	void ImportEntityImpl(UMovieSceneEntitySystemLinker* EntityLinker, const UE::MovieScene::FEntityImportParams& Params, UE::MovieScene::FImportedEntity* OutImportedEntity) override;
};
