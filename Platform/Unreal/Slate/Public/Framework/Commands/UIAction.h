// FUIAction: what a command does when it runs, and whether it may.
#pragma once

#include "CoreMinimal.h"

DECLARE_DELEGATE(FExecuteAction);
DECLARE_DELEGATE_RetVal(bool, FCanExecuteAction);

enum class EUIActionRepeatMode : uint8 { RepeatDisabled, RepeatEnabled };

struct FUIAction
{
	FUIAction() = default;
	FUIAction(FExecuteAction InExecuteAction, FCanExecuteAction InCanExecuteAction = FCanExecuteAction(),
		EUIActionRepeatMode InRepeatMode = EUIActionRepeatMode::RepeatDisabled)
		: ExecuteAction(InExecuteAction), CanExecuteAction(InCanExecuteAction), RepeatMode(InRepeatMode)
	{
	}

	// Without a condition an action may always run.
	bool CanExecute() const { return !CanExecuteAction.IsBound() || CanExecuteAction.Execute(); }
	bool Execute() const { return ExecuteAction.ExecuteIfBound(); }
	bool IsBound() const { return ExecuteAction.IsBound(); }

	FExecuteAction ExecuteAction;
	FCanExecuteAction CanExecuteAction;
	EUIActionRepeatMode RepeatMode = EUIActionRepeatMode::RepeatDisabled;
};
