#include "Export/ExportSystem.h"

#include "Camera/CameraTypes.h"
#include "Camera/VantorVirtualCameraActor.h"
#include "CineCameraComponent.h"
#include "Converters/CoreTextConverters.h"
#include "Converters/CurvePairConverters.h"
#include "Converters/SettingsConverters.h"
#include "Editor.h"
#include "Engine/TextureRenderTarget2D.h"
#include "Engine/World.h"
#include "LevelSequence.h"
#include "Misc/MessageDialog.h"
#include "Misc/PackageName.h"
#include "Misc/Paths.h"
#include "Misc/SlowTask.h"
#include "Snapshots/SnapshotActor.h"
#include "VantorFunctions.h"
#include "VantorLog.h"
#include "VantorRuntimeBehaviour.h"
#include "VantorRuntimeDelegates.h"

#include "Tessaly/API/ExpApi.h"
#include "Tessaly/API/RevApi.h"

#include <vector>

using namespace Tessaly::API;

namespace
{
	constexpr uint32 MaxExportImageWidth = 8192;
	// A sequence's name is its package file's name: room for the extension within the 255 bytes
	// of a file name, as take files keep.
	constexpr int32 MaxExportSequenceNameBytes = 200;
	// As the message that names it spells it: a blank is refused in a package name.
	const TCHAR* const DefaultExportSequenceFolder = TEXT("Vantor_LevelSequences/");
	// What the engine refuses in a long package name besides the control characters.
	constexpr TCHAR PackageFolderForbiddenCharacters[] = TEXT("\\:*?\"<>|' ,.&!~@#");

	// The characters an asset name must not hold besides the control characters.
	constexpr TCHAR ExportNameForbiddenCharacters[] = TEXT("!@#$%^&*()=`~<>,./?;'\"\\:[]{}| ");

	bool IsForbiddenInExportName(TCHAR Character)
	{
		if (Character < 0x20 || Character == 0x7F) return true;
		for (const TCHAR Forbidden : ExportNameForbiddenCharacters)
		{
			if (Forbidden != 0 && Forbidden == Character) return true;
		}
		return false;
	}

	// A stored export folder may name a content folder whose name no package may have ("Day 1"):
	// its sequences go to the folder of the name the engine accepts ("Day_1").
	void SanitizePackageFolder(FString& Folder)
	{
		for (int32 Index = 0; Index < Folder.Len(); ++Index)
		{
			const TCHAR Character = Folder[Index];
			bool bForbidden = Character < 0x20 || Character == 0x7F;
			for (const TCHAR Forbidden : PackageFolderForbiddenCharacters) bForbidden = bForbidden || (Forbidden != 0 && Forbidden == Character);
			if (bForbidden) Folder[Index] = TEXT('_');
		}
	}

	// Whole characters off the end until the UTF-8 text fits.
	void CutToUtf8Bytes(FString& Text, int32 MaxBytes)
	{
		while (!Text.IsEmpty() && FTCHARToUTF8(*Text).Length() > MaxBytes)
		{
			// A character beyond the 16-bit range is a surrogate pair: it goes whole.
			const bool bPair = Text.Len() > 1 && (Text[Text.Len() - 1] & 0xFC00) == 0xDC00 && (Text[Text.Len() - 2] & 0xFC00) == 0xD800;
			Text = Text.LeftChop(bPair ? 2 : 1);
		}
	}

	// What the editor made of the request: the sequence, its package saved to its file.
	bool IsLevelSequenceWritten(const FString& Folder, const FString& Name)
	{
		const FString PackageName = Folder + Name;
		const ULevelSequence* Sequence = FindObject<ULevelSequence>(nullptr, *(PackageName + TEXT(".") + Name));
		return Sequence && !Sequence->GetPackage()->IsDirty() && FPackageName::DoesPackageExist(PackageName);
	}

	FString ExportPathWithoutTrailingSlash(FString Path)
	{
		while (Path.Len() > 1 && Path.EndsWith(TEXT("/"))) Path = Path.LeftChop(1);
		return Path;
	}

	// The export's own snapshot actor: added to the current level for the call's first image task.
	ASnapshotActor* AddExportSnapshotActor()
	{
		UWorld* World = FVantorRuntimeBehaviour::GetCurrentWorld();
		if (!World || !GEditor) return nullptr;
		AActor* Added = GEditor->AddActor(World->GetCurrentLevel(), ASnapshotActor::StaticClass(), FTransform::Identity, false, RF_Transient, true);
		return Cast<ASnapshotActor>(Added);
	}
}

