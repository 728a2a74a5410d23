/*
 * Answers the user interface's questions about camera, equipment, playback and recordings, and
 * carries out its commands. Read-outs pick their source first: the displayed take in review,
 * sometimes driving metadata, otherwise the live values. Commands go to the core through its
 * prefixed API functions, to the playback object, or to the shared settings object. Entering or
 * leaving review and starting or stopping playback are refused while a take records
 * non-additively. Changes to the core's focus and platform settings read the whole record, alter
 * some fields and write it back.
 */
#include "VantorBlueprintFunctionLibrary.h"

#include "Behaviour/VirtualCameraBehaviour.h"

#include "CameraMode/Simulcam/SimulcamSetup.h"
#include "Camera/VantorVirtualCameraActor.h"
#include "CineCameraComponent.h"
#include "Color/VantorOCIOConfig.h"
#include "Components/SceneComponent.h"
#include "Converters/CoreTextConverters.h"
#include "Core/TextOfValue.h"
#include "Converters/EquipmentConverters.h"
#include "Converters/SceneConverters.h"
#include "Framework/Docking/TabManager.h"
#include "LevelSequence.h"
#include "LevelEditorViewport.h"
#include "Recording/RecordingSort.h"
#include "Recording/TimecodeText.h"
#include "SLevelViewport.h"
#include "VantorEditorConstants.h"
#include "VantorEditorLog.h"
#include "VantorFunctions.h"
#include "VantorRuntimeBehaviour.h"
#include "VantorRuntimeDelegates.h"
#include "Viewports/VirtualCameraViewportClient.h"
#include "VirtualCameraPluginSettings.h"

#include "Tessaly/API/CamApi.h"
#include "Tessaly/API/HelperApi.h"
#include "Tessaly/API/MainApi.h"
#include "Tessaly/API/NetApi.h"
#include "Tessaly/API/RecApi.h"
#include "Tessaly/API/RevApi.h"
#include "Tessaly/API/TrackApi.h"
#include "Tessaly/Equipment.h"
#include "Tessaly/LensProfile.h"
#include "Tessaly/ProjectRecords.h"
#include "Tessaly/Timecode.h"

#include <cmath>
#include <vector>

using namespace Tessaly::API;

namespace
{
	// At least one decimal is shown and at most the given number: with 2, the value 35 reads
	// "35.0" and 2.25 reads "2.25". Separators follow the current culture.
	FString FloatToDisplayString(float Value, int32 MaximumFractionalDigits)
	{
		FNumberFormattingOptions Options;
		Options.MinimumFractionalDigits = 1;
		Options.MaximumFractionalDigits = MaximumFractionalDigits;
		return FText::AsNumber(Value, &Options).ToString();
	}

	// Playback and review changes wait while a take records, unless it records additively.
	bool IsRecordingNonAdditively()
	{
		return UVantorFunctions::IsRecording() && !UVantorFunctions::IsAdditivelyRecording();
	}

	// The displayed take's state at the review time; false without one.
	struct FDisplayedState
	{
		double Time = 0.0;
		FVector Location;
		FQuat Rotation;
		float FocalLength = 0.0f;
		float FStop = 0.0f;
		float FocusDistance = 0.0f;
		float FieldOfView = 0.0f;
		float ShutterAngle = 0.0f;
		int32 ISO = 0;
		float NDFilterStrength = 0.0f;

		bool Read()
		{
			// The arguments are filled by position, and several neighbours are floats, so two
			// swapped by mistake would still compile.
			return UVantorFunctions::GetCurrentDisplayedRecordingState(Time, Location, Rotation, FocalLength, FStop, FocusDistance, FieldOfView, ShutterAngle, ISO, NDFilterStrength);
		}
	};

	// Picks one field of the displayed take in review and calls the live getter otherwise.
	// ValueType is deduced from both arguments, so the field and the getter's result must have the
	// same type.
	template <typename ValueType>
	ValueType ReviewOrLive(ValueType FDisplayedState::*Field, ValueType (*Live)())
	{
		if (!UVantorFunctions::IsReviewingSequence()) return Live();
		FDisplayedState State;
		State.Read();
		return State.*Field;
	}

	// Which equipment a read-out names: the displayed take's, a driving metadata track's, or the
	// equipped one.
	enum class EEquipmentSource : uint8
	{
		Review,
		Metadata,
		Equipped,
	};

