#include "EditorDuties.h"
#include "WindowPictures.h"

#include "Camera/VantorVirtualCameraActor.h"
#include "CameraProfile/VantorCameraProfile.h"
#include "CineCameraComponent.h"
#include "Editor.h"
#include "Engine/World.h"
#include "Framework/Docking/TabManager.h"
#include "LevelEditor.h"
#include "Lenses/VantorLensProfile.h"
#include "LevelSequence.h"
#include "Misc/PackageName.h"
#include "Modules/ModuleManager.h"
#include "MovieScene.h"
#include "MovieScene/VantorMetadataSection.h"
#include "MovieScene/VantorMetadataTrack.h"
#include "SlateCairoRenderer.h"
#include "Snapshots/SnapshotActor.h"
#include "StageActors.h"
#include "VantorRuntimeBehaviour.h"
#include "VantorRuntimeDelegates.h"
#include "Viewports/VirtualCameraViewportClient.h"
#include "VirtualCameraPluginSettings.h"
#include "WindowPicture.h"
#include "Widgets/Docking/SDockTab.h"
#include "Widgets/SWindow.h"

#include "Tessaly/API/ExpApi.h"
#include "Tessaly/API/RevApi.h"
#include "Tessaly/ExportTaskResult.h"

#include <chrono>
#include <cstdio>
#include <thread>

namespace
{
	// The window of the level editor's viewport tab, which shows the plug-in viewport's pane.
	TSharedPtr<SWindow> ViewportTabWindow()
	{
		const TSharedPtr<SDockTab> Tab = FModuleManager::GetModuleChecked<FLevelEditorModule>(TEXT("LevelEditor"))
			.GetLevelEditorTabManager()->FindExistingLiveTab(FTabId(TEXT("LevelEditorViewport")));
		return Tab ? Tab->GetParentWindow() : nullptr;
	}

	// The scene viewport the plug-in viewport's client shows in, as the pane laid it out.
	FViewport* PluginViewport()
	{
		const TArray<TWeakPtr<FVirtualCameraViewportClient>> Opened = FVantorRuntimeBehaviour::GetInstance()->GetActiveVantorViewports();
		const TSharedPtr<FVirtualCameraViewportClient> Client = Opened.IsEmpty() ? nullptr : Opened[0].Pin();
		return Client ? Client->Viewport : nullptr;
	}

	// Written under the project's Saved folder; Path holds where.
	FString SavedPicturePath(const TCHAR* Name, char* Path, std::size_t Size)
	{
		const FString PngPath = VantorDuties::SavedPicturePath(Name);
		std::snprintf(Path, Size, "%s", TCHAR_TO_UTF8(*PngPath));
		return PngPath;
	}

	FDelegateHandle NativeExportHandle;
	// The package of the last level sequence a Native export made.
	FString ExportedSequence;

	// The metadata of the sequence's camera: the profiles it names, or null.
	const FMovieSceneVantorMetadataOverrides* ExportedSequenceMetadata(const FString& PackageName)
	{
		const ULevelSequence* Sequence = LoadObject<ULevelSequence>(nullptr, *(PackageName + TEXT(".") + FPackageName::GetShortName(PackageName)));
		UMovieScene* MovieScene = Sequence ? Sequence->GetMovieScene() : nullptr;
		if (!MovieScene || MovieScene->GetSpawnableCount() != 1) return nullptr;
		const TArray<UMovieSceneTrack*> Tracks = MovieScene->FindTracks(UVantorMetadataMovieSceneTrack::StaticClass(), MovieScene->GetSpawnable(0).GetGuid());
		if (Tracks.Num() != 1 || Tracks[0]->GetAllSections().Num() != 1) return nullptr;
		const UVantorMetadataMovieSceneSection* Section = Cast<UVantorMetadataMovieSceneSection>(Tracks[0]->GetAllSections()[0]);
		return Section ? &Section->VantorMetadata : nullptr;
	}
}

bool VantorEditorDuties_Begin(int Width, int Height)
{
	const TSharedPtr<SWindow> Window = ViewportTabWindow();
	if (!Window || FVantorRuntimeBehaviour::GetInstance()->GetActiveVantorViewports().IsEmpty()) return false;
	Window->Resize(FVector2D(Width, Height));
	// The editor behaviour makes the sequence and its profile assets; the run reports where.
	NativeExportHandle = FVantorRuntimeDelegates::OnCreateLevelSequenceForExport.AddLambda([](uint32, FString Name, FString Folder) { ExportedSequence = Folder + Name; });
	return FVantorRuntimeBehaviour::GetInstance()->IsVantorCameraActorValid();
}

