// The preview side of the profile panel: the edited profile shown on the camera actor in a
// viewport of the panel's own (the composite in Simulcam mode), with the checkerboard, the
// previewed output format and the frame line.
#include "AssetEditor/SVantorCamera_Lens_AssetPanel.h"

#include "AssetEditor/CameraProfileEquality.h"
#include "AssetEditor/SCompPreviewImage.h"
#include "Camera/VantorVirtualCameraActor.h"
#include "CameraMode/Simulcam/SimulcamSetup.h"
#include "Color/VantorOCIOConfig.h"
#include "Converters/EquipmentConverters.h"
#include "Camera/LensProfileEquality.h"
#include "Engine/Texture2D.h"
#include "IOpenColorIOModule.h"
#include "LevelEditorViewport.h"
#include "Lenses/VantorLensProfile.h"
#include "Misc/MessageDialog.h"
#include "Records/OutputFormatEquality.h"
#include "Slate/SceneViewport.h"
#include "Styling/AppStyle.h"
#include "VantorFunctions.h"
#include "VantorRuntimeBehaviour.h"
#include "Widgets/Images/SImage.h"
#include "Widgets/Layout/SBorder.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/Layout/SScaleBox.h"
#include "Widgets/Layout/SWidgetSwitcher.h"
#include "Widgets/SOverlay.h"
#include "Widgets/SQuillDropdown.h"
#include "Widgets/SQuillSection.h"
#include "Widgets/SQuillSlider.h"
#include "Widgets/SQuillToggle.h"
#include "Widgets/SViewport.h"

namespace
{
	// Looked up anew at each call, as the runtime and its actor can come and go; the result may be
	// null and callers have to check it.
	AVantorVirtualCameraActor* CameraActor()
	{
		FVantorRuntimeBehaviour* Runtime = FVantorRuntimeBehaviour::GetInstance();
		return Runtime ? Runtime->GetVantorCameraActorReference().Get() : nullptr;
	}

	// An empty texture slot answers false, so clearing a map raises no question.
	bool NeedsHighPrecision(const UTexture2D* Texture)
	{
		return Texture && Texture->CompressionSettings != TC_HDR_F32;
	}

	// As an edit in the editor would: recorded, rebuilt in the new format and saved with its package.
	void StoreAtHighPrecision(UTexture2D* Texture)
	{
		// Modify has to come before the assignment, because it records the state that undo returns
		// to; PostEditChange has to come after it, so the rebuild uses the new setting.
		Texture->Modify();
		Texture->CompressionSettings = TC_HDR_F32;
		Texture->PostEditChange();
		Texture->MarkPackageDirty();
	}

	// Blocks until answered. Anything other than Yes leaves the textures alone.
	bool AskYesNo(const TCHAR* Question)
	{
		return FMessageDialog::Open(EAppMsgType::YesNo, FText::FromString(Question)) == EAppReturnType::Yes;
	}
}

// Stacks three layers: a black backdrop, the picture scaled to fit, and the centred frame-line
// box. The switcher asks for the mode continuously, so entering or leaving Simulcam swaps between
// the composite image and the panel's own viewport without a rebuild. GetFramelineBoxSize reads
// the sizes of the two widgets made here, and the box polls it for width and height.
TSharedRef<SWidget> SVantorCamera_Lens_AssetPanel::MakePreviewArea()
{
	return SNew(SOverlay)
		.Visibility(EVisibility::HitTestInvisible)
		+ SOverlay::Slot()[SNew(SImage).Image(FAppStyle::GetBrush(TEXT("WhiteBrush"))).ColorAndOpacity(FLinearColor::Black)]
		+ SOverlay::Slot()
		[
			SNew(SScaleBox)
			.Stretch(EStretch::ScaleToFit)
			[
				SNew(SWidgetSwitcher)
				.WidgetIndex_Lambda([] { return FSimulcamSetup::Get().IsSimulcamSetUp() ? 0 : 1; })
				+ SWidgetSwitcher::Slot()
				[
					SAssignNew(CompPreviewImage, SCompPreviewImage)
					.Image(FVantorRuntimeBehaviour::GetInstance()->SetupViewportRTBrush(true))
					.DrawEffect(ESlateDrawEffect::NoGamma)
				]
				+ SWidgetSwitcher::Slot()[MakePreviewViewport()]
			]
		]
		+ SOverlay::Slot().HAlign(HAlign_Center).VAlign(VAlign_Center)
		[
			SNew(SBox)
			.WidthOverride_Lambda([this] { return FOptionalSize(static_cast<float>(GetFramelineBoxSize().X)); })
			.HeightOverride_Lambda([this] { return FOptionalSize(static_cast<float>(GetFramelineBoxSize().Y)); })
			.Visibility_Lambda([this] { return FramelineIndex != 0 ? EVisibility::Visible : EVisibility::Collapsed; })
			[
				SNew(SBorder).BorderImage(this, &SVantorCamera_Lens_AssetPanel::GetFramelineBrush)
			]
		];
}