	// Review wins over metadata. Metadata counts only while it is being received and the HUD
	// settings let it override the viewport; otherwise the equipped items are named.
	EEquipmentSource CurrentEquipmentSource()
	{
		if (UVantorFunctions::IsReviewingSequence()) return EEquipmentSource::Review;
		if (FVantorRuntimeBehaviour::GetInstance()->IsReceivingMetadata() && UVantorFunctions::GetHUDSettings().bOverrideVantorViewport) return EEquipmentSource::Metadata;
		return EEquipmentSource::Equipped;
	}

	// The two parts travel in one string, split by a semicolon, as in "Prime 35;Maker".
	FString JoinNameAndManufacturer(const FString& Name, const FString& Manufacturer)
	{
		return Name + TEXT(";") + Manufacturer;
	}

	FVantorPlayback& Playback()
	{
		return FVantorRuntimeBehaviour::GetInstance()->Playback;
	}

	// Frame 120 with a sub-frame of 0.5 gives 120.5; SetPlaybackValue takes the same form back.
	float DecimalFrames(const FFrameTime& Time)
	{
		return static_cast<float>(Time.GetFrame().Value) + Time.GetSubFrame();
	}

	FText PrefixedCoreText(const FString& Prefix, const char* CoreText)
	{
		return FText::FromString(Prefix + CoreStringToFString(CoreText));
	}

	// A jump of the playback shows at once: the runtime ticks before the next editor frame.
	void TickRuntimeNow()
	{
		FVantorRuntimeBehaviour* Runtime = FVantorRuntimeBehaviour::GetInstance();
		Runtime->Tick(static_cast<float>(Runtime->GetRuntimeCurrentDelta()));
	}

	// The id a plug-in viewport's HUD is given: its level viewport widget's identity.
	int64 LevelViewportId(const SLevelViewport& LevelViewport)
	{
		return static_cast<int64>(reinterpret_cast<intptr_t>(&LevelViewport));
	}

	// Letters, digits, hyphen, underscore and plus are not in the set. The space at its end is
	// part of it.
	bool IsForbiddenInName(TCHAR Character)
	{
		static const FString Forbidden(TEXT("!@#$%^&*()=`~<>,./?;'\"\\:[]{}| "));
		int32 Index = INDEX_NONE;
		return Forbidden.FindChar(Character, Index);
	}
}

// This is the class default object, one instance shared by the whole process, so a change made
// through it is seen by other readers at once.
UVirtualCameraPluginSettings* UVCamFunctions::Get()
{
	return GetMutableDefault<UVirtualCameraPluginSettings>();
}

int32 UVCamFunctions::GetCurrentCameraISO()
{
	return ReviewOrLive(&FDisplayedState::ISO, &UVantorFunctions::GetISO);
}

float UVCamFunctions::GetCurrentFDist()
{
	return UVantorFunctions::GetCurrentFocusDistance();
}

FText UVCamFunctions::GetCurrentFDistLabel()
{
	return FText::FromString(UVantorFunctions::GetCurrentFocusMethod() == EUCameraFocusMethod::Tracking ? TEXT("FOff") : TEXT("FDist"));
}

FString UVCamFunctions::GetCurrentFL()
{
	return FloatToDisplayString(UVantorFunctions::GetFocalLength(), 2);
}

FString UVCamFunctions::GetCurrentFormat()
{
	switch (CurrentEquipmentSource())
	{
	case EEquipmentSource::Review:
	{
		Tessaly::OutputFormat Format;
		Tessaly::CameraProfile Camera;
		REV_GetReviewFormat(&Format);
		REV_GetReviewCamera(&Camera, nullptr);
		return JoinNameAndManufacturer(CoreStringToFString(Format.Name), CoreStringToFString(Camera.Manufacturer));
	}
	case EEquipmentSource::Metadata:
	{
		const FVantorRuntimeBehaviour* Runtime = FVantorRuntimeBehaviour::GetInstance();
		return JoinNameAndManufacturer(Runtime->GetMetadataOutputFormat().Name, Runtime->GetMetadataCameraProfile().Manufacturer);
	}
	case EEquipmentSource::Equipped:
	default:
	{
		// Only the two names the text shows are compared, in the core's form.
		struct FShown
		{
			String FormatName;
			String Manufacturer;
			bool operator==(const FShown& Other) const { return FormatName == Other.FormatName && Manufacturer == Other.Manufacturer; }
		};
		// The camera settings hold only references to the equipped items, so each profile is
		// looked up in a second call. The manufacturer shown is the camera's, not the format's.
		Tessaly::CameraSettings Equipped;
		CAM_GetCameraSettings(&Equipped);
		Tessaly::OutputFormat Format;
		PKG_GetOutputFormat(Equipped.OutputFormat, &Format);
		Tessaly::CameraProfile Camera;
		PKG_GetCameraProfile(Equipped.CameraProfile, &Camera);
		static TTextOfValue<FShown, FString> Text;
		return Text.Get(FShown{Format.Name, Camera.Manufacturer}, [](const FShown& Shown) {
			const FString Name = CoreStringToFString(Shown.FormatName);
			// An empty format name shows as a dash, giving "-;Maker". The review and metadata
			// cases leave it empty.
			return JoinNameAndManufacturer(Name.IsEmpty() ? FString(TEXT("-")) : Name, CoreStringToFString(Shown.Manufacturer));
		});
	}
	}
}

