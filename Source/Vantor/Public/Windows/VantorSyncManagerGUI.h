// The state of the Setup tab's Media IO section, which lives as long as the editor behaviour.
#pragma once

#include "CoreMinimal.h"

namespace Quill { class Dropdown; }

class VANTOR_API SVantorSyncManagerGUI
{
public:
	// Re-reads the timecode and genlock provider lists.
	void RefreshDropdowns();

	// None until the section builds them.
	TSharedPtr<Quill::Dropdown> TimecodeDropdown;
	TSharedPtr<Quill::Dropdown> GenlockDropdown;
};