TSharedRef<SWidget> SVantorCamera_Lens_AssetPanel::MakePreviewSettingsSection()
{
	// The checkerboard rows keep the actor they were built with.
	const TWeakObjectPtr<AVantorVirtualCameraActor> Actor = CameraActor();
	// The rows read their values through lambdas, so they follow changes made elsewhere. The actor
	// is held weakly: once it is destroyed the toggles show off, the slider shows 0 and input is
	// ignored. The output format row is collapsed for a lens, whose panel shows the equipped
	// camera read-only.
	return SNew(Quill::Section).Title(TEXT("Preview Settings"))
		+ Quill::Section::Slot()
		[
			SNew(Quill::Toggle)
			.Label(TEXT("Show checkerboard"))
			.IsEnabled_Lambda([Actor] { return Actor.IsValid(); })
			.IsChecked_Lambda([Actor] { return Actor.IsValid() && Actor->bShowCheckerboard; })
			.OnToggled_Lambda([Actor](bool bOn) {
				// The actor can be destroyed between the last refresh and the click.
				if (!Actor.IsValid()) return;
				Actor->bShowCheckerboard = bOn;
				if (bOn) Actor->ShowCheckerboardPlane();
				else Actor->RemoveCheckerboardPlane();
			})
		]
		+ Quill::Section::Slot()
		[
			SNew(Quill::Toggle)
			.Label(TEXT("Show only checkerboard"))
			.Visibility_Lambda([Actor] { return Actor.IsValid() && Actor->bShowCheckerboard ? EVisibility::Visible : EVisibility::Collapsed; })
			.IsChecked_Lambda([Actor] { return Actor.IsValid() && Actor->bShowOnlyCheckerboard; })
			.OnToggled_Lambda([Actor](bool bOn) {
				if (!Actor.IsValid()) return;
				Actor->bShowOnlyCheckerboard = bOn;
				if (bOn) Actor->HideBackgroundForCheckerboard();
				else Actor->ShowBackgroundForCheckerboard();
			})
		]
		+ Quill::Section::Slot()
		[
			SNew(Quill::Slider<float>)
			.Label(TEXT("Checkerboard offset"))
			.MinValue(0.0f)
			.MaxValue(20000.0f)
			.Value_Lambda([Actor] { return Actor.IsValid() ? Actor->CheckerboardDistance : 0.0f; })
			.OnValueChanged_Lambda([Actor](float Distance) {
				if (!Actor.IsValid()) return;
				// The distance is stored first, so the transform update that follows runs with the
				// new value in place.
				Actor->CheckerboardDistance = Distance;
				Actor->UpdateCheckerboardTransform();
			})
		]
		+ Quill::Section::Slot()
		[
			SNew(Quill::Dropdown)
			.Label(TEXT("Preview Output Format"))
			.ToolTip(TEXT("The output format to preview"))
			.Options_Lambda([this] { return GetPreviewFormatNames(); })
			.SelectedIndex_Lambda([this] { return PreviewFormatIndex; })
			.OnSelectionChanged(Quill::Dropdown::FOnSelectionChanged::CreateSP(this, &SVantorCamera_Lens_AssetPanel::HandlePreviewFormatSelected))
			.Visibility(bIsLensProfile ? EVisibility::Collapsed : EVisibility::Visible)
		]
		+ Quill::Section::Slot()
		[
			SNew(Quill::Dropdown)
			.Label(TEXT("Preview Frameline"))
			.ToolTip(TEXT("The frameline to preview"))
			.Options(FramelineNames)
			.SelectedIndex_Lambda([this] { return FramelineIndex; })
			.OnSelectionChanged_Lambda([this](int32 Index) { FramelineIndex = Index; })
		];
}