// The HUD's texts are read on the game thread only.
FText UVCamFunctions::GetCurrentFOV()
{
	static TTextOfValue<float> Text;
	// The view the picture is made with, in review as live: the take's recorded angle is another lens's.
	return Text.Get(UVantorFunctions::GetFOV(),
		[](float FieldOfView) { return FText::FromString(FloatToDisplayString(FieldOfView, 2) + TEXT("\u00B0")); });
}

float UVCamFunctions::GetCurrentFStop()
{
	return UVantorFunctions::GetFStop();
}

FString UVCamFunctions::GetCurrentLens()
{
	switch (CurrentEquipmentSource())
	{
	case EEquipmentSource::Review:
	{
		Tessaly::LensProfile Lens;
		REV_GetReviewLens(&Lens, nullptr);
		return JoinNameAndManufacturer(CoreStringToFString(Lens.Name), CoreStringToFString(Lens.Manufacturer));
	}
	case EEquipmentSource::Metadata:
	{
		const FLensProfileSettings Lens = FVantorRuntimeBehaviour::GetInstance()->GetMetadataLensProfile();
		return JoinNameAndManufacturer(Lens.Name, Lens.Manufacturer);
	}
	case EEquipmentSource::Equipped:
	default:
	{
		const FLensProfileSettings Lens = UVantorFunctions::GetLens(UVantorFunctions::GetEquippedLens());
		return JoinNameAndManufacturer(Lens.Name, Lens.Manufacturer);
	}
	}
}

float UVCamFunctions::GetCurrentNDFilter()
{
	return ReviewOrLive(&FDisplayedState::NDFilterStrength, &UVantorFunctions::GetNDFilterStrength);
}

FText UVCamFunctions::GetCurrentScale()
{
	if (UVantorFunctions::IsReviewingSequence()) return FText::FromString(TEXT("N/A"));
	// The factors alone, in the engine's axes: the space is not shown.
	static TTextOfValue<FVector> Text;
	// The factors are compared as shown text, not as numbers, so 1.001 and 1 both read "1.0" and
	// count as equal. Equal neighbours share a label: (1, 1, 1) gives "XYZ: 1.0", (2, 1, 1) gives
	// "X:2.0 YZ: 1.0", and (1, 1, 2) gives "XY: 1.0 Z: 2.0".
	return Text.Get(UVantorFunctions::GetScalingSettings().Scaling, [](const FVector& Scaling) {
		const FString X = FloatToDisplayString(static_cast<float>(Scaling.X), 2);
		const FString Y = FloatToDisplayString(static_cast<float>(Scaling.Y), 2);
		const FString Z = FloatToDisplayString(static_cast<float>(Scaling.Z), 2);
		FString Shown = TEXT("X");
		if (X != Y) Shown += TEXT(":") + X + TEXT(" ");
		if (Y != Z) Shown += TEXT("Y: ") + Y + TEXT(" Z: ") + Z;
		else Shown += TEXT("YZ: ") + Y;
		return FText::FromString(Shown);
	});
}

// In review the name and version are those of the displayed take, marked "Review: "; live they
// come from the current recording settings, as in "Shot v3".
FText UVCamFunctions::GetCurrentShotName()
{
	if (UVantorFunctions::IsReviewingSequence())
	{
		FRecordingSettings Settings;
		UVantorFunctions::GetRecordingConfiguration(UVantorFunctions::GetCurrentDisplayedRecording(), Settings);
		return FText::FromString(FString::Printf(TEXT("Review: %s v%d"), *Settings.RecordingName, Settings.Version));
	}
	const FRecordingSettings Settings = UVantorFunctions::GetRecordingSettings();
	// A renamed shot differs in case alone as well, which FString's == passes over.
	struct FShot
	{
		FString Name;
		int32 Version = 0;
		bool operator==(const FShot& Other) const { return Version == Other.Version && Name.Equals(Other.Name, ESearchCase::CaseSensitive); }
	};
	static TTextOfValue<FShot> Text;
	return Text.Get(FShot{Settings.RecordingName, Settings.Version},
		[](const FShot& Shot) { return FText::FromString(FString::Printf(TEXT("%s v%d"), *Shot.Name, Shot.Version)); });
}