void SanitizeExportName(FString& Name)
{
	for (int32 Index = 0; Index < Name.Len(); ++Index)
	{
		if (IsForbiddenInExportName(Name[Index])) Name[Index] = TEXT('_');
	}
}

bool ExportSystem::ExportRecordings(const TArray<FVantorIdentifier>& Recordings)
{
	std::vector<uint32> Ids;
	Ids.reserve(static_cast<size_t>(Recordings.Num()));
	for (const FVantorIdentifier& Recording : Recordings) Ids.push_back(Recording.Identifier);
	return EXP_Export(Ids.data(), static_cast<uint32>(Ids.size()));
}

void ExportSystem::AbortAllExportProcesses()
{
	EXP_AbortAll();
}

void ExportSystem::WorkPathChoices()
{
	const FText Title = FText::FromString(TEXT("Exported File Already Exists"));
	String Path;
	while (EXP_GetNextPathChoice(&Path))
	{
		const FString Message = TEXT("File: ") + CoreStringToFString(Path) + TEXT(" already exists. Do you want to overwrite (YES) or auto rename (NO)?");
		switch (FMessageDialog::Open(EAppMsgType::YesNoYesAllNoAllCancel, FText::FromString(Message), Title))
		{
		case EAppReturnType::No: EXP_MakeNextPathChoice(false, false); break;
		case EAppReturnType::Yes: EXP_MakeNextPathChoice(true, false); break;
		case EAppReturnType::YesAll: EXP_MakeNextPathChoice(true, true); break;
		case EAppReturnType::NoAll: EXP_MakeNextPathChoice(false, true); break;
		default: EXP_AbortAll(); break;
		}
	}
}

