// The camera and lens asset editor's panel: the opened profile in an editable details view and
// the equipped profile of the other kind read-only beside it. Edits live in a working copy, shown
// on the camera actor, until a save commits them into the asset and the core.
#pragma once

#include "CoreMinimal.h"
#include "UObject/WeakObjectPtr.h"
#include "Records/VantorCameraStructs.h"
#include "Records/VantorLensStructs.h"
#include "Styling/SlateBrush.h"
#include "UObject/ObjectSaveContext.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SCompoundWidget.h"

class FLevelEditorViewportClient;
class FSceneViewport;
class FStructOnScope;
class SCompPreviewImage;
class SViewport;
class IStructureDetailsView;
class UPackage;
class UVantorCameraProfile;
class UVantorLensProfile;
struct FPropertyChangedEvent;

class VANTOR_API SVantorCamera_Lens_AssetPanel : public SCompoundWidget
{
public:
	SLATE_BEGIN_ARGS(SVantorCamera_Lens_AssetPanel) {}
	SLATE_END_ARGS()

	void Construct(const FArguments& Args, UVantorLensProfile* Lens, UVantorCameraProfile* Camera);
	~SVantorCamera_Lens_AssetPanel();

	// Saves the working copy into the asset's package, then commits it to the core.
	void SaveLensProfile();
	void SaveCameraProfile();

	// The edited profile's working copy differs from its saved copy.
	bool HasUnsavedChanges() const;
	// Saves the edited profile as its save button does.
	void SaveEditedProfile();
	// Drops the edits: the working copy goes back to the saved copy and the package's dirty mark
	// to what it was at the last save.
	void DiscardUnsavedChanges();

	void ApplyLensPreview();
	void ApplyCameraPreview();

	void HandlePreviewFormatSelected(int32 Index);
	TArray<FString> GetPreviewFormatNames() const;
	// Offers to store the edited lens's ST maps at the precision the distortion needs.
	void CheckSTMapCompression(const FString& PropertyName);
	// The size of the frame-line outline over the previewed picture.
	FVector2D GetFramelineBoxSize() const;
	const FSlateBrush* GetFramelineBrush() const;

	const FLensProfileSettings& GetLensWorkingCopy() const { return LensWorkingCopy(); }
	const FCameraProfileSettings& GetCameraWorkingCopy() const { return CameraWorkingCopy(); }
	TSharedPtr<FLevelEditorViewportClient> GetPreviewViewportClient() const { return PreviewViewportClient; }
	TSharedPtr<FSceneViewport> GetPreviewSceneViewport() const { return PreviewSceneViewport; }
	TSharedPtr<IStructureDetailsView> GetLensDetailsView() const { return LensDetailsView; }
	TSharedPtr<IStructureDetailsView> GetCameraDetailsView() const { return CameraDetailsView; }

private:
	void ApplyInitialPreview();
	// False, with the saved values back, when the user keeps them for a take that uses the profile.
	bool PutLensWorkingCopyIntoAsset();
	bool PutCameraWorkingCopyIntoAsset();
	// Commits the asset's profile to the core (its package saved first with bSavePackage); the
	// working and saved copies take it on once it holds.
	void CommitLensProfile(bool bSavePackage);
	void CommitCameraProfile(bool bSavePackage);
	bool IsEditedProfileIn(const UPackage* Package) const;
	// Another save of the edited asset's package (the editor's Save, Save All) writes the working
	// copy, which is committed once the file holds it.
	void HandlePackagePreSave(UPackage* Package, FObjectPreSaveContext Context);
	void HandlePackageSaved(const FString& PackageFileName, UPackage* Package, FObjectPostSaveContext Context);
	void HandleLensPropertiesChanged(const FPropertyChangedEvent& Event);
	void HandleAdvancedTabChanged(int32 TabIndex);
	TSharedRef<IStructureDetailsView> MakeDetailsView(const TSharedPtr<FStructOnScope>& Settings, bool bEditable);
	TSharedRef<SWidget> MakeLensSection();
	TSharedRef<SWidget> MakeCameraSection();
	void RememberPackageDirtyMark();
	TSharedRef<SWidget> MakePreviewArea();
	TSharedRef<SWidget> MakePreviewSettingsSection();
	TSharedRef<SViewport> MakePreviewViewport();
	void ReleasePreviewViewport();
	void LockPreviewViewportToCamera(bool bUnlock);
	void ApplyViewportColorConfiguration();

	FLensProfileSettings& LensWorkingCopy() const;
	FCameraProfileSettings& CameraWorkingCopy() const;

	int32 PreviewFormatIndex = 0;
	TArray<FString> FramelineNames;
	TArray<float> FramelineAspectRatios;
	mutable FSlateBrush FramelineBrush;
	int32 FramelineIndex = 0;
	float FramelineThickness = 2.0f;
	FLinearColor FramelineColor = FLinearColor(0.0f, 1.0f, 0.0f, 1.0f);
	TSharedPtr<SCompPreviewImage> CompPreviewImage;
	TSharedPtr<FLevelEditorViewportClient> PreviewViewportClient;
	TSharedPtr<SViewport> PreviewViewport;
	TSharedPtr<FSceneViewport> PreviewSceneViewport;
	FDelegateHandle ViewportsDestroyedHandle;
	FDelegateHandle ViewportCreatedHandle;
	FDelegateHandle ViewportUpkeepHandle;
	TSharedPtr<FStructOnScope> LensSettings;
	TSharedPtr<FStructOnScope> CameraSettings;
	TSharedPtr<IStructureDetailsView> LensDetailsView;
	TSharedPtr<IStructureDetailsView> CameraDetailsView;
	// Weak: the asset can go (deleted, unloaded) while a view of the panel still takes input.
	TWeakObjectPtr<UVantorLensProfile> EditedLens;
	TWeakObjectPtr<UVantorCameraProfile> EditedCamera;
	FLensProfileSettings SavedLensSettings;
	FCameraProfileSettings SavedCameraSettings;
	bool bIsLensProfile = false;
	// The edited asset's package was dirty when it was last saved or opened.
	bool bPackageDirtyWhenSaved = false;
	// A save of the panel's own is under way: the package saves it makes carry its edits already.
	bool bCommittingEdits = false;
	// The edited asset's package is being written with the working copy in it.
	bool bWriteCarriesEdits = false;
};
