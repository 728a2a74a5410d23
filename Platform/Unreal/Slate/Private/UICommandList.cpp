#include "Framework/Commands/UICommandList.h"

void FUICommandList::MapAction(const TSharedPtr<const FUICommandInfo> InUICommandInfo, FExecuteAction ExecuteAction, FCanExecuteAction CanExecuteAction,
	EUIActionRepeatMode RepeatMode)
{
	MapAction(InUICommandInfo, FUIAction(ExecuteAction, CanExecuteAction, RepeatMode));
}

void FUICommandList::MapAction(const TSharedPtr<const FUICommandInfo> InUICommandInfo, const FUIAction& InUIAction)
{
	check(InUICommandInfo);
	UnmapAction(InUICommandInfo);
	Mapped.Add(FMappedAction{InUICommandInfo, InUIAction});
}

void FUICommandList::UnmapAction(const TSharedPtr<const FUICommandInfo> InUICommandInfo)
{
	Mapped.RemoveAll([&InUICommandInfo](const FMappedAction& Entry) { return Entry.Command == InUICommandInfo; });
}

bool FUICommandList::IsActionMapped(const TSharedPtr<const FUICommandInfo> InUICommandInfo) const
{
	return GetActionForCommand(InUICommandInfo) != nullptr;
}

const FUIAction* FUICommandList::GetActionForCommand(TSharedPtr<const FUICommandInfo> Command) const
{
	for (const FMappedAction& Entry : Mapped)
	{
		if (Entry.Command == Command) return &Entry.Action;
	}
	return nullptr;
}

bool FUICommandList::TryExecuteAction(const TSharedRef<const FUICommandInfo> InUICommandInfo) const
{
	const FUIAction* Action = GetActionForCommand(InUICommandInfo);
	if (!Action || !Action->CanExecute()) return false;
	return Action->Execute();
}

bool FUICommandList::ProcessCommandBindings(const FInputChord& InChord, bool bRepeat) const
{
	for (const FMappedAction& Entry : Mapped)
	{
		if (!Entry.Command->HasActiveChord(InChord)) continue;
		if (bRepeat && Entry.Action.RepeatMode == EUIActionRepeatMode::RepeatDisabled) return true;
		if (!Entry.Action.CanExecute()) return false;
		return Entry.Action.Execute();
	}
	return false;
}

bool FUICommandList::ProcessCommandBindings(const FKeyEvent& InKeyEvent) const
{
	const EModifierKey::Type Modifiers = (InKeyEvent.IsControlDown() ? EModifierKey::Control : EModifierKey::None)
		| (InKeyEvent.IsAltDown() ? EModifierKey::Alt : EModifierKey::None) | (InKeyEvent.IsShiftDown() ? EModifierKey::Shift : EModifierKey::None);
	return ProcessCommandBindings(FInputChord(Modifiers, InKeyEvent.GetKey()));
}