void ExportSystem::DoExportUpdate()
{
	if (UVantorFunctions::IsRecording()) return;
	WorkPathChoices();

	ASnapshotActor* SnapshotActor = nullptr;
	bool bLastFrame = false;
	bool bNeedsCorrection = false;
	bool bHasPathChoice = false;
	bool bNeedsNativeData = false;
	bool bNeedsImages = false;
	FVantorRuntimeBehaviour* Behaviour = FVantorRuntimeBehaviour::GetInstance();
	FVantorPlayback& Playback = Behaviour->Playback;
	while (EXP_GetNextTaskRequirements(&bNeedsCorrection, &bHasPathChoice, &bNeedsNativeData, &bNeedsImages))
	{
		if (bHasPathChoice)
		{
			WorkPathChoices();
			continue;
		}
		int32 FrameCount = 0;
		int32 RecordingId = 0;
		Tessaly::ReviewExportSettings CoreSettings;
		if (!EXP_GetNextTaskSettings(&FrameCount, &CoreSettings, &RecordingId)) break;
		const FReviewExportSettings Settings = ReviewExportSettingsToFReviewExportSettings(CoreSettings);
		const FVantorIdentifier Recording{static_cast<uint32>(RecordingId)};
		const FVantorExportStatus PreviousStatus = ExportingStatus;
		ExportingStatus = FVantorExportStatus{true, Recording};

		FString Label = TEXT("Exporting Frame ");
		FRecordingSettings RecordingSettings;
		if (UVantorFunctions::GetRecordingConfiguration(Recording, RecordingSettings))
		{
			Label = TEXT("Exporting ") + RecordingSettings.RecordingName + TEXT("v") + FString::FromInt(RecordingSettings.Version) + TEXT(" ");
		}
		FSlowTask Progress(static_cast<float>(FrameCount), FText(), true, *GWarn);
		Progress.Initialize();
		Progress.MakeDialogDelayed(0.5f, true, false);

		ULevelSequence* MasterSequence = UVantorFunctions::GetRecordingMasterSequence(Recording);
		FPlatformTarget PlatformTarget;
		EUPlatformMode PlatformMode = EUPlatformMode::None;
		UVantorFunctions::GetRecordingPlatformSettings(Recording, PlatformTarget, PlatformMode);

		bool bCancelled = false;
		bool bTaskFailed = false;
		if (bNeedsCorrection || bNeedsImages)
		{
			Tessaly::LensProfile Lens;
			uint8 FocusMethod = 1;
			if (bNeedsImages)
			{
				REV_GetLens(RecordingId, &Lens);
				REV_GetFocusMethod(RecordingId, &FocusMethod);
				if (!SnapshotActor) SnapshotActor = AddExportSnapshotActor();
				if (!SnapshotActor)
				{
					// Without a world or the actor this task's images never come; it fails alone, so
					// that it is not served again and again and the tasks after it still run.
					UE_LOG(VantorLog, Error, TEXT("Exporting the images of recording %d needs a level to render in: its export fails!"), RecordingId);
					EXP_FailNextTask();
					Progress.Destroy();
					ExportingStatus = PreviousStatus;
					continue;
				}
				if (!SnapshotActor->OnPostUpdateSceneCaptureContents.IsBound())
				{
					SnapshotActor->Root->bCaptureEveryFrame = true;
					SnapshotActor->Root->bCaptureOnMovement = false;
					SnapshotActor->OnPreUpdateSceneCaptureContents.BindLambda([](ASnapshotActor&, FSceneInterface*) {});
					SnapshotActor->OnPostUpdateSceneCaptureContents.BindLambda([&bLastFrame, Behaviour](ASnapshotActor&, FSceneInterface*) {
						if (!bLastFrame) return;
						Behaviour->SetCameraState();
						Behaviour->Playback.Update(0.0);
					});
				}
			}
			const FString Suffix = TEXT("/") + FString::FromInt(FrameCount);
			FFrameRatePreset Rate;
			UVantorFunctions::GetRecordingFrameRateSetting(Recording, Rate);
			double PreviousFrameTime = 0.0;
			for (int32 Frame = 0; Frame < FrameCount; ++Frame)
			{
				bLastFrame = Frame == FrameCount - 1;
				// The level as it stood at the take's own frame: a range starts at its first.
				const double Time = (static_cast<double>(Settings.FrameStart) + Frame) * Rate.Denominator / Rate.Numerator;
				Playback.ForceUpdateToLevelTo(MasterSequence, Time);
				if (bNeedsCorrection)
				{
					FVector Location;
					FQuat Rotation;
					if (Behaviour->EvaluatePlatformTarget(PlatformTarget, Location, Rotation, Behaviour->GetRuntimeCurrentDelta()))
					{
						const Tessaly::Vector Position = FVectorToCoreVector(Location);
						const Tessaly::Quaternion Orientation = FQuatToCoreQuaternion(Rotation);
						EXP_SetNextTaskPlatformingTransform(static_cast<uint32>(Frame), &Position, &Orientation);
					}
				}
				if (bNeedsImages)
				{
					double Seconds = 0.0;
					Tessaly::AnimationState State;
					EXP_GetNextTaskFrameState(static_cast<uint32>(Frame), &Seconds, &State);
					Behaviour->ApplyCameraSettings(State, Lens, FocusMethod, false);
					FMinimalViewInfo View;
					if (const TWeakObjectPtr<AVantorVirtualCameraActor> Camera = Behaviour->GetVantorCameraActorReference(); Camera.IsValid())
					{
						Camera->GetCineCameraComponent()->GetCameraView(Frame == 0 ? 0.0f : static_cast<float>(Time - PreviousFrameTime), View);
					}
					if (!RenderFrameAndPushForExport(SnapshotActor, View, static_cast<uint32>(Frame), Settings.ImageSettings.Width))
					{
						bTaskFailed = true;
						break;
					}
					PreviousFrameTime = Time;
				}
				Progress.EnterProgressFrame(1.0f, FText::FromString(Label + FString::FromInt(Frame) + Suffix));
				if (Progress.ShouldCancel())
				{
					EXP_AbortAll();
					bCancelled = true;
					break;
				}
			}
			if (bNeedsCorrection && !bTaskFailed) EXP_NextTaskFinishAnimationCorrection();
			Playback.Update(0.0);
			Playback.ForceUpdateToLevelTo(MasterSequence, 0.0);
		}
		if (bNeedsNativeData && !bCancelled && !bTaskFailed)
		{
			const FString Folder = LevelSequenceFolderForExport(Settings.FilePath);
			const FString Name = LevelSequenceNameForExport(Settings.FilePrefix, Recording);
			FVantorRuntimeDelegates::OnCreateLevelSequenceForExport.Broadcast(Recording.Identifier, Name, Folder);
			if (IsLevelSequenceWritten(Folder, Name))
			{
				EXP_NextTaskFinishReadingNativeData();
			}
			else
			{
				// The task's result tells the take's export failed, not that its data was read.
				UE_LOG(VantorLog, Error, TEXT("The level sequence %s%s of recording %d was not written: its export fails!"), *Folder, *Name, RecordingId);
				EXP_FailNextTask();
			}
		}
		Progress.Destroy();
		ExportingStatus = PreviousStatus;
	}
	if (SnapshotActor) SnapshotActor->Destroy(false, true);
}

