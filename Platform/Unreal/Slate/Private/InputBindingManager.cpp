/*
 * Keeps the registry of UI commands, grouped by the name of their binding context. MakeCommandInfo
 * fills in a command, hands it to the caller and registers it with the single manager, which adds
 * the context on first use. Lookups go by context name and then by command name, and an unknown
 * name gives null or an empty array.
 */
#include "Framework/Commands/InputBindingManager.h"

TMulticastDelegate<void(const FBindingContext&)> FBindingContext::CommandsChanged;

FInputBindingManager& FInputBindingManager::Get()
{
	static FInputBindingManager Manager;
	return Manager;
}

TSharedPtr<FBindingContext> FInputBindingManager::GetContextByName(const FName& InContextName) const
{
	const FContextEntry* Entry = Contexts.Find(InContextName);
	return Entry ? Entry->Context : nullptr;
}

void FInputBindingManager::AddContext(const TSharedRef<FBindingContext>& InContext)
{
	// The first context of a name wins: adding another with that name changes nothing and keeps
	// the commands already registered.
	if (!Contexts.Contains(InContext->GetContextName())) Contexts.Add(InContext->GetContextName(), FContextEntry{InContext, {}});
}

void FInputBindingManager::RemoveContextByName(const FName& InContextName)
{
	// The context's command list goes with its entry; a command lives on while someone else holds
	// it.
	Contexts.Remove(InContextName);
}

void FInputBindingManager::CreateInputCommand(const TSharedRef<FBindingContext>& InBindingContext, TSharedRef<FUICommandInfo> InUICommandInfo)
{
	// Must come first: it guarantees an entry under this name, so the Find below cannot return
	// null.
	AddContext(InBindingContext);
	Contexts.Find(InBindingContext->GetContextName())->Commands.Add(InUICommandInfo);
}

TSharedPtr<FUICommandInfo> FInputBindingManager::FindCommandInContext(const FName InBindingContext, const FName CommandName) const
{
	const FContextEntry* Entry = Contexts.Find(InBindingContext);
	if (!Entry) return nullptr;
	for (const TSharedPtr<FUICommandInfo>& Command : Entry->Commands)
	{
		// Names are not checked for duplicates on registration, so the earliest registered command
		// of a name is the one found.
		if (Command->GetCommandName() == CommandName) return Command;
	}
	return nullptr;
}

TArray<TSharedPtr<FUICommandInfo>> FInputBindingManager::GetCommandInfosFromContext(const FName InBindingContext) const
{
	const FContextEntry* Entry = Contexts.Find(InBindingContext);
	// The caller gets a copy of the array, which later registrations do not change.
	return Entry ? Entry->Commands : TArray<TSharedPtr<FUICommandInfo>>();
}

void FUICommandInfo::MakeCommandInfo(const TSharedRef<FBindingContext>& InContext, TSharedPtr<FUICommandInfo>& OutCommand, const FName InCommandName,
	const FText& InCommandLabel, const FText& InCommandDesc, const EUserInterfaceActionType InUserInterfaceType, const FInputChord& InDefaultChord,
	const FInputChord& InAlternateDefaultChord)
{
	const TSharedRef<FUICommandInfo> Command = MakeShared<FUICommandInfo>(InContext->GetContextName());
	Command->CommandName = InCommandName;
	Command->Label = InCommandLabel;
	Command->Description = InCommandDesc;
	Command->UserInterfaceType = InUserInterfaceType;
	// Active chords start out equal to the defaults. Slot 0 holds the main chord, slot 1 the
	// alternate.
	Command->DefaultChords[0] = Command->ActiveChords[0] = InDefaultChord;
	Command->DefaultChords[1] = Command->ActiveChords[1] = InAlternateDefaultChord;
	OutCommand = Command;
	FInputBindingManager::Get().CreateInputCommand(InContext, Command);
}