float UVCamFunctions::GetCurrentShutterSpeed()
{
	return ReviewOrLive(&FDisplayedState::ShutterAngle, &UVantorFunctions::GetShutterAngle);
}

FLinearColor UVCamFunctions::GetCurrentTimecodeState()
{
	return FVantorRuntimeBehaviour::GetInstance()->SyncManager.GetTimecodeColor();
}

float UVCamFunctions::GetCurrentTimestepRate()
{
	return FVantorRuntimeBehaviour::GetInstance()->SyncManager.GetCurrentTimestepRate();
}

FLinearColor UVCamFunctions::GetCurrentTimestepState()
{
	return FVantorRuntimeBehaviour::GetInstance()->SyncManager.GetTimestepColor();
}

FString UVCamFunctions::GetMediaProfile()
{
	return FVantorRuntimeBehaviour::GetInstance()->SyncManager.GetCurrentMediaIn();
}

TArray<FString> UVCamFunctions::GetOutputColorSpaces()
{
	return VantorOCIOConfig::Get().GetOutputColorSpaceDisplayNames();
}

FText UVCamFunctions::GetTimecodeProvider()
{
	return FVantorRuntimeBehaviour::GetInstance()->SyncManager.GetTimecodeProviderName();
}

FText UVCamFunctions::GetTimestepProvider()
{
	return FVantorRuntimeBehaviour::GetInstance()->SyncManager.GetTimestepProviderName();
}

// Both halves are needed: a sync state fit for display and a valid media plate.
bool UVCamFunctions::HasValidComposure()
{
	return FVantorRuntimeBehaviour::GetInstance()->SyncManager.IsValidForDisplay() && FSimulcamSetup::Get().IsMediaPlateValid();
}

bool UVCamFunctions::ShowPlaybackSlider()
{
	return Playback().GetPlaybackMode() != FVantorPlayback::EMode::None;
}

// The cast carries the number over unchanged, so the two enumerations must keep matching values.
// The same holds for CurrentTimeCodeProviderState.
EVantorCustomTimeStepSynchronizationState UVCamFunctions::CurrentGenlockProviderState()
{
	return static_cast<EVantorCustomTimeStepSynchronizationState>(FVantorRuntimeBehaviour::GetInstance()->SyncManager.GetTimestepState());
}

EVantorTimecodeProviderSynchronizationState UVCamFunctions::CurrentTimeCodeProviderState()
{
	return static_cast<EVantorTimecodeProviderSynchronizationState>(FVantorRuntimeBehaviour::GetInstance()->SyncManager.GetTimecodeState());
}

float UVCamFunctions::GetCurrentReviewTimeSeconds()
{
	return static_cast<float>(Playback().GetCurrentReviewTime());
}

float UVCamFunctions::GetMasterSequenceTimeSeconds()
{
	return static_cast<float>(Playback().GetMasterSequenceTimeSeconds());
}

float UVCamFunctions::GetReviewMasterSequenceTime()
{
	return static_cast<float>(Playback().GetReviewMasterSequenceTime());
}

// The flag is handed to GetCurrentRange to choose the range. That range must be bounded at this
// end, as an open bound has no value to read.
float UVCamFunctions::GetPlaybackRangeLowerBound(bool PlaybackRange)
{
	return DecimalFrames(Playback().GetCurrentRange(PlaybackRange).GetLowerBoundValue());
}

float UVCamFunctions::GetPlaybackRangeUpperBound(bool PlaybackRange)
{
	return DecimalFrames(Playback().GetCurrentRange(PlaybackRange).GetUpperBoundValue());
}

float UVCamFunctions::GetPlaybackValue()
{
	return DecimalFrames(Playback().GetCurrentFrameTime());
}

EPlayheadPosition UVCamFunctions::GetPlayheadPosition()
{
	return Playback().GetPlayheadPosition();
}

bool UVCamFunctions::IsPlaying()
{
	return Playback().IsPlaying();
}

// ID is read as well as written: its number goes in as the starting value and whatever the core
// leaves there comes back, also when the result is false.
bool UVCamFunctions::GetSelectedRecordingFromCompanionApp(FVantorIdentifier& ID)
{
	int32 Recording = static_cast<int32>(ID.Identifier);
	const bool bAsked = REC_GetRecordingIDFromCompanion(&Recording);
	ID.Identifier = static_cast<uint32>(Recording);
	return bAsked;
}

