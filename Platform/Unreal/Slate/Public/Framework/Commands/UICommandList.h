// FUICommandList: which action each command runs here; key chords reach only mapped commands.
#pragma once

#include "Input/Events.h"

#include "CoreMinimal.h"
#include "Framework/Commands/InputChord.h"
#include "Framework/Commands/UIAction.h"
#include "Framework/Commands/UICommandInfo.h"

class SLATE_API FUICommandList : public TSharedFromThis<FUICommandList>
{
public:
	void MapAction(const TSharedPtr<const FUICommandInfo> InUICommandInfo, FExecuteAction ExecuteAction,
		FCanExecuteAction CanExecuteAction = FCanExecuteAction(), EUIActionRepeatMode RepeatMode = EUIActionRepeatMode::RepeatDisabled);
	void MapAction(const TSharedPtr<const FUICommandInfo> InUICommandInfo, const FUIAction& InUIAction);
	void UnmapAction(const TSharedPtr<const FUICommandInfo> InUICommandInfo);
	bool IsActionMapped(const TSharedPtr<const FUICommandInfo> InUICommandInfo) const;
	const FUIAction* GetActionForCommand(TSharedPtr<const FUICommandInfo> Command) const;
	// Runs the command's action when it is mapped and may run; whether it ran.
	bool TryExecuteAction(const TSharedRef<const FUICommandInfo> InUICommandInfo) const;
	// The mapped command whose chord this is runs; false (not consumed) when none is mapped to it.
	bool ProcessCommandBindings(const FInputChord& InChord, bool bRepeat = false) const;
	// The chord of the key and its modifiers.
	bool ProcessCommandBindings(const FKeyEvent& InKeyEvent) const;

private:
	struct FMappedAction
	{
		TSharedPtr<const FUICommandInfo> Command;
		FUIAction Action;
	};

	TArray<FMappedAction> Mapped;
};