// Shows the profile at opening without marking anything as modified. The equipped camera and lens
// settings go onto the actor first, and the working copy's lens is then previewed over them. With
// no formats in the camera, the index stays 0 and no format is previewed.
void SVantorCamera_Lens_AssetPanel::ApplyInitialPreview()
{
	AVantorVirtualCameraActor* Actor = CameraActor();
	if (!Actor) return;
	Actor->ApplyCameraLensSettings();
	Actor->ApplyPreviewCameraLensSettings(LensWorkingCopy());
	const TArray<FOutputFormat>& Formats = CameraWorkingCopy().Formats;
	if (Formats.IsEmpty()) return;
	const FOutputFormat Equipped = UVantorFunctions::GetFormat(UVantorFunctions::GetEquippedFormat());
	const int32 Found = Formats.IndexOfByPredicate([&Equipped](const FOutputFormat& Format) { return OutputFormatsEqual(Format, Equipped); });
	// When the equipped format is not among this camera's formats, the dropdown starts at the
	// first entry.
	PreviewFormatIndex = Found == INDEX_NONE ? 0 : Found;
	Actor->ApplyPreviewCameraProfileSettings(Equipped);
}

// Runs after each camera edit, reset or refused save, so it has to cope with a format list that
// has just changed in length.
void SVantorCamera_Lens_AssetPanel::ApplyCameraPreview()
{
	AVantorVirtualCameraActor* Actor = CameraActor();
	const TArray<FOutputFormat>& Formats = CameraWorkingCopy().Formats;
	// Removing formats in the view can leave the index past the end: the first format is previewed then.
	if (!Formats.IsValidIndex(PreviewFormatIndex)) PreviewFormatIndex = 0;
	// Checked again because the list may be empty, in which case index 0 is not valid either.
	if (Actor && Formats.IsValidIndex(PreviewFormatIndex)) Actor->ApplyPreviewCameraProfileSettings(Formats[PreviewFormatIndex]);
	// Only an edit makes the package unsaved: a commit of the saved values leaves it as it was.
	if (EditedCamera && !CameraProfileSettingsEqual(CameraWorkingCopy(), SavedCameraSettings)) EditedCamera->Modify(true);
}

// Only the preview changes here. The working copy is untouched, so picking a format creates no
// unsaved change.
void SVantorCamera_Lens_AssetPanel::HandlePreviewFormatSelected(int32 Index)
{
	const TArray<FOutputFormat>& Formats = CameraWorkingCopy().Formats;
	// A pick the formats no longer hold (removed while the menu was open) changes nothing.
	if (!Formats.IsValidIndex(Index)) return;
	PreviewFormatIndex = Index;
	if (AVantorVirtualCameraActor* Actor = CameraActor()) Actor->ApplyPreviewCameraProfileSettings(Formats[Index]);
}

TArray<FString> SVantorCamera_Lens_AssetPanel::GetPreviewFormatNames() const
{
	// Names keep the order of the formats, with duplicates and empty names included, because the
	// dropdown's index is used directly as an index into Formats.
	TArray<FString> Names;
	for (const FOutputFormat& Format : CameraWorkingCopy().Formats) Names.Add(Format.Name);
	return Names;
}

// Brings the working copy onto the camera actor and marks the asset's package when the copy
// differs from the saved one. It runs after every lens edit, tab switch, reset and refused save.
void SVantorCamera_Lens_AssetPanel::ApplyLensPreview()
{
	FVantorRuntimeBehaviour* Runtime = FVantorRuntimeBehaviour::GetInstance();
	// Opens a viewport tab only when none is active, so repeated edits do not open more.
	if (Runtime && Runtime->GetActiveVantorViewports().IsEmpty()) Runtime->OpenVantorViewportTab();
	if (AVantorVirtualCameraActor* Actor = CameraActor())
	{
		// Converts the working copy to the core's type and back, so that both sides of the
		// comparison have been through the same conversion. Comparing the raw working copy could
		// report a difference that comes from the conversion alone.
		const FLensProfileSettings AsTheCoreHoldsIt = LensProfileToLensProfileSettings(LensProfileSettingsToLensProfile(LensWorkingCopy()));
		const FLensProfileSettings* Previewed = Actor->GetPreviewLensProfile();
		// A null preview means none has been applied yet, so the first call goes through. An equal
		// one is skipped, which spares the actor a needless update.
		if (!Previewed || !LensProfileSettingsEqual(*Previewed, AsTheCoreHoldsIt))
		{
			// Runs on the working copy itself before the actor gets it, and before the comparison
			// below decides whether there is an unsaved change.
			UVantorLensProfile::SanitizeValues(LensWorkingCopy());
			Actor->ApplyPreviewCameraLensSettings(LensWorkingCopy());
		}
	}
	// A reset or a refused save also ends here with equal copies, and so does not mark the
	// package.
	if (EditedLens && !LensProfileSettingsEqual(LensWorkingCopy(), SavedLensSettings)) EditedLens->Modify(true);
}

