#include "Windows/VantorSyncManagerGUI.h"

#include "Widgets/SQuillDropdown.h"

void SVantorSyncManagerGUI::RefreshDropdowns()
{
	for (const TSharedPtr<Quill::Dropdown>& Dropdown : {TimecodeDropdown, GenlockDropdown})
	{
		if (Dropdown) Dropdown->RefreshOptions();
	}
}
