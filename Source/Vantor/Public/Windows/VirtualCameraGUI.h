// The operator window: the state behind the "Vantor" dock tab, which lives as long as the editor
// behaviour, not as long as its tab. Each spawn builds the tab's pages and sections afresh; every
// control reads its value from the function libraries when Slate evaluates it and writes a
// change back at once.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "Records/VantorIdentifierStructs.h"
#include "Records/VantorLensStructs.h"
#include "Windows/ReviewToolsGUI.h"
#include "Windows/SnapshotGUI.h"

class IDetailsView;
class SDockTab;
class SWidget;
class UWorld;
class ULevelSequenceWrapper;
struct FPropertyChangedEvent;
enum class EMapChangeType : uint8;
namespace Quill { class Dropdown; }

class VANTOR_API FVirtualCameraGUI : public FReviewToolsGUI
{
public:
	FVirtualCameraGUI();
	~FVirtualCameraGUI();
	FVirtualCameraGUI(const FVirtualCameraGUI&) = delete;
	FVirtualCameraGUI& operator=(const FVirtualCameraGUI&) = delete;

	// The window's dock tab with its "Operator Main" and "Review" pages.
	TSharedRef<SDockTab> SpawnTab();

	TSharedRef<SWidget> MakeCameraPositionSection();
	TSharedRef<SWidget> MakeCameraMovementSection();
	// Sets the three equipment dropdowns.
	TSharedRef<SWidget> MakeCameraSettingsSection();
	TSharedRef<SWidget> MakeRecordingSection();

	void HandleFormatChanged(FVantorIdentifier Format);
	void HandleLensChanged(FVantorAssetIdentifier Lens);

	// 1 while the UI is in review mode, else 0.
	int32 GetActivePageIndex() const;
	bool ArePageButtonsEnabled() const;
	// Switches between live and review mode; ignored while a take records.
	void HandleTabChanged(int32 PageIndex);
	// 0 without a recording selected for review, 1 with one, 2 with more.
	int32 GetReviewDetailsIndex() const;

	// A Sequencer metadata track drives the camera and the HUD lets it override the viewport.
	static bool IsMetadataDriveActive();
	// The tooltip, followed by " (Disabled whilst evaluating a Metadata track)" during a metadata drive.
	static FString MetadataDriveToolTip(const TCHAR* Plain);

	// Camera Settings: the equipment rows.
	TArray<FString> GetCameraOptions() const;
	TArray<FString> GetFormatOptions() const;
	TArray<FString> GetLensOptions() const;
	int32 GetSelectedCameraIndex() const;
	int32 GetSelectedFormatIndex() const;
	int32 GetSelectedLensIndex() const;
	void OnCameraSelected(int32 Index);
	void OnFormatSelected(int32 Index);
	void OnLensSelected(int32 Index);
	FString GetFormatToolTip() const;
	bool IsFormatSelectionEnabled() const;
	static FString GetEditCameraToolTip();
	static bool IsEquippedCameraEditable();
	static FString GetEditLensToolTip();
	static bool IsEquippedLensEditable();
	// Not while a take records, a metadata track drives the camera or additive recording is on.
	static bool IsEquipmentEnabled();

	// Camera Settings: the lens value fields.
	FString GetFocalLengthToolTip() const;
	bool IsFocalLengthEnabled() const;

	// Recording: the master-sequence row, a details view over the wrapper.
	void BuildMasterSequenceDetailsView();
	// Not while a take records or in additive recording mode.
	static bool IsMasterSequenceEditable();
	void HandleMasterSequencePicked(const FPropertyChangedEvent& Event);
	// The picker follows a master sequence set elsewhere.
	void HandleMasterSequenceChanged();
	// Recording: the frame-rate presets by name, in the core's order.
	TArray<FString> GetFrameRateOptions() const;
	// The equipped preset's position; with a master sequence in an open Sequencer it equips (and
	// makes, once per new rate) the preset of the Sequencer's display rate first. -1 for none.
	int32 GetSelectedFrameRateIndex();
	// Stores the shot name and renumbers the version; an empty name becomes the master
	// sequence's name or "Vantor_Shot".
	void OnShotNameCommitted(const FString& Committed);
	static void OpenFrameRatePresetsTab();
	// At a world's tear-down the master sequence is cleared.
	void HandleMapChanged(UWorld* World, EMapChangeType ChangeType);

	// The equipment dropdowns of the last built tab; none before the first.
	TSharedPtr<Quill::Dropdown> CameraDropdown;
	TSharedPtr<Quill::Dropdown> FormatDropdown;
	TSharedPtr<Quill::Dropdown> LensDropdown;
	// The snapshots panel the "Operator Main" page shows.
	FSnapshotGUI SnapshotGUI;
	// The window's subscription to the level editor's map changes; invalid until one is made.
	FDelegateHandle MapChangedHandle;
	// The "Frame Rate" dropdown of the last built tab.
	TSharedPtr<Quill::Dropdown> FrameRateDropdown;
	// Made on the first build and rooted for the rest of the session.
	ULevelSequenceWrapper* MasterSequenceWrapper = nullptr;
	// A new one on every build.
	TSharedPtr<IDetailsView> MasterSequenceDetailsView;
	// The details view's property-editing test, bound to IsMasterSequenceEditable.
	TDelegate<bool()> MasterSequenceEditingEnabled;
	// The window's own handler of the runtime's lens changes.
	FDelegateHandle LensChangedHandle;

private:
	// The profile of the equipped lens, whose limits the lens and focus fields keep.
	static FLensProfileSettings GetEquippedLensSettings();
	// The exposure fields and the lens value fields of the Camera Settings section.
	static TSharedRef<SWidget> MakeISOField();
	static TSharedRef<SWidget> MakeShutterAngleField();
	static TSharedRef<SWidget> MakeNDFilterField();
	TSharedRef<SWidget> MakeLensValueRow();
	// The focus controls of the Camera Settings section.
	static TSharedRef<SWidget> MakeFocusMethodRow();
	static TSharedRef<SWidget> MakeFocusDistanceRow();
	static TSharedRef<SWidget> MakeFocusTargetChooser();
};
