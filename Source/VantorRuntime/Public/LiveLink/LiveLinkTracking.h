// Live Link camera tracking: a subject of the engine's Live Link client as the core's Live Link
// tracker input, with the subject's lens data kept for the camera state. It also lists the
// client's sources and subjects for the set-up window.
#pragma once

#include "CoreMinimal.h"
#include "LiveLinkTypes.h"
#include "Roles/LiveLinkCameraTypes.h"

class ILiveLinkClient;

class VANTORRUNTIME_API FLiveLinkTracking
{
public:
	// Once per tick, after the core's frame update: while the Live Link tracker is connected, the
	// configured subject's pose and timecode go to the core.
	void Update(float DeltaTime);

	TArray<FGuid> GetAllSources() const;
	// "No sources available" alone, or "None" followed by each source's type.
	TArray<FString> GetAllSourcesNames() const;
	FString GetSourceTypeFromSource(FGuid Source) const;
	// The enabled subjects of the source written as 32 hexadecimal digits.
	TArray<FLiveLinkSubjectKey> GetSubjectsForSource(FString SourceGuid) const;
	// "No subjects available" alone, or "None" followed by the subject names.
	TArray<FString> GetAllSubjectsNamesForSource(FString SourceGuid) const;
	bool IsSubjectACameraRole(FString SubjectName) const;
	// Whether the stored subject is enabled.
	bool IsSubjectEnabled() const;

	const FLiveLinkCameraStaticData& GetStaticData() const { return StaticData; }
	const FLiveLinkCameraFrameData& GetFrameData() const { return FrameData; }
	// True only in a tick that evaluated the subject as a camera with the lens override on.
	bool IsEvaluatingCameraData() const { return bIsEvaluatingCameraData; }
	// Whether the subject's camera data gives that value now.
	bool IsEvaluatingFilmbackWidth() const { return bIsEvaluatingCameraData && StaticData.FilmBackWidth > 0.0f; }
	bool IsEvaluatingFilmbackHeight() const { return bIsEvaluatingCameraData && StaticData.FilmBackHeight > 0.0f; }
	bool IsEvaluatingAspectRatio() const { return bIsEvaluatingCameraData && StaticData.bIsAspectRatioSupported; }
	bool IsEvaluatingFocalLength() const { return bIsEvaluatingCameraData && StaticData.bIsFocalLengthSupported; }
	bool IsEvaluatingAperture() const { return bIsEvaluatingCameraData && StaticData.bIsApertureSupported; }
	bool IsEvaluatingFocusDistance() const { return bIsEvaluatingCameraData && StaticData.bIsFocusDistanceSupported; }

private:
	// Evaluates the subject; the pose and timecode stay at their defaults when it fails.
	void EvaluateSubject(ILiveLinkClient& Client, FName SubjectName, bool bOverrideLens, FTransform& OutPose, FTimecode& OutTimecode);
	void UseCameraData(const FLiveLinkCameraStaticData& InStaticData, const FLiveLinkCameraFrameData& InFrameData);

	bool bIsEvaluatingCameraData = false;
	FLiveLinkCameraStaticData StaticData;
	FLiveLinkCameraFrameData FrameData;
};
