// The Setup tab's "Media IO" section: the timecode and genlock providers of the runtime's sync
// manager, each chosen from a drop-down or found by auto-detection. A plain class despite its
// prefix; the editor behaviour owns the one instance.
#pragma once

#include "CoreMinimal.h"

class SWidget;
namespace Quill { class Dropdown; }

class VANTOR_API SVantorSyncManagerGUI
{
public:
	SVantorSyncManagerGUI() = default;
	SVantorSyncManagerGUI(const SVantorSyncManagerGUI&) = default;
	SVantorSyncManagerGUI(SVantorSyncManagerGUI&&) = default;
	SVantorSyncManagerGUI& operator=(const SVantorSyncManagerGUI&) = default;
	SVantorSyncManagerGUI& operator=(SVantorSyncManagerGUI&&) = default;
	~SVantorSyncManagerGUI() = default;

	// A new section, shown only in Simulcam mode; its drop-downs replace the stored ones.
	TSharedRef<SWidget> GetGUI();
	// Re-reads the timecode and genlock provider lists.
	void RefreshDropdowns();

	// None until the section builds them.
	TSharedPtr<Quill::Dropdown> TimestepDropdown;
	TSharedPtr<Quill::Dropdown> TimecodeDropdown;

private:
	TSharedRef<SWidget> GetTimecodeSelection();
	TSharedRef<SWidget> GetTimestepSelection();
};