bool ExportSystem::RenderFrameAndPushForExport(ASnapshotActor* Actor, const FMinimalViewInfo& View, uint32 FrameIndex, uint32 Width)
{
	Actor->SetActorLocationAndRotation(View.Location, View.Rotation, false, nullptr, ETeleportType::None);
	USnapShotSceneCaptureComponent2D* Capture = Actor->Root;
	Capture->FOVAngle = View.FOV;
	Capture->OrthoWidth = View.OrthoWidth;
	Capture->ProjectionType = View.ProjectionMode;
	Capture->PostProcessBlendWeight = View.PostProcessBlendWeight;
	Capture->PostProcessSettings = View.PostProcessSettings;
	Capture->CustomProjectionMatrix = View.CalculateProjectionMatrix();
	Capture->bUseCustomProjectionMatrix = true;

	const uint32 ImageWidth = FMath::Min(Width, MaxExportImageWidth);
	const uint32 ImageHeight = static_cast<uint32>(FMath::RoundToInt(static_cast<float>(ImageWidth) / View.AspectRatio));
	UTextureRenderTarget2D* Target = Capture->TextureTarget;
	if (!Target)
	{
		Target = NewObject<UTextureRenderTarget2D>(Capture, TEXT("RenderTarget"), RF_Transient);
		Capture->TextureTarget = Target;
		Target->ClearColor = FLinearColor::Blue;
		Target->InitCustomFormat(ImageWidth, ImageHeight, PF_B8G8R8A8, false);
		Capture->CaptureSource = SCS_FinalToneCurveHDR;
		if (FVantorRuntimeBehaviour::GetInstance()->GetExposureMode() == EUExposureMode::Physical) Capture->bAlwaysPersistRenderingState = true;
	}
	else if (static_cast<uint32>(Target->SizeX) != ImageWidth || static_cast<uint32>(Target->SizeY) != ImageHeight)
	{
		// A later task of the same call may ask for another size: its images get their own.
		Target->InitCustomFormat(ImageWidth, ImageHeight, PF_B8G8R8A8, false);
	}
	Capture->CaptureSnapshotScene();
	TArray<FColor> Pixels;
	const Tessaly::ImageBuffer Image = FVantorRuntimeBehaviour::GetInstance()->RenderTargetToImageBuffer(Pixels, Target, true);
	EXP_NextTaskPushRenderedImage(static_cast<int32>(FrameIndex), &Image);
	return Image.Width != 0 && Image.Height != 0;
}

FString ExportSystem::LevelSequenceFolderForExport(const FString& FilePath)
{
	// Both absolute and collapsed, so ".." and a trailing slash count for nothing and a longer
	// folder name that merely starts like the content folder's stays outside.
	const FString ContentFolder = ExportPathWithoutTrailingSlash(FPaths::ConvertRelativePathToFull(FPaths::ProjectContentDir()));
	const FString Path = ExportPathWithoutTrailingSlash(FPaths::ConvertRelativePathToFull(FilePath));
	FString Folder;
	if (Path.Equals(ContentFolder, ESearchCase::IgnoreCase))
	{
		Folder = DefaultExportSequenceFolder;
	}
	else if (Path.StartsWith(ContentFolder + TEXT("/"), ESearchCase::IgnoreCase))
	{
		Folder = Path.RightChop(ContentFolder.Len() + 1) + TEXT("/");
	}
	else
	{
		FMessageDialog::Open(EAppMsgType::Ok, EAppReturnType::Yes,
			FText::FromString(TEXT("You must select a folder within the project's content directory. Sequences will be exported to the default path of Content/Vantor_LevelSequences.")));
		FReviewExportSettings Stored = UVantorFunctions::GetReviewExportSettings();
		Stored.FilePath = FPaths::ProjectContentDir();
		UVantorFunctions::SetReviewExportSettings(Stored);
		Folder = DefaultExportSequenceFolder;
	}
	SanitizePackageFolder(Folder);
	if (!Folder.StartsWith(TEXT("/Game/"), ESearchCase::IgnoreCase))
	{
		Folder = FPaths::Combine(TEXT("/Game/"), Folder);
		FPaths::RemoveDuplicateSlashes(Folder);
	}
	return Folder;
}

FString ExportSystem::LevelSequenceNameForExport(const FString& FilePrefix, FVantorIdentifier Recording)
{
	Tessaly::RecordingSettings Take;
	if (!REV_GetRecordingSettings(static_cast<int32>(Recording.Identifier), &Take)) return TEXT("Exported Recording");
	// The version stays when a long name is cut, so that two versions never share a name.
	const FString Version = TEXT("v") + FString::FromInt(Take.Version);
	FString Name = FilePrefix + CoreStringToFString(Take.RecordingName);
	CutToUtf8Bytes(Name, MaxExportSequenceNameBytes - Version.Len());
	Name += Version;
	SanitizeExportName(Name);
	return Name;
}
