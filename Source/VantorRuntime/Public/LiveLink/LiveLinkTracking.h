// Live Link camera tracking: a subject of the engine's Live Link client as the core's Live Link
// tracker input, with the subject's lens data kept for the camera state.
#pragma once

#include "CoreMinimal.h"
#include "Roles/LiveLinkCameraTypes.h"

class VANTORRUNTIME_API FLiveLinkTracking
{
public:
	// Once per tick, after the core's frame update. Without a Live Link client nothing is evaluated.
	void Update(float DeltaTime);

	const FLiveLinkCameraStaticData& GetStaticData() const { return StaticData; }
	const FLiveLinkCameraFrameData& GetFrameData() const { return FrameData; }
	bool IsEvaluatingCameraData() const { return bIsEvaluatingCameraData; }
	// Whether the subject's camera data gives that value now.
	bool IsEvaluatingFilmbackWidth() const { return bIsEvaluatingCameraData && StaticData.FilmBackWidth > 0.0f; }
	bool IsEvaluatingFilmbackHeight() const { return bIsEvaluatingCameraData && StaticData.FilmBackHeight > 0.0f; }
	bool IsEvaluatingAspectRatio() const { return bIsEvaluatingCameraData && StaticData.bIsAspectRatioSupported; }
	bool IsEvaluatingFocalLength() const { return bIsEvaluatingCameraData && StaticData.bIsFocalLengthSupported; }
	bool IsEvaluatingAperture() const { return bIsEvaluatingCameraData && StaticData.bIsApertureSupported; }
	bool IsEvaluatingFocusDistance() const { return bIsEvaluatingCameraData && StaticData.bIsFocusDistanceSupported; }

private:
	bool bIsEvaluatingCameraData = false;
	FLiveLinkCameraStaticData StaticData;
	FLiveLinkCameraFrameData FrameData;
};
