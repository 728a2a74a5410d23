// The state of the setup window, which lives as long as the editor behaviour, not as long as its
// tab. Its widgets read every value through getters and write each change at once through the
// runtime's function library; it keeps no copy of a setting.
#pragma once

#include "CoreMinimal.h"

class SDockTab;
class SWidget;
namespace Quill { class Button; class Dropdown; }

class VANTOR_API FSetupWindow
{
public:
	// The window's dock tab, built afresh each time the tab opens.
	TSharedRef<SDockTab> SpawnTab();

	// The tracking page on show follows the tracking mode; a mode of None is turned into ARKit.
	int32 GetTrackingPageIndex() const;

	TSharedRef<SWidget> MakeApplicationSettingsSection();
	TSharedRef<SWidget> MakeARKitSection();
	TSharedRef<SWidget> MakeCustomTrackerSection();
	TSharedRef<SWidget> MakeCompanionAppSection();
	TSharedRef<SWidget> MakeGeneralTrackingSection();
	TSharedRef<SWidget> MakeLiveLinkSection();
	TSharedRef<SWidget> MakeViveSection();
	TSharedRef<SWidget> MakeOptitrackSection();
	TSharedRef<SWidget> MakeViconSection();
	TSharedRef<SWidget> MakeOSCSection();
	TSharedRef<SWidget> MakeConfigurationSection();

	// The output colour space as an index of the configuration's display names; 0 when none matches.
	int32 GetOutputColorSpaceIndex() const;
	void OnOutputColorSpaceSelected(int32 Index);
	void OnOverrideViewportChanged(bool bValue);
	// On, it also sets the recording pre-roll to 0; off leaves the pre-roll.
	void OnSyncWithTakeRecorderChanged(bool bValue);

	// Rebuilds ViveTrackerOptions from the core; with bRefreshDropdown the dropdown re-reads them
	// when the number of trackers changed.
	void GetViveTrackerOptions(bool bRefreshDropdown);

	void SaveConfigToFile();
	void LoadConfigFromFile();
	void OnResetConfigClicked();
	void ConfirmResetAllSettings(const TSharedRef<SWidget>& Anchor);
	// Stops the take and tracking, resets every setting, clears the bindings selection and goes
	// back to virtual-camera mode.
	void ResetAllSettings();

	void OnLiveLinkSourceSelected(int32 Index);
	int32 GetSelectedLiveLinkSourceIndex() const;
	TArray<FString> GetLiveLinkSubjectOptions() const;
	bool CanChooseLiveLinkSubject() const;
	void OnLiveLinkSubjectSelected(int32 Index);
	int32 GetSelectedLiveLinkSubjectIndex() const;
	bool CanOverrideLiveLinkLens() const;
	bool CanConnectLiveLink() const;

	// The Vive trackers' ids of the last listing and how many there were; kept across spawns.
	TArray<FString> ViveTrackerOptions;
	uint16 LastViveTrackerCount = 0;
	// The widgets of the last spawn.
	TSharedPtr<Quill::Dropdown> LiveLinkSourceDropdown;
	TSharedPtr<Quill::Dropdown> LiveLinkSubjectDropdown;
	TSharedPtr<Quill::Button> ResetConfigButton;
	TSharedPtr<Quill::Dropdown> ViveTrackerDropdown;
};
