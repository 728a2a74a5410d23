// The state of the setup window, which lives as long as the editor behaviour, not as long as its
// tab. Its widgets read every value through getters and write each change at once through the
// runtime's function library; it keeps no copy of a setting.
#pragma once

#include "CoreMinimal.h"

class SDockTab;
class SWidget;
namespace Quill { class Dropdown; }

class VANTOR_API FSetupWindow
{
public:
	// The window's dock tab, built afresh each time the tab opens.
	TSharedRef<SDockTab> SpawnTab();

	// The tracking page on show follows the tracking mode; a mode of None is turned into ARKit.
	int32 GetTrackingPageIndex() const;

	TSharedRef<SWidget> MakeARKitSection();
	TSharedRef<SWidget> MakeCustomTrackerSection();
	TSharedRef<SWidget> MakeCompanionAppSection();
	TSharedRef<SWidget> MakeGeneralTrackingSection();
	TSharedRef<SWidget> MakeLiveLinkSection();

	void OnLiveLinkSourceSelected(int32 Index);
	int32 GetSelectedLiveLinkSourceIndex() const;
	TArray<FString> GetLiveLinkSubjectOptions() const;
	bool CanChooseLiveLinkSubject() const;
	void OnLiveLinkSubjectSelected(int32 Index);
	int32 GetSelectedLiveLinkSubjectIndex() const;
	bool CanOverrideLiveLinkLens() const;
	bool CanConnectLiveLink() const;

	// The Live Link rows of the last spawn.
	TSharedPtr<Quill::Dropdown> LiveLinkSourceDropdown;
	TSharedPtr<Quill::Dropdown> LiveLinkSubjectDropdown;
};