// A start of all zeros stands for no timecode. One part that differs is enough, so 00:00:00:01
// counts as valid.
bool UVCamFunctions::GetCurrentRecordingHasValidTimecode()
{
	Tessaly::Timecode Start;
	REC_GetStartingTimecode(static_cast<int32>(UVantorFunctions::GetCurrentDisplayedRecording().Identifier), &Start);
	return Start.Hours != 0 || Start.Minutes != 0 || Start.Seconds != 0 || Start.Frames != 0 || Start.SubFrames != 0.0f;
}

FString UVCamFunctions::GetCurrentReviewTimeTimecodeString()
{
	return TimecodeText(Playback().GetCurrentReviewTimeTimecode());
}

AActor* UVCamFunctions::GetVantorCameraActor()
{
	return FVantorRuntimeBehaviour::GetInstance()->GetVantorCameraActorReference().Get();
}

// The settings are taken from the view the camera evaluates, with no time passing. Without a
// Vantor camera or its cine component the caller's struct stays as it was, so it should be
// initialised beforehand.
void UVCamFunctions::GetVantorPostProcessSettings(FPostProcessSettings& PostProcessSettings)
{
	const AVantorVirtualCameraActor* Camera = Cast<AVantorVirtualCameraActor>(GetVantorCameraActor());
	if (!Camera || !Camera->GetCineCameraComponent()) return;
	FMinimalViewInfo View;
	Camera->GetCineCameraComponent()->GetCameraView(0.0f, View);
	PostProcessSettings = View.PostProcessSettings;
}

FPlatformTarget UVCamFunctions::GetFocusTarget()
{
	Tessaly::FocusSettings Focus;
	Tessaly::API::CAM_GetFocusSettings(&Focus);
	return SceneObjectToPlatformTarget(Focus.FocusTarget);
}

FPlatformTarget UVCamFunctions::GetPlatformTarget()
{
	Tessaly::PlatformSettings Platforming;
	Tessaly::API::TRACK_GetPlatformTarget(&Platforming);
	return SceneObjectToPlatformTarget(Platforming.PlatformTarget);
}

FText UVCamFunctions::MakeInvalidTimeString(const FString& Prefix)
{
	return PrefixedCoreText(Prefix, HELPER_GetInvalidTimeString());
}

FText UVCamFunctions::MakeTimeStringFromSeconds(const FString& Prefix, float Time, float FrameRate)
{
	return PrefixedCoreText(Prefix, HELPER_GetFrameTimeStringB(static_cast<double>(Time), static_cast<double>(FrameRate)));
}

FText UVCamFunctions::MakeTimeStringWithInvalidFrame(const FString& Prefix, float Time)
{
	return PrefixedCoreText(Prefix, HELPER_GetTimeStringWithInvalidFrame(static_cast<double>(Time)));
}

// Play, PlayReverse and Stop all go through ChangePlaybackState, which holds the checks for
// recording and for something to play.
void UVCamFunctions::Play()
{
	ChangePlaybackState(EPlaybackState::Forward);
}

void UVCamFunctions::PlayReverse()
{
	ChangePlaybackState(EPlaybackState::Backwards);
}

void UVCamFunctions::Stop()
{
	ChangePlaybackState(EPlaybackState::Paused);
}

// The tick must follow the playback change, or it would still show the old position. The other
// jumps below keep the same order.
void UVCamFunctions::Frameskip(int32 FrameNumber)
{
	Playback().FrameSkip(FFrameTime(FFrameNumber(FrameNumber)));
	TickRuntimeNow();
}

void UVCamFunctions::GoToStart()
{
	Playback().JumpToStart();
	TickRuntimeNow();
}

void UVCamFunctions::GoToEnd()
{
	Playback().JumpToEnd();
	TickRuntimeNow();
}

void UVCamFunctions::SetPlaybackValue(float value)
{
	// The decimal is split into frame and sub-frame: 120.5 becomes frame 120 and 0.5, so a value
	// from GetPlaybackValue can be handed back.
	Playback().JumpToFrameTime(FFrameTime::FromDecimal(static_cast<double>(value)));
	TickRuntimeNow();
}

void UVCamFunctions::SetIOSTime(float value)
{
	const double Seconds = value;
	MAIN_SetIOSAPPTime(&Seconds);
}