void VantorEditorDuties_BuildStage()
{
	if (UWorld* World = GEditor->GetEditorWorldContext().World()) StageTest::SpawnDefaultStage(*World);
}

bool VantorEditorDuties_PictureStageView(char* Path, std::size_t Size)
{
	FViewport* Viewport = PluginViewport();
	TArray<FColor> Pixels;
	if (!Viewport || !Viewport->ReadPixels(Pixels)) return false;
	return FSlateCairoRenderer::WritePixelsToPng(Pixels, Viewport->GetSizeXY(), SavedPicturePath(TEXT("StageView.png"), Path, Size));
}

bool VantorEditorDuties_PictureVantorViewport(char* Path, std::size_t Size)
{
	const TSharedPtr<SWindow> Window = ViewportTabWindow();
	return Window && SlateTest::WriteWindowPng(*Window, SavedPicturePath(TEXT("VantorViewport.png"), Path, Size));
}

bool VantorEditorDuties_DescribeCamera(char* Text, std::size_t Size)
{
	const AVantorVirtualCameraActor* Camera = FVantorRuntimeBehaviour::GetInstance()->GetVantorCameraActor();
	if (!Camera) return false;
	const FVector Location = Camera->GetActorLocation();
	const FRotator Rotation = Camera->GetActorRotation();
	const UCineCameraComponent* Cine = Camera->GetCineCameraComponent();
	std::snprintf(Text, Size, "%s at (%.1f, %.1f, %.1f) cm, rotation (pitch %.2f, yaw %.2f, roll %.2f), %.1f mm, f/%.1f, focus %.1f cm, sensor %.2f x %.2f mm",
		TCHAR_TO_UTF8(*Camera->GetActorLabel()), Location.X, Location.Y, Location.Z, Rotation.Pitch, Rotation.Yaw, Rotation.Roll, Cine->CurrentFocalLength,
		Cine->CurrentAperture, Cine->FocusSettings.ManualFocusDistance, Cine->Filmback.SensorWidth, Cine->Filmback.SensorHeight);
	return true;
}

bool VantorEditorDuties_SelectForReview(unsigned Take)
{
	GetMutableDefault<UVirtualCameraPluginSettings>()->bUIInReview = true;
	FVantorIdentifier Id;
	Id.Identifier = Take;
	if (!FVantorRuntimeBehaviour::GetInstance()->ReviewTools.NotifySelectionChange({Id}, false)) return false;
	Tessaly::API::REV_SetReviewRecordingID(static_cast<int32>(Take));
	return true;
}

double VantorEditorDuties_JumpReviewTo(double Seconds)
{
	FVantorPlayback& Playback = FVantorRuntimeBehaviour::GetInstance()->Playback;
	Playback.JumpToTime(Seconds);
	return Playback.GetCurrentReviewTime();
}

bool VantorEditorDuties_DescribeSnapshotMarker(unsigned Snapshot, char* Text, std::size_t Size)
{
	FVantorIdentifier Id;
	Id.Identifier = Snapshot;
	ASnapshotActor* Marker = FVantorRuntimeBehaviour::GetInstance()->SnapshotSystem.GetActor(Id);
	if (!Marker || !Marker->GetBrush()->GetResourceObject()) return false;
	const FVector Location = Marker->GetActorLocation();
	const FRotator Rotation = Marker->GetActorRotation();
	const FVector2f Thumbnail = Marker->GetBrush()->GetImageSize();
	std::snprintf(Text, Size, "marker at (%.1f, %.1f, %.1f) cm, rotation (pitch %.2f, yaw %.2f, roll %.2f), thumbnail %.0f x %.0f",
		Location.X, Location.Y, Location.Z, Rotation.Pitch, Rotation.Yaw, Rotation.Roll, Thumbnail.X, Thumbnail.Y);
	return true;
}

bool VantorEditorDuties_OpenWindows(void (*RunFrame)(void*), void* FrameContext)
{
	const VantorDuties::FDutyFrames Frames{RunFrame, FrameContext};
	bool bOpened = true;
	for (const VantorDuties::FWindowPicture& Picture : VantorDuties::RegisteredWindowPictures())
	{
		if (Picture.Open) bOpened = Picture.Open(Frames) && bOpened;
	}
	return bOpened;
}

