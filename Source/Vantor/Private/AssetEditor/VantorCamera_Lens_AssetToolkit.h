// The asset editor of camera and lens profiles: one tab holding the profile panel, opened beside
// the plug-in viewport. Closing it puts the equipped lens and camera back on the camera actor.
#pragma once

#include "CoreMinimal.h"
#include "Toolkits/AssetEditorToolkit.h"

class SDockTab;
class SVantorCamera_Lens_AssetPanel;
class UVantorCameraProfile;
class UVantorLensProfile;

namespace VantorAssetToolkitUtils
{
	extern VANTOR_API const FName TabId;
}

class VANTOR_API FVantorCamera_Lens_AssetToolkit : public FAssetEditorToolkit
{
public:
	static TSharedRef<FVantorCamera_Lens_AssetToolkit> CreateEditor(const EToolkitMode::Type Mode, const TSharedPtr<IToolkitHost>& InitToolkitHost,
		UVantorLensProfile* Lens, UVantorCameraProfile* Camera);

	void InitEditor(const EToolkitMode::Type Mode, const TSharedPtr<IToolkitHost>& InitToolkitHost, UVantorLensProfile* Lens, UVantorCameraProfile* Camera);

	bool OnRequestClose(EAssetEditorCloseReason InCloseReason) override;
	void RegisterTabSpawners(const TSharedRef<FTabManager>& InTabManager) override;
	void UnregisterTabSpawners(const TSharedRef<FTabManager>& InTabManager) override;
	FName GetToolkitFName() const override;
	FText GetBaseToolkitName() const override;
	FString GetWorldCentricTabPrefix() const override;
	FLinearColor GetWorldCentricTabColorScale() const override;

	TSharedRef<SDockTab> SpawnTab(const FSpawnTabArgs& Args);
	TSharedPtr<SVantorCamera_Lens_AssetPanel> GetPanel() const { return Panel; }

private:
	// The user's close of an edited profile asks whether to keep the edits.
	void AskToSaveUnsavedChanges();
	// Ends an edit of the panel's that holds the keyboard focus, so that it commits now.
	void CommitFieldBeingEdited() const;
	static void RestoreEquippedProfilesOnCameraActor();

	TSharedPtr<SVantorCamera_Lens_AssetPanel> Panel;
};
