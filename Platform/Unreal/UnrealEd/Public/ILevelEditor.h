// ILevelEditor: the level editor instance that viewport panes belong to.
#pragma once

#include "CoreMinimal.h"

class ILevelViewportLayoutEntity;

class ILevelEditor
{
public:
	virtual ~ILevelEditor() = default;
	// The pane that has (or last had) the keyboard focus; null while no viewport tab is open.
	virtual TSharedPtr<ILevelViewportLayoutEntity> GetActiveViewportInterface() = 0;
};