bool VantorEditorDuties_PictureWindows(void (*RunFrame)(void*), void* FrameContext, void (*Report)(const char* Line))
{
	const VantorDuties::FDutyFrames Frames{RunFrame, FrameContext};
	bool bPictured = true;
	for (const VantorDuties::FWindowPicture& Picture : VantorDuties::RegisteredWindowPictures())
	{
		FString Said;
		bPictured = Picture.Picture(Frames, Said) && bPictured;
		Report(TCHAR_TO_UTF8(*Said));
	}
	return bPictured;
}

bool VantorEditorDuties_ExportTake(unsigned Take, int Type, unsigned Frames, const char* Folder, void (*RunFrame)(void*), void* FrameContext, char* Text,
	std::size_t Size)
{
	Tessaly::ReviewExportSettings Settings;
	Tessaly::API::REV_GetExportSettings(&Settings);
	Settings.Type = static_cast<uint8_t>(Type);
	Settings.FilePolicy = 1;
	Settings.FilePath = String(Folder);
	Settings.FrameStart = 0;
	Settings.FrameEnd = Frames > 0 ? Frames - 1 : 0;
	Settings.ImageSettings.Width = 320;
	Tessaly::API::REV_SetExportSettings(&Settings);
	ExportedSequence.Reset();
	FVantorRuntimeBehaviour* Behaviour = FVantorRuntimeBehaviour::GetInstance();
	if (!Behaviour->Export.ExportRecordings({FVantorIdentifier{Take}}))
	{
		std::snprintf(Text, Size, "refused");
		return false;
	}
	RunFrame(FrameContext);
	// The core writes the files on its own threads.
	Tessaly::ExportTaskResult Result;
	const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
	bool bDone = false;
	while (!bDone && std::chrono::steady_clock::now() < Deadline)
	{
		bool bCorrection, bPathChoice, bNative, bImages;
		Tessaly::API::EXP_GetNextTaskRequirements(&bCorrection, &bPathChoice, &bNative, &bImages);
		bDone = Tessaly::API::EXP_GetNextTaskResult(&Result);
		if (!bDone) std::this_thread::sleep_for(std::chrono::milliseconds(20));
	}
	const int Written = std::snprintf(Text, Size, "%s, %u files written, %u failed%s%s", bDone && Result.bSucceeded ? "succeeded" : "failed", Result.FilesWritten, Result.FilesFailed,
		Result.FirstFile.c_str() && *Result.FirstFile.c_str() ? ", first " : "", Result.FirstFile.c_str() ? Result.FirstFile.c_str() : "");
	if (Type != 3) return bDone && Result.bSucceeded;
	// A level sequence counts once it names the take's lens and camera profiles.
	const FMovieSceneVantorMetadataOverrides* Metadata = ExportedSequenceMetadata(ExportedSequence);
	const bool bProfiles = Metadata && Metadata->LensProfile && Metadata->CameraProfile;
	if (Written >= 0 && static_cast<std::size_t>(Written) < Size)
	{
		std::snprintf(Text + Written, Size - Written, ", sequence %s, lens %s, camera %s", TCHAR_TO_UTF8(*ExportedSequence),
			Metadata && Metadata->LensProfile ? TCHAR_TO_UTF8(*Metadata->LensProfile->GetPathName()) : "none",
			Metadata && Metadata->CameraProfile ? TCHAR_TO_UTF8(*Metadata->CameraProfile->GetPathName()) : "none");
	}
	return bDone && Result.bSucceeded && bProfiles;
}

void VantorEditorDuties_End()
{
	FVantorRuntimeDelegates::OnCreateLevelSequenceForExport.Remove(NativeExportHandle);
	ExportedSequence.Reset();
	GetMutableDefault<UVirtualCameraPluginSettings>()->bUIInReview = false;
}

void VantorEditorDuties_DescribeMultiUser(char* Text, std::size_t Size)
{
	FVantorRuntimeBehaviour* Behaviour = FVantorRuntimeBehaviour::GetInstance();
	const TWeakObjectPtr<AVantorVirtualCameraActor> Camera = Behaviour->GetVantorCameraActorReference();
	const FVector Location = Camera.IsValid() ? Camera->GetActorLocation() : FVector::ZeroVector;
	std::snprintf(Text, Size, "authority=%d running=%d remote-recording=%d camera=%.3f,%.3f,%.3f", Behaviour->MultiUser.HasAuthority() ? 1 : 0,
		Behaviour->MultiUser.IsRunningMultiUser() ? 1 : 0, Behaviour->MultiUser.IsRecording() ? 1 : 0, Location.X, Location.Y, Location.Z);
}