// The delegate is broadcast whatever SetReviewMode returns, so it also fires when the interface
// was in review already.
void UVCamFunctions::EnterReviewMode()
{
	FGlobalTabmanager::Get()->TryInvokeTab(FTabId(VantorMainTabId));
	SetReviewMode(true);
	FVantorRuntimeDelegates::OnEnterReviewMode.Broadcast();
}

// Returns true only when the mode really changed: a non-additive recording or a mode that is
// already set gives false. The main tab is brought up in each case, before the checks.
bool UVCamFunctions::SetReviewMode(bool bReviewMode)
{
	FGlobalTabmanager::Get()->TryInvokeTab(FTabId(VantorMainTabId));
	if (IsRecordingNonAdditively())
	{
		UE_LOG(VantorLog, Warning, TEXT("Attempting to switch to Review mode while recording."));
		return false;
	}
	if (bReviewMode == UVantorFunctions::IsUIInReviewMode()) return false;
	FVantorRuntimeBehaviour* Runtime = FVantorRuntimeBehaviour::GetInstance();
	const bool bAdditive = UVantorFunctions::IsAdditiveRecordingMode();
	// In additive recording mode the open sequences are left alone here, and the core's review
	// state is not touched below.
	if (!bAdditive) Runtime->ReviewTools.CloseSequencerForMasterAndReviewSequence();

	UVirtualCameraPluginSettings* Settings = Get();
	// The field is changed between the two transaction calls, as in SetShowFocalPlane; keep
	// further setting changes inside the pair.
	Settings->PreTransaction(FText::FromString(TEXT("Toogle UI to Review")));
	Settings->bUIInReview = bReviewMode;
	Settings->PostTransaction();

	const FVantorIdentifier Reviewed = Runtime->ReviewTools.GetReviewSequence();
	TArray<FVantorIdentifier> Selection;
	// Identifier 0 means that no take is under review, and the other users are then sent an empty
	// selection.
	if (Reviewed.Identifier != 0) Selection.Add(Reviewed);
	Runtime->MultiUser.SendVantorSelectRecordingEvent(Selection, bReviewMode);
	if (!bAdditive)
	{
		REV_SyncReviewUI(bReviewMode);
		REV_SetReviewRecordingID(static_cast<int32>(Reviewed.Identifier));
	}
	// Leaving review puts the current master sequence through SetMasterSequence again, so there
	// the previous and the new sequence are the same object.
	if (!bReviewMode) SetMasterSequence(UVantorFunctions::GetMasterSequence());
	return true;
}

// True is returned also when NotifySelectionChange reports nothing to do; then neither the other
// users nor the listeners are told.
bool UVCamFunctions::SelectRecording(TArray<FVantorIdentifier> SelectedRecordings, bool bShowLevelPrompt)
{
	FVantorRuntimeBehaviour* Runtime = FVantorRuntimeBehaviour::GetInstance();
	if (!Runtime->ReviewTools.NotifySelectionChange(SelectedRecordings, bShowLevelPrompt)) return true;
	Runtime->MultiUser.SendVantorSelectRecordingEvent(SelectedRecordings, true);
	// The event carries the whole selection, but only its first recording becomes the one under
	// review.
	const FVantorIdentifier Selected = SelectedRecordings[0];
	// The core is written and the behaviour refreshed only for a different take. The broadcast
	// below comes either way.
	if (Selected.Identifier != REV_GetReviewRecordingID())
	{
		REV_SetReviewRecordingID(static_cast<int32>(Selected.Identifier));
		FVirtualCameraBehaviour::GetInstance()->RefreshReviewSelection(true);
	}
	FVantorRuntimeDelegates::OnSelectClipToReview.Broadcast();
	return true;
}

// Each property has its own sorter, which fills SortedRecordings. For an unknown property the
// result is false, the output stays as it was and the core is not told.
bool UVCamFunctions::SortRecordings(TArray<FVantorIdentifier> Recordings, FRecordingProperties Property, bool SortAscending, TArray<FVantorIdentifier>& SortedRecordings)
{
	switch (Property)
	{
	case FRecordingProperties::Name: SortRecordingsByName(Recordings, SortAscending, SortedRecordings); break;
	case FRecordingProperties::Rating: SortRecordingsByRating(Recordings, SortAscending, SortedRecordings); break;
	case FRecordingProperties::Date: SortRecordingsByDate(Recordings, SortAscending, SortedRecordings); break;
	case FRecordingProperties::FrameRate: SortRecordingsByFrameRate(Recordings, SortAscending, SortedRecordings); break;
	case FRecordingProperties::Duration: SortRecordingsByDuration(Recordings, SortAscending, SortedRecordings); break;
	default: return false;
	}
	// The core gets the bare identifiers in the sorted order, so this must come after the sort.
	std::vector<uint32_t> Order;
	Order.reserve(SortedRecordings.Num());
	for (const FVantorIdentifier& Recording : SortedRecordings) Order.push_back(Recording.Identifier);
	REC_OnRecordingSorted(&Order);
	return true;
}

