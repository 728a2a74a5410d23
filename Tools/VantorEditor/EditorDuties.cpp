#include "EditorDuties.h"

#include "Framework/Application/MenuStack.h"
#include "Framework/Application/SlateApplication.h"
#include "Framework/Docking/TabManager.h"
#include "HAL/PlatformFileManager.h"
#include "LevelEditor.h"
#include "ListInput.h"
#include "Misc/Paths.h"
#include "Modules/ModuleManager.h"
#include "PropertyEditorModule.h"
#include "QuillDemo.h"
#include "SlateCairoRenderer.h"
#include "SlateState.h"
#include "StageActors.h"
#include "UObject/StructOnScope.h"
#include "UserInput.h"
#include "VantorEditorConstants.h"
#include "WidgetQueries.h"
#include "Widgets/Docking/SDockTab.h"
#include "Widgets/Input/SComboButton.h"
#include "Widgets/Input/SSpinBox.h"
#include "WindowPicture.h"

#include "Components/StaticMeshComponent.h"
#include "Editor.h"
#include "Engine/World.h"

#include "Camera/VantorVirtualCameraActor.h"
#include "CineCameraComponent.h"
#include "Snapshots/SnapshotActor.h"
#include "Framework/Docking/TabManager.h"
#include "LevelEditor.h"
#include "Modules/ModuleManager.h"
#include "Widgets/Docking/SDockTab.h"
#include "VantorRuntimeBehaviour.h"
#include "Viewports/VirtualCameraViewportClient.h"
#include "VantorEditorConstants.h"
#include "VantorFunctions.h"
#include "Widgets/Docking/SDockTab.h"
#include "VirtualCameraPluginSettings.h"

