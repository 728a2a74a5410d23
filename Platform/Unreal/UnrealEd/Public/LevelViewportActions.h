// FLevelViewportCommands: the level viewport's own commands; the level editor maps them on its
// active viewport's command list.
#pragma once

#include "CoreMinimal.h"
#include "Framework/Commands/Commands.h"

class UNREALED_API FLevelViewportCommands : public TCommands<FLevelViewportCommands>
{
public:
	FLevelViewportCommands();
	// The one the level editor registered, whichever library asks.
	static const FLevelViewportCommands& Get();
	void RegisterCommands() override;

	// Puts the pane back to the editor's own level viewport.
	TSharedPtr<FUICommandInfo> SetDefaultViewportType;
};