// A null Sequence is allowed and leaves out the metadata step for the new one. The settings start
// from a default record, not from the core's current one.
bool UVCamFunctions::SetMasterSequence(ULevelSequence* Sequence)
{
	// This must be read before the core accepts the new settings, as afterwards the old sequence
	// could no longer be asked for.
	ULevelSequence* Previous = UVantorFunctions::GetMasterSequence();
	const Tessaly::MasterSequenceSettings Settings = MakeMasterSequenceSettings(Sequence, Tessaly::MasterSequenceSettings());
	const bool bAccepted = REC_SetMasterSequenceSequenceSettings(&Settings);
	if (bAccepted)
	{
		// The previous sequence is handled before the new one. When both are the same, as on
		// leaving review, the metadata track gets the call with true and then the one with false,
		// and so ends in the state of the second.
		if (Previous)
		{
			UVantorFunctions::AddRemoveMuteNodeForMetadataTrackInSequence(Previous, true);
			Playback().CloseSequenceAssetOpenedInEditor(Previous, false);
		}
		if (Sequence) UVantorFunctions::AddRemoveMuteNodeForMetadataTrackInSequence(Sequence, false);
	}
	// Listeners are told even if the core refused the change, so they should ask for the current
	// sequence.
	FVantorRuntimeDelegates::OnMasterSequenceChanged.ExecuteIfBound();
	return bAccepted;
}

// Starts from the core's current focus settings, so the target and other fields not set here
// survive a change of method.
void UVCamFunctions::SetCurrentFocusMethod(EUCameraFocusMethod Method)
{
	Tessaly::FocusSettings Focus;
	CAM_GetFocusSettings(&Focus);
	const float MinimumFocusDistance = UVantorFunctions::GetLens(UVantorFunctions::GetEquippedLens()).MinimumFocusDistance;
	switch (Method)
	{
	case EUCameraFocusMethod::Manual:
		Focus.FocusMethod = Tessaly::FocusSettings::FixedDistance;
		// Manual focus needs a usable distance. The default case below stores 0, so going from
		// there to Manual with a lens whose minimum is 35 gives 35, while a distance of 120
		// already set is kept. NaN needs its own test because it equals nothing, itself included.
		if (Focus.FixedFocusDistance == 0.0f || std::isnan(Focus.FixedFocusDistance)) Focus.FixedFocusDistance = MinimumFocusDistance;
		break;
	case EUCameraFocusMethod::Tracking:
		Focus.FocusMethod = Tessaly::FocusSettings::TrackedTarget;
		// Tracking starts afresh from the lens's minimum distance with no offset, whatever was set
		// before.
		Focus.FixedFocusDistance = MinimumFocusDistance;
		Focus.FocusTargetOffset = 0.0f;
		break;
	default:
		Focus.FocusMethod = Tessaly::FocusSettings::NoFocus;
		// Without a focus method the focal plane is hidden too; the other methods do not turn it
		// on again.
		SetShowFocalPlane(false);
		Focus.FixedFocusDistance = 0.0f;
		break;
	}
	CAM_SetFocusSettings(&Focus);
}

// Only the target changes; the focus method stays, so this alone does not switch to tracking.
void UVCamFunctions::SetFocusTarget(const FPlatformTarget& Target)
{
	Tessaly::FocusSettings Focus;
	CAM_GetFocusSettings(&Focus);
	Focus.FocusTarget = PlatformTargetToSceneObject(Target);
	CAM_SetFocusSettings(&Focus);
}

void UVCamFunctions::SetShowFocalPlane(bool bValue)
{
	UVirtualCameraPluginSettings* Settings = Get();
	Settings->PreTransaction(FText::FromString(TEXT("Set Show Focal Plane")));
	Settings->ShowFocalPlane = bValue;
	Settings->PostTransaction();
}

