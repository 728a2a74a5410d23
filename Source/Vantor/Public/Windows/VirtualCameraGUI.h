// The state of the operator window, which lives as long as the editor behaviour, not as long as its tab.
#pragma once

#include "CoreMinimal.h"
#include "Framework/Docking/TabManager.h"
#include "Windows/ReviewToolsGUI.h"

class SDockTab;
namespace Quill { class Dropdown; }

class VANTOR_API FVirtualCameraGUI
{
public:
	// The window's dock tab, built afresh each time the tab opens.
	TSharedRef<SDockTab> SpawnTab(const FSpawnTabArgs& Args);

	// The review panel comes first: the tick reaches its delegate.
	FReviewToolsGUI ReviewTools;

	// The equipment dropdowns, none until the window builds them.
	TSharedPtr<Quill::Dropdown> LensDropdown;
	TSharedPtr<Quill::Dropdown> CameraDropdown;
	TSharedPtr<Quill::Dropdown> FormatDropdown;
};
