// FInputBindingManager: the registered binding contexts and their commands, by name.
#pragma once

#include "CoreMinimal.h"
#include "Framework/Commands/UICommandInfo.h"

class SLATE_API FInputBindingManager
{
public:
	static FInputBindingManager& Get();

	// Null when no context of that name is registered.
	TSharedPtr<FBindingContext> GetContextByName(const FName& InContextName) const;
	void AddContext(const TSharedRef<FBindingContext>& InContext);
	void RemoveContextByName(const FName& InContextName);
	// Registers the command under its context, adding the context when it is new.
	void CreateInputCommand(const TSharedRef<FBindingContext>& InBindingContext, TSharedRef<FUICommandInfo> InUICommandInfo);
	TSharedPtr<FUICommandInfo> FindCommandInContext(const FName InBindingContext, const FName CommandName) const;
	// The context's commands in the order they were made.
	TArray<TSharedPtr<FUICommandInfo>> GetCommandInfosFromContext(const FName InBindingContext) const;

private:
	struct FContextEntry
	{
		TSharedPtr<FBindingContext> Context;
		TArray<TSharedPtr<FUICommandInfo>> Commands;
	};

	TMap<FName, FContextEntry> Contexts;
};
