// TCommands: a command set, one registered instance per binding context name.
#pragma once

#include "CoreMinimal.h"
#include "Framework/Commands/InputBindingManager.h"
#include "Framework/Commands/InputChord.h"
#include "Framework/Commands/UICommandInfo.h"

template <typename CommandContextType>
class TCommands : public FBindingContext
{
public:
	TCommands(const FName InContextName, const FText& InContextDesc, const FName InContextParent, const FName InStyleSetName)
		: FBindingContext(InContextName, InContextDesc, InContextParent, InStyleSetName)
	{
	}

	// A context of the same name already registered becomes the instance, and no command is made.
	static void Register()
	{
		if (Instance.IsValid()) return;
		const TSharedRef<CommandContextType> NewInstance = MakeShared<CommandContextType>();
		const TSharedPtr<FBindingContext> Existing = FInputBindingManager::Get().GetContextByName(NewInstance->GetContextName());
		if (Existing.IsValid())
		{
			Instance = StaticCastSharedPtr<CommandContextType>(Existing);
			return;
		}
		Instance = NewInstance;
		FInputBindingManager::Get().AddContext(NewInstance);
		NewInstance->RegisterCommands();
		CommandsChanged.Broadcast(*NewInstance);
	}

	static void Unregister()
	{
		const TSharedPtr<CommandContextType> Registered = Instance.Pin();
		if (!Registered) return;
		FInputBindingManager::Get().RemoveContextByName(Registered->GetContextName());
		CommandsChanged.Broadcast(*Registered);
		Instance.Reset();
	}

	static bool IsRegistered() { return Instance.IsValid(); }

	static const CommandContextType& Get()
	{
		const TSharedPtr<CommandContextType> Registered = Instance.Pin();
		checkf(Registered, "Commands used before they were registered");
		return *Registered;
	}

	virtual void RegisterCommands() = 0;

private:
	static inline TWeakPtr<CommandContextType> Instance;
};
