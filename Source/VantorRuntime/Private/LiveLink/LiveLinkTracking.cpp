/*
 * Feeds the pose and timecode of one Live Link subject to the core's tracker on each tick, and
 * answers queries about the sources and subjects on offer. Update reads the stored settings,
 * checks that Live Link tracking is connected, has EvaluateSubject fill in pose and timecode, and
 * sends both on with a time stamp. For a camera subject, EvaluateSubject can also pass the lens
 * data to UseCameraData, which keeps it in StaticData and FrameData. These two are current only
 * while bIsEvaluatingCameraData is set. The queries look the client up afresh and return an empty
 * or placeholder result when there is none.
 */
#include "LiveLink/LiveLinkTracking.h"

#include "Converters/CurvePairConverters.h"
#include "Features/IModularFeatures.h"
#include "HAL/PlatformTime.h"
#include "ILiveLinkClient.h"
#include "Roles/LiveLinkCameraRole.h"
#include "Roles/LiveLinkTransformRole.h"
#include "VantorFunctions.h"
#include "VantorRuntimeBehaviour.h"

#include "Tessaly/API/CamApi.h"
#include "Tessaly/API/TrackApi.h"

#include <cmath>

using namespace Tessaly::API;

namespace
{
	ILiveLinkClient* FindClient()
	{
		IModularFeatures& Features = IModularFeatures::Get();
		// Asked first because GetModularFeature expects a registered implementation. The client is
		// looked up on each call, so no pointer outlives it.
		if (!Features.IsModularFeatureAvailable(ILiveLinkClient::ModularFeatureName)) return nullptr;
		return &Features.GetModularFeature<ILiveLinkClient>(ILiveLinkClient::ModularFeatureName);
	}

	// The frame's scene time as a timecode without drop frames or sub-frames.
	FTimecode SceneTimecode(const FLiveLinkBaseFrameData& Frame)
	{
		const FQualifiedFrameTime& SceneTime = Frame.MetaData.SceneTime;
		// Frame 95 at 30 frames per second becomes 3 seconds and 5 frames.
		return FTimecode::FromFrameNumber(SceneTime.Time.GetFrame(), SceneTime.Rate, false);
	}
}

void FLiveLinkTracking::Update(float)
{
	const FLiveLinkTrackingSettings Settings = UVantorFunctions::GetLiveLinkTrackingSettings();
	// Cleared before the early return, so lens data from an earlier tick does not count once
	// tracking stops.
	bIsEvaluatingCameraData = false;
	// The stored settings are kept whatever the client lists: sources arrive late at start-up and
	// drop out for a moment; only the user's choice of another source replaces them.
	ILiveLinkClient* Client = FindClient();
	FGuid SourceGuid;
	// The parsed GUID serves only as a check that a source has been chosen; the subject is then
	// found by its name alone.
	if (!Client || UVantorFunctions::GetTrackingMode() != EUTrackingMode::LiveLink
		|| UVantorFunctions::GetTrackerConnectionState() != EUTrackerConnectionState::Connected || !FGuid::Parse(Settings.TrackingSourceGUID, SourceGuid))
	{
		return;
	}
	const FName SubjectName(Settings.SubjectName);
	if (!Client->IsSubjectEnabled(SubjectName))
	{
		UVantorFunctions::ShutdownTracking();
	}
	// These starting values are what the tracker receives when EvaluateSubject returns without a
	// frame: an identity pose and a zero timecode.
	FTransform Pose = FTransform::Identity;
	FTimecode Timecode;
	EvaluateSubject(*Client, SubjectName, Settings.OverrideLensInformation, Pose, Timecode);

	const Tessaly::Vector Position = FVectorToCoreVector(Pose.GetTranslation());
	const Tessaly::Rotator Rotation = FRotatorToCoreRotator(Pose.Rotator());
	// Seconds since start-up on the monotonic clock, which a change of the wall clock never moves.
	const double Seconds = std::floor((FPlatformTime::Seconds() - FVantorRuntimeBehaviour::GetInstance()->GetStartupSeconds()) * 10000000.0) * 0.0000001;
	// Sub-frame 0 and no drop frames, matching what SceneTimecode produces.
	const Tessaly::Timecode CoreTimecode{Timecode.Hours, Timecode.Minutes, Timecode.Seconds, Timecode.Frames, 0.0f, false};
	TRACK_UpdateLiveLinkTracker(&Position, &Rotation, Seconds, &CoreTimecode);
}