// Reacts to two property names only and ignores the rest. The textures are assets of their own, so
// a change accepted here is not undone by DiscardUnsavedChanges, which restores only the profile.
void SVantorCamera_Lens_AssetPanel::CheckSTMapCompression(const FString& PropertyName)
{
	FLensProfileSettings& Lens = LensWorkingCopy();
	if (PropertyName.Equals(TEXT("STMap"), ESearchCase::IgnoreCase))
	{
		// The texture test comes first, so the dialog opens only when there is something to
		// convert.
		if (NeedsHighPrecision(Lens.STMap)
			&& AskYesNo(TEXT("Looks like the STMap has a different compression than HDR High Precision (RGBA32F), would you like to modify it?")))
		{
			StoreAtHighPrecision(Lens.STMap);
		}
		return;
	}
	if (!PropertyName.Equals(TEXT("STMaps"), ESearchCase::IgnoreCase)) return;
	bool bAnyDiffers = false;
	// Scans the whole map first, so the user is asked once however many textures differ. With
	// three maps of which one is already stored as RGBA32F, there is one question and a Yes
	// rebuilds the other two.
	for (const TPair<float, UTexture2D*>& Map : Lens.STMaps) bAnyDiffers = bAnyDiffers || NeedsHighPrecision(Map.Value);
	if (!bAnyDiffers
		|| !AskYesNo(TEXT("Looks like at least one of the STMaps has a different compression than HDR High Precision (RGBA32F), would you like to change all of them to HDR High Precision?")))
	{
		return;
	}
	for (const TPair<float, UTexture2D*>& Map : Lens.STMaps)
	{
		// A texture already stored so is left alone, so only what changes is marked for saving.
		if (NeedsHighPrecision(Map.Value)) StoreAtHighPrecision(Map.Value);
	}
}

// Creates the client, the widget and the scene viewport that joins them, in that order, since the
// last needs both of the others. Each is made only when absent, so a second call returns the same
// widget.
TSharedRef<SViewport> SVantorCamera_Lens_AssetPanel::MakePreviewViewport()
{
	if (!PreviewViewportClient)
	{
		// The client gets no parent level viewport, because this one lives in the panel and not in
		// a level editor tab.
		PreviewViewportClient = MakeShared<FLevelEditorViewportClient>(nullptr);
		PreviewViewportClient->SetViewportType(LVT_Perspective);
		// Game show flags keep editor-only drawing such as icons and gizmos out of the preview.
		PreviewViewportClient->EngineShowFlags = FEngineShowFlags(ESFIM_Game);
		PreviewViewportClient->LastEngineShowFlags = FEngineShowFlags(ESFIM_Editor);
		PreviewViewportClient->SetRealtime(true);
		// Locks on at once if the camera actor exists; otherwise the viewport-created event
		// retries later.
		LockPreviewViewportToCamera(false);
	}
	if (!PreviewViewport) PreviewViewport = SNew(SViewport).EnableGammaCorrection(false);
	if (!PreviewSceneViewport)
	{
		// The scene viewport takes the client as a raw pointer, and the next line gives the client
		// a raw pointer back. Neither keeps the other alive, which is why ReleasePreviewViewport
		// has a fixed order.
		PreviewSceneViewport = MakeShared<FSceneViewport>(PreviewViewportClient.Get(), PreviewViewport);
		PreviewViewportClient->Viewport = PreviewSceneViewport.Get();
		PreviewViewport->SetViewportInterface(PreviewSceneViewport.ToSharedRef());
	}
	return PreviewViewport.ToSharedRef();
}

// The client's raw pointer is cleared before the scene viewport it refers to is dropped, and the
// client goes last because the scene viewport refers to it. Pointers that were never set are
// harmless here.
void SVantorCamera_Lens_AssetPanel::ReleasePreviewViewport()
{
	if (PreviewViewportClient) PreviewViewportClient->Viewport = nullptr;
	PreviewSceneViewport.Reset();
	PreviewViewport.Reset();
	PreviewViewportClient.Reset();
}

// The argument is inverted from the name: true releases the lock and false takes it. The viewport
// events can arrive before the client exists, hence the early return.
void SVantorCamera_Lens_AssetPanel::LockPreviewViewportToCamera(bool bUnlock)
{
	if (!PreviewViewportClient) return;
	PreviewViewportClient->SetActorLock(bUnlock ? nullptr : CameraActor());
	// Taken from the lock that resulted and not from the argument, so the view is not flagged as
	// locked when there was no camera actor to lock onto.
	PreviewViewportClient->bLockedCameraView = PreviewViewportClient->GetActorLock().GetLockedActor() != nullptr;
	// Moves the view to the actor straight away, and the invalidation below then forces a redraw
	// with it.
	PreviewViewportClient->UpdateViewForLockedActor();
	PreviewViewportClient->Invalidate(true, true);
}

