// FUICommandInfo: one named, bindable command of a binding context, and that context.
#pragma once

#include "CoreMinimal.h"
#include "Framework/Commands/InputChord.h"

enum class EUserInterfaceActionType : uint8
{
	None = 0,
	Button = 1,
	ToggleButton = 2,
	RadioButton = 3,
	Check = 4,
	CollapsedButton = 5,
};

enum class EMultipleKeyBindingIndex : uint8 { Primary = 0, Secondary = 1 };

class FUICommandInfo;

// A named set of commands; the input binding manager keeps the registered ones.
class SLATE_API FBindingContext : public TSharedFromThis<FBindingContext>
{
public:
	FBindingContext(const FName InContextName, const FText& InContextDesc, const FName InContextParent, const FName InStyleSetName)
		: ContextName(InContextName), ContextParent(InContextParent), ContextDesc(InContextDesc), StyleSetName(InStyleSetName)
	{
	}
	virtual ~FBindingContext() = default;

	FName GetContextName() const { return ContextName; }
	FName GetContextParent() const { return ContextParent; }
	const FText& GetContextDesc() const { return ContextDesc; }
	FName GetStyleSetName() const { return StyleSetName; }

	// After a context's commands were registered or it was removed.
	static TMulticastDelegate<void(const FBindingContext&)> CommandsChanged;

private:
	FName ContextName;
	FName ContextParent;
	FText ContextDesc;
	FName StyleSetName;
};

class SLATE_API FUICommandInfo
{
public:
	FUICommandInfo(const FName InBindingContext) : BindingContext(InBindingContext) {}

	// Makes the command and registers it with the input binding manager under its context.
	static void MakeCommandInfo(const TSharedRef<FBindingContext>& InContext, TSharedPtr<FUICommandInfo>& OutCommand, const FName InCommandName,
		const FText& InCommandLabel, const FText& InCommandDesc, const EUserInterfaceActionType InUserInterfaceType, const FInputChord& InDefaultChord,
		const FInputChord& InAlternateDefaultChord = FInputChord());

	FName GetCommandName() const { return CommandName; }
	FName GetBindingContext() const { return BindingContext; }
	const FText& GetLabel() const { return Label; }
	const FText& GetDescription() const { return Description; }
	EUserInterfaceActionType GetUserInterfaceType() const { return UserInterfaceType; }
	const FInputChord& GetDefaultChord(const EMultipleKeyBindingIndex InChordIndex) const { return DefaultChords[static_cast<int32>(InChordIndex)]; }
	// A user's chords start as the defaults.
	const FInputChord& GetActiveChord(const EMultipleKeyBindingIndex InChordIndex) const { return ActiveChords[static_cast<int32>(InChordIndex)]; }
	bool HasActiveChord(const FInputChord& InChord) const { return InChord.IsValidChord() && (ActiveChords[0] == InChord || ActiveChords[1] == InChord); }

private:
	FName CommandName;
	FName BindingContext;
	FText Label;
	FText Description;
	EUserInterfaceActionType UserInterfaceType = EUserInterfaceActionType::Button;
	FInputChord DefaultChords[2];
	FInputChord ActiveChords[2];
};

// Inside a TCommands subclass's RegisterCommands, with LOCTEXT_NAMESPACE defined.
#define UI_COMMAND(CommandId, FriendlyName, InDescription, CommandType, InDefaultChord, ...) \
	FUICommandInfo::MakeCommandInfo(this->AsShared(), CommandId, FName(TEXT(#CommandId)), \
		FText::AsLocalizable_Advanced(TEXT(LOCTEXT_NAMESPACE), TEXT(#CommandId), TEXT(FriendlyName)), \
		FText::AsLocalizable_Advanced(TEXT(LOCTEXT_NAMESPACE), TEXT(#CommandId "_ToolTip"), TEXT(InDescription)), CommandType, InDefaultChord, ##__VA_ARGS__)