void FLiveLinkTracking::EvaluateSubject(ILiveLinkClient& Client, FName SubjectName, bool bOverrideLens, FTransform& OutPose, FTimecode& OutTimecode)
{
	FLiveLinkSubjectFrameData Evaluated;
	// The camera role is tried first because it carries lens data as well as a transform. A camera
	// subject whose evaluation fails is not tried again as a plain transform.
	if (Client.DoesSubjectSupportsRole_AnyThread(SubjectName, ULiveLinkCameraRole::StaticClass()))
	{
		if (!Client.EvaluateFrame_AnyThread(SubjectName, ULiveLinkCameraRole::StaticClass(), Evaluated)) return;
		FLiveLinkCameraBlueprintData BlueprintData;
		// The wrapper refers to the local BlueprintData, so initialising through it fills the
		// local's static and frame data.
		FLiveLinkBlueprintDataStruct WrappedBlueprintData(FLiveLinkCameraBlueprintData::StaticStruct(), &BlueprintData);
		GetDefault<ULiveLinkCameraRole>()->InitializeBlueprintData(Evaluated, WrappedBlueprintData);
		if (bOverrideLens)
		{
			UseCameraData(BlueprintData.StaticData, BlueprintData.FrameData);
		}
	}
	else if (!Client.DoesSubjectSupportsRole_AnyThread(SubjectName, ULiveLinkTransformRole::StaticClass())
		|| !Client.EvaluateFrame_AnyThread(SubjectName, ULiveLinkTransformRole::StaticClass(), Evaluated))
	{
		return;
	}
	// Camera frame data derives from transform frame data, so this cast serves both roles.
	if (const FLiveLinkTransformFrameData* Transform = Evaluated.FrameData.Cast<FLiveLinkTransformFrameData>())
	{
		OutPose = Transform->Transform;
	}
	if (const FLiveLinkBaseFrameData* Frame = Evaluated.FrameData.GetBaseData())
	{
		OutTimecode = SceneTimecode(*Frame);
	}
}

void FLiveLinkTracking::UseCameraData(const FLiveLinkCameraStaticData& InStaticData, const FLiveLinkCameraFrameData& InFrameData)
{
	StaticData = InStaticData;
	FrameData = InFrameData;
	bIsEvaluatingCameraData = true;
	// A subject that does not report a focus distance leaves the core's focus method as the user
	// set it.
	if (!StaticData.bIsFocusDistanceSupported) return;
	// The subject's focus distance is a fixed distance for the core; written only when it differs.
	Tessaly::FocusSettings Focus;
	CAM_GetFocusSettings(&Focus);
	if (Focus.FocusMethod != Tessaly::FocusSettings::FixedDistance)
	{
		Focus.FocusMethod = Tessaly::FocusSettings::FixedDistance;
		CAM_SetFocusSettings(&Focus);
	}
}

TArray<FGuid> FLiveLinkTracking::GetAllSources() const
{
	ILiveLinkClient* Client = FindClient();
	return Client ? Client->GetSources() : TArray<FGuid>();
}

TArray<FString> FLiveLinkTracking::GetAllSourcesNames() const
{
	const TArray<FGuid> Sources = GetAllSources();
	// The list is never empty: a single placeholder stands in when there is no source. Otherwise
	// "None" comes first, so the source at index 0 is the name at index 1.
	if (Sources.Num() == 0) return {TEXT("No sources available")};
	TArray<FString> Names{TEXT("None")};
	for (const FGuid& Source : Sources) Names.Add(GetSourceTypeFromSource(Source));
	return Names;
}

FString FLiveLinkTracking::GetSourceTypeFromSource(FGuid Source) const
{
	ILiveLinkClient* Client = FindClient();
	return Client ? Client->GetSourceType(Source).ToString() : FString();
}

TArray<FLiveLinkSubjectKey> FLiveLinkTracking::GetSubjectsForSource(FString SourceGuid) const
{
	TArray<FLiveLinkSubjectKey> Result;
	ILiveLinkClient* Client = FindClient();
	if (!Client) return Result;
	// The two flags leave out disabled subjects and virtual subjects.
	for (const FLiveLinkSubjectKey& Key : Client->GetSubjects(false, false))
	{
		// Compared as 32 hexadecimal digits without hyphens or braces, in either case. A GUID
		// written in another format matches nothing here, although the parse in Update may accept
		// it.
		if (Key.Source.ToString(EGuidFormats::Digits).Equals(SourceGuid, ESearchCase::IgnoreCase)) Result.Add(Key);
	}
	return Result;
}

TArray<FString> FLiveLinkTracking::GetAllSubjectsNamesForSource(FString SourceGuid) const
{
	const TArray<FLiveLinkSubjectKey> Subjects = GetSubjectsForSource(SourceGuid);
	// Same layout as the source names: one placeholder when empty, otherwise "None" followed by
	// the subjects, shifted by one.
	if (Subjects.Num() == 0) return {TEXT("No subjects available")};
	TArray<FString> Names{TEXT("None")};
	for (const FLiveLinkSubjectKey& Key : Subjects) Names.Add(Key.SubjectName.ToString());
	return Names;
}

bool FLiveLinkTracking::IsSubjectACameraRole(FString SubjectName) const
{
	ILiveLinkClient* Client = FindClient();
	return Client && Client->DoesSubjectSupportsRole_AnyThread(FName(SubjectName), ULiveLinkCameraRole::StaticClass());
}

bool FLiveLinkTracking::IsSubjectEnabled() const
{
	ILiveLinkClient* Client = FindClient();
	// Asks about the subject in the stored settings, not one the caller names.
	return Client && Client->IsSubjectEnabled(FName(UVantorFunctions::GetLiveLinkTrackingSettings().SubjectName));
}