// Runs at each viewport upkeep broadcast. The display configuration is found by viewport client
// and added on first use, so later calls update the same entry.
void SVantorCamera_Lens_AssetPanel::ApplyViewportColorConfiguration()
{
	if (!PreviewSceneViewport) return;
	FOpenColorIODisplayConfiguration& Display = IOpenColorIOModule::Get().GetDisplayManager().FindOrAddDisplayConfiguration(PreviewSceneViewport->GetClient());
	VantorOCIOConfig::Get().SetDisplayConfigurationForViewport(Display);
}

// Works in three steps: take the size of the preview on show, shrink it to the area the previewed
// format covers, then fit the chosen frame-line ratio inside that. The composite skips the second
// step. The result is never larger than the preview.
FVector2D SVantorCamera_Lens_AssetPanel::GetFramelineBoxSize() const
{
	const bool bSimulcam = FSimulcamSetup::Get().IsSimulcamSetUp();
	FVector2D Size = FVector2D::ZeroVector;
	if (bSimulcam && CompPreviewImage)
	{
		// The local size is multiplied by the paint scale to give the size as painted.
		const FGeometry& Painted = CompPreviewImage->GetPaintSpaceGeometry();
		Size = Painted.GetLocalSize() * Painted.Scale;
	}
	else if (!bSimulcam && PreviewSceneViewport)
	{
		const FIntPoint Pixels = PreviewSceneViewport->GetSizeXY();
		Size = FVector2D(Pixels.X, Pixels.Y);
	}
	// Nothing painted yet: no box rather than a division by zero.
	if (Size.X <= 0.0 || Size.Y <= 0.0) return FVector2D::ZeroVector;
	const TArray<FOutputFormat>& Formats = CameraWorkingCopy().Formats;
	const FVector2D Resolution = Formats.IsValidIndex(PreviewFormatIndex) ? Formats[PreviewFormatIndex].OutputResolution : FVector2D::ZeroVector;
	// A format without a picture size (a sensor preset) has no aspect: the preview itself is framed.
	if (!bSimulcam && Resolution.X > 0.0 && Resolution.Y > 0.0)
	{
		const FLensProfileSettings& Lens = LensWorkingCopy();
		float Aspect = static_cast<float>(Resolution.X / Resolution.Y);
		// An anamorphic picture is shown desqueezed, so it is wider than its pixel ratio. A 1920
		// by 1080 format has an aspect of about 1.78, and a squeeze ratio of 2 makes it about
		// 3.56.
		if (Lens.LensType == ELensType::Anamorphic) Aspect *= Lens.SqueezeRatio;
		// Only one side shrinks. For an aspect of 16:9, a 1600 by 1000 preview has a ratio of 1.6,
		// which is narrower, so the height becomes 900. A 2000 by 1000 preview is wider, so the
		// width becomes about 1778.
		if (Size.X / Size.Y > Aspect) Size.X = Aspect * Size.Y;
		else if (Size.X / Size.Y < Aspect) Size.Y = Size.X / Aspect;
	}
	const float Frameline = FramelineAspectRatios.IsValidIndex(FramelineIndex) ? FramelineAspectRatios[FramelineIndex] : -1.0f;
	// The exact comparison works because -1 is stored as a literal and never computed.
	if (Frameline == -1.0f) return Size;
	// Fits the ratio by width or by height, whichever stays inside. In a 1600 by 900 area, 2.39
	// would need a width of 2151, so the width stays 1600 and the height becomes about 669. A
	// ratio of 4:3 needs only 1200, so the box is 1200 by 900.
	return Frameline * Size.Y > Size.X ? FVector2D(Size.X, Size.X / Frameline) : FVector2D(Frameline * Size.Y, Size.Y);
}

// Slate is given a pointer, so the brush has to live in a member rather than on the stack; the
// member is mutable because this getter is const. It is rebuilt at each call from the current
// thickness and colour, so no separate update is needed when those change.
const FSlateBrush* SVantorCamera_Lens_AssetPanel::GetFramelineBrush() const
{
	FramelineBrush = FSlateBrush();
	FramelineBrush.DrawAs = ESlateBrushDrawType::Border;
	FramelineBrush.Margin = FMargin(FramelineThickness);
	FramelineBrush.TintColor = FSlateColor(FramelineColor);
	return &FramelineBrush;
}