#include "CameraProfile/VantorCameraProfile.h"
#include "LevelSequence.h"
#include "Lenses/VantorLensProfile.h"
#include "Misc/PackageName.h"
#include "MovieScene.h"
#include "MovieScene/VantorMetadataSection.h"
#include "MovieScene/VantorMetadataTrack.h"
#include "VantorRuntimeDelegates.h"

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
		const FString PngPath = FPaths::ConvertRelativePathToFull(FPaths::ProjectSavedDir() / Name);
		FPlatformFileManager::Get().GetPlatformFile().CreateDirectoryTree(*FPaths::GetPath(PngPath));
		std::snprintf(Path, Size, "%s", TCHAR_TO_UTF8(*PngPath));
		return PngPath;
	}

	TSharedPtr<SWindow> FindQuillDemoWindow()
	{
		for (const TSharedRef<SWindow>& Window : SlateTest::OpenWindows())
		{
			if (Window->GetTitle().ToString() == TEXT("Quill Demo Suite")) return Window;
		}
		return nullptr;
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

namespace
{
	TSharedPtr<SWindow> LensSettingsWindow;

	// Writes the window's last frame under Saved and closes it at the next frame.
	bool PictureWindow(const TSharedRef<SWindow>& Window, const TCHAR* FileName, char* Path, std::size_t Size)
	{
		const bool bWritten = SlateTest::WriteWindowPng(*Window, SavedPicturePath(FileName, Path, Size));
		FSlateApplication::Get().RequestDestroyWindow(Window);
		return bWritten;
	}
}

void VantorEditorDuties_OpenQuillDemo()
{
	OpenQuillDemoSuite();
}

bool VantorEditorDuties_PictureQuillDemo(char* Path, std::size_t Size)
{
	const TSharedPtr<SWindow> Demo = FindQuillDemoWindow();
	if (!Demo) return false;
	return PictureWindow(Demo.ToSharedRef(), TEXT("QuillDemoSuite.png"), Path, Size);
}

void VantorEditorDuties_OpenLensSettingsDetails()
{
	const TSharedRef<FStructOnScope> Settings = MakeShared<FStructOnScope>(FLensProfileSettings::StaticStruct());
	*reinterpret_cast<FLensProfileSettings*>(Settings->GetStructMemory()) = UVantorFunctions::GetLens(UVantorFunctions::GetEquippedLens());
	FDetailsViewArgs Args;
	Args.NameAreaSettings = FDetailsViewArgs::HideNameArea;
	const TSharedRef<IStructureDetailsView> Details = FModuleManager::LoadModuleChecked<FPropertyEditorModule>(TEXT("PropertyEditor"))
		.CreateStructureDetailView(Args, FStructureDetailsViewArgs(), Settings, FText::FromString(TEXT("Equipped lens")));
	LensSettingsWindow = FSlateApplication::Get().AddWindow(SNew(SWindow).Title(FText::FromString(TEXT("Lens Settings"))).ClientSize(FVector2D(720.0, 600.0))
		[Details->GetWidget().ToSharedRef()]);
}

bool VantorEditorDuties_PictureLensSettingsDetails(char* Path, std::size_t Size)
{
	if (!LensSettingsWindow) return false;
	const bool bWritten = PictureWindow(LensSettingsWindow.ToSharedRef(), TEXT("LensSettingsDetails.png"), Path, Size);
	LensSettingsWindow.Reset();
	return bWritten;
}

bool VantorEditorDuties_PictureOperatorWindow(void (*RunFrame)(void*), void* FrameContext, char* Path, std::size_t PathSize, char* Text, std::size_t TextSize)
{
	// Tall enough for the whole "Operator Main" page with the physical exposure fields.
	const FVector2D OperatorWindowSize(640.0, 590.0);
	const TSharedPtr<SDockTab> Tab = FGlobalTabmanager::Get()->TryInvokeTab(FTabId(VantorMainTabId));
	const TSharedPtr<SWindow> Window = Tab ? Tab->GetParentWindow() : nullptr;
	if (!Window) return false;
	Window->Resize(OperatorWindowSize);
	RunFrame(FrameContext);
	// The take under review leaves the window on its review page: back to live.
	const TSharedPtr<SWidget> LivePage = SlateTest::FindWidgetShowingText(TEXT("Operator Main"));
	if (!LivePage || !SlateTest::Click(LivePage.ToSharedRef())) return false;
	RunFrame(FrameContext);
	UVantorFunctions::SetExposureMode(EUExposureMode::Physical);
	RunFrame(FrameContext);

	bool bDone = false;
	const TSharedPtr<SComboButton> Lens = StaticCastSharedPtr<SComboButton>(SlateTest::FindWidgetOfTypeNearText(TEXT("Lens"), TEXT("DropdownList")));
	if (Lens && SlateTest::OpenCombo(Lens.ToSharedRef()))
	{
		RunFrame(FrameContext);
		RunFrame(FrameContext);
		const TSharedPtr<STableViewBase> Menu = SlateTest::ComboList(*Lens);
		const TArray<TSharedRef<SWidget>> Rows = Menu ? SlateTest::ListRows(*Menu) : TArray<TSharedRef<SWidget>>();
		const int32 Zoom = Rows.IndexOfByPredicate([](const TSharedRef<SWidget>& Row) {
			const TArray<TSharedRef<SWidget>> Texts = SlateTest::FindWidgetsOfType(Row, TEXT("STextBlock"));
			return !Texts.IsEmpty() && StaticCastSharedRef<STextBlock>(Texts[0])->GetText().ToString() == TEXT("24-70mm Zoom f/2.8");
		});
		bDone = Zoom != INDEX_NONE && SlateTest::PickComboRow(Lens.ToSharedRef(), Zoom, SlateTest::EComboPick::Click);
	}
	RunFrame(FrameContext);
	const TSharedPtr<SWidget> FocalLength = SlateTest::FindWidgetOfTypeNearText(TEXT("Focal Length"), TEXT("SSpinBox<T>"));
	bDone = bDone && FocalLength && SlateTest::Click(FocalLength.ToSharedRef());
	if (bDone)
	{
		SlateTest::Type(TEXT("35"));
		SlateTest::PressKey(EKeys::Enter);
	}
	RunFrame(FrameContext);
	const TSharedPtr<SWidget> Dolly = SlateTest::FindWidgetWithToolTip(Tab.ToSharedRef(), TEXT("SButton"), TEXT("Ignore Forward/Backward camera movement."));
	bDone = bDone && Dolly && SlateTest::Click(Dolly.ToSharedRef());
	RunFrame(FrameContext);
	RunFrame(FrameContext);

	const FString PngPath = FPaths::ConvertRelativePathToFull(FPaths::ProjectSavedDir() / TEXT("OperatorWindow.png"));
	FPlatformFileManager::Get().GetPlatformFile().CreateDirectoryTree(*FPaths::GetPath(PngPath));
	const bool bWritten = SlateTest::WriteWindowPng(*Window, PngPath);
	FSlateApplication::Get().RequestDestroyWindow(Window.ToSharedRef());
	std::snprintf(Path, PathSize, "%s", TCHAR_TO_UTF8(*PngPath));
	std::snprintf(Text, TextSize, "%s exposure, lens %s at %.1f mm, Dolly %s",
		UVantorFunctions::GetExposureMode() == EUExposureMode::Physical ? "physical" : "engine",
		TCHAR_TO_UTF8(*UVantorFunctions::GetLens(UVantorFunctions::GetEquippedLens()).Name), UVantorFunctions::GetFocalLength(),
		UVantorFunctions::GetAxisInputSettings().AxisLock.bLocationX ? "locked" : "unlocked");
	return bDone && bWritten;
}

bool VantorEditorDuties_OpenSetupTab()
{
	const TSharedPtr<SDockTab> Tab = FGlobalTabmanager::Get()->TryInvokeTab(FTabId(VantorSetupTabId));
	const TSharedPtr<SWindow> Window = Tab ? Tab->GetParentWindow() : nullptr;
	if (!Window) return false;
	Window->Resize(FVector2D(560.0, 366.0));
	return true;
}

bool VantorEditorDuties_PictureSetupTab(char* Path, std::size_t Size)
{
	const TSharedPtr<SDockTab> Tab = FGlobalTabmanager::Get()->FindExistingLiveTab(FTabId(VantorSetupTabId));
	const TSharedPtr<SWindow> Window = Tab ? Tab->GetParentWindow() : nullptr;
	return Window && PictureWindow(Window.ToSharedRef(), TEXT("SetupWindow.png"), Path, Size);
}

namespace
{
	// The overlays button of the plug-in viewport's pane.
	TSharedPtr<SComboButton> FindOverlaysButton(const TSharedRef<SWidget>& Pane)
	{
		const TArray<TSharedRef<SWidget>> Sets = SlateTest::FindWidgetsOfType(Pane, TEXT("SVantorOverlayOptions"));
		const TArray<TSharedRef<SWidget>> Combos = Sets.Num() == 1 ? SlateTest::FindWidgetsOfType(Sets[0], TEXT("SComboButton")) : TArray<TSharedRef<SWidget>>();
		return Combos.Num() == 1 ? StaticCastSharedRef<SComboButton>(Combos[0]) : TSharedPtr<SComboButton>();
	}

	bool ClickShownText(const TCHAR* Text, void (*RunFrame)(void*), void* FrameContext)
	{
		const TSharedPtr<SWidget> Shown = SlateTest::FindWidgetShowingText(Text);
		if (!Shown || !SlateTest::Click(Shown.ToSharedRef())) return false;
		RunFrame(FrameContext);
		return true;
	}
}

bool VantorEditorDuties_PictureCompositionOverlays(void (*RunFrame)(void*), void* FrameContext, char* MenuPath, char* ViewportPath, std::size_t Size)
{
	// The level editor's viewport tab, whose window shows the pane.
	const TSharedPtr<ILevelViewportLayoutEntity> Pane = FModuleManager::GetModuleChecked<FLevelEditorModule>(TEXT("LevelEditor")).GetActiveViewportInterface();
	const TSharedPtr<SWindow> ViewportWindow = ViewportTabWindow();
	if (!Pane || !ViewportWindow) return false;
	RunFrame(FrameContext);
	const TSharedPtr<SComboButton> Button = FindOverlaysButton(Pane->AsWidget());
	if (!Button || !SlateTest::Click(Button.ToSharedRef())) return false;
	RunFrame(FrameContext);
	const bool bChosen = Button->IsOpen() && ClickShownText(TEXT("Grid (3x3)"), RunFrame, FrameContext) && ClickShownText(TEXT("Action Safe"), RunFrame, FrameContext) &&
		ClickShownText(TEXT("Letterbox Mask"), RunFrame, FrameContext);
	const TArray<TSharedRef<FMenuInPopup>>& Menus = SlateTest::OpenMenus();
	const TSharedPtr<SWindow> MenuWindow = Menus.IsEmpty() ? nullptr : Menus.Last()->GetOwnedWindow();
	const bool bMenuPictured = bChosen && MenuWindow && SlateTest::WriteWindowPng(*MenuWindow, SavedPicturePath(TEXT("CompositionOverlays.png"), MenuPath, Size));
	// The menu closes as the button is clicked again.
	SlateTest::Click(Button.ToSharedRef());
	RunFrame(FrameContext);
	return bMenuPictured && !Button->IsOpen() && SlateTest::WriteWindowPng(*ViewportWindow, SavedPicturePath(TEXT("VantorViewport.png"), ViewportPath, Size));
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
