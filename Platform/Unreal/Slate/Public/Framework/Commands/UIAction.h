// FUIAction: what a command does when it runs, whether it may, and whether it shows checked.
#pragma once

#include "CoreMinimal.h"
#include "Styling/SlateTypes.h"

DECLARE_DELEGATE(FExecuteAction);
DECLARE_DELEGATE_RetVal(bool, FCanExecuteAction);
DECLARE_DELEGATE_RetVal(bool, FIsActionChecked);

enum class EUIActionRepeatMode : uint8 { RepeatDisabled, RepeatEnabled };

struct FUIAction
{
	FUIAction() = default;
	FUIAction(FExecuteAction InExecuteAction, FCanExecuteAction InCanExecuteAction = FCanExecuteAction(),
		EUIActionRepeatMode InRepeatMode = EUIActionRepeatMode::RepeatDisabled)
		: ExecuteAction(InExecuteAction), CanExecuteAction(InCanExecuteAction), RepeatMode(InRepeatMode)
	{
	}

	FUIAction(FExecuteAction InExecuteAction, FCanExecuteAction InCanExecuteAction, FIsActionChecked InIsCheckedDelegate,
		EUIActionRepeatMode InRepeatMode = EUIActionRepeatMode::RepeatDisabled)
		: ExecuteAction(InExecuteAction), CanExecuteAction(InCanExecuteAction), IsCheckedDelegate(InIsCheckedDelegate), RepeatMode(InRepeatMode)
	{
	}

	// Without a condition an action may always run.
	bool CanExecute() const { return !CanExecuteAction.IsBound() || CanExecuteAction.Execute(); }
	bool Execute() const { return ExecuteAction.ExecuteIfBound(); }
	bool IsBound() const { return ExecuteAction.IsBound(); }
	ECheckBoxState GetCheckState() const
	{
		return IsCheckedDelegate.IsBound() && IsCheckedDelegate.Execute() ? ECheckBoxState::Checked : ECheckBoxState::Unchecked;
	}

	FExecuteAction ExecuteAction;
	FCanExecuteAction CanExecuteAction;
	FIsActionChecked IsCheckedDelegate;
	EUIActionRepeatMode RepeatMode = EUIActionRepeatMode::RepeatDisabled;
};