void UVCamFunctions::SetPlatformTarget(FPlatformTarget Value)
{
	Tessaly::PlatformSettings Platforming;
	TRACK_GetPlatformTarget(&Platforming);
	Platforming.PlatformTarget = PlatformTargetToSceneObject(Value);
	bool bHasComponent = false;
	if (AActor* Actor = Value.Actor.Get())
	{
		TArray<USceneComponent*> Components;
		Actor->GetComponents<USceneComponent>(Components);
		// The component is matched by name among the actor's scene components. An actor that is
		// gone, or a name it does not have, leaves the flag false.
		bHasComponent = Components.ContainsByPredicate([&Value](const USceneComponent* Component) { return Component->GetFName() == Value.Component; });
	}
	// No component means no platform. With one, a mode of NoPlatform becomes FollowLocation so
	// that the new target takes effect, while a mode chosen earlier is kept.
	if (!bHasComponent) Platforming.PlatformMode = Tessaly::PlatformSettings::NoPlatform;
	else if (Platforming.PlatformMode == Tessaly::PlatformSettings::NoPlatform) Platforming.PlatformMode = Tessaly::PlatformSettings::FollowLocation;
	TRACK_SetPlatformTarget(&Platforming);
	// The core must hold the new target before the behaviour is told to update.
	FVirtualCameraBehaviour::GetInstance()->UpdatePlatformTarget();
}

// A port outside the range leaves the setting unchanged. A good one is stored and saved, but a
// running server is not restarted: StartOSCServer reads the port when it is called.
void UVCamFunctions::SetOSCServerPort(int32 Port)
{
	if (Port < 1 || Port > 65535)
	{
		UE_LOG(VantorLog, Warning, TEXT("The OSC server port %d is outside 1 to 65535; the port stays %d."), Port, Get()->OSCPort);
		return;
	}
	UVirtualCameraPluginSettings* Settings = Get();
	Settings->OSCPort = Port;
	Settings->Save();
}

bool UVCamFunctions::StartOSCServer()
{
	return NET_StartOSCServer(Get()->OSCPort);
}

bool UVCamFunctions::StopOSCServer()
{
	return NET_StopOSCServer();
}

bool UVCamFunctions::IsOSCServerRunning()
{
	return NET_IsOSCServerRunning();
}

// ViewportID is the number LevelViewportId makes from the widget's address. It is compared with
// the live viewports and not turned back into a pointer, so an unknown id does nothing.
void UVCamFunctions::CloseViewport(int64 ViewportID)
{
	for (const TWeakPtr<FVirtualCameraViewportClient>& Entry : FVantorRuntimeBehaviour::GetInstance()->GetActiveVantorViewports())
	{
		const TSharedPtr<FVirtualCameraViewportClient> Client = Entry.Pin();
		if (!Client) continue;
		const TSharedPtr<SLevelViewport> LevelViewport = Client->ParentLevelViewport.Pin();
		if (!LevelViewport || LevelViewportId(*LevelViewport) != ViewportID) continue;
		FVantorRuntimeDelegates::OnSetViewportToDefaultViewportType.Broadcast(LevelViewport.Get());
		// Stopping here also keeps the loop from going on over the viewport list after listeners
		// have acted on the broadcast.
		return;
	}
}

void UVCamFunctions::ReloadOutputColorSpace()
{
	UE_LOG(VantorLog, Warning, TEXT("TODO - Implement Selective Color space reload."));
}

// Drops the characters that are not allowed instead of replacing them: "Shot 01/a" becomes
// "Shot01a" and the result is false.
bool UVCamFunctions::SanitizeInput(FString Name, FString& SanitizedName)
{
	SanitizedName.Reset();
	for (int32 Index = 0; Index < Name.Len(); ++Index)
	{
		const TCHAR Character = Name[Index];
		// Only 7-bit characters are kept: the name rule is of 7-bit text.
		if (Character > 127 || IsForbiddenInName(Character)) continue;
		SanitizedName.AppendChar(Character);
	}
	// Each dropped character shortens the text, so the two are equal just when nothing was
	// dropped. An empty name gives true.
	return SanitizedName == Name;
}

// A request is ignored during a non-additive recording, with a warning, and silently when there is
// nothing to play or the state is already the wanted one.
void UVCamFunctions::ChangePlaybackState(EPlaybackState State)
{
	if (IsRecordingNonAdditively())
	{
		UE_LOG(VantorLog, Warning, TEXT("Attempting to chage playback state while recording."));
		return;
	}
	// In review the take itself can play; otherwise a valid master sequence is needed.
	if (!UVantorFunctions::IsReviewingSequence() && !IsValid(UVantorFunctions::GetMasterSequence())) return;
	FVantorPlayback& Player = Playback();
	if (Player.GetPlaybackState() == State) return;
	switch (State)
	{
	case EPlaybackState::Forward: Player.PlayForward(); break;
	case EPlaybackState::Backwards: Player.PlayReverse(); break;
	case EPlaybackState::Paused: Player.Pause(); break;
	default: break;
	}
}
