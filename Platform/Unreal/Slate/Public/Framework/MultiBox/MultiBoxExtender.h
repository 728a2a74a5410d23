// FExtender: entries other modules add to a menu or toolbar at a named hook, each run with its
// own command list when the menu is built. FExtensibilityManager: the extenders a menu owner
// combines each time it builds.
#pragma once

#include "CoreMinimal.h"

class FMenuBuilder;
class FToolBarBuilder;
class FUICommandList;

namespace EExtensionHook
{
	enum Position
	{
		Before,
		After,
		First,
	};
}

DECLARE_DELEGATE_OneParam(FMenuExtensionDelegate, FMenuBuilder&);
DECLARE_DELEGATE_OneParam(FToolBarExtensionDelegate, FToolBarBuilder&);

class SLATE_API FExtender
{
public:
	void AddMenuExtension(FName ExtensionHook, EExtensionHook::Position HookPosition, const TSharedPtr<FUICommandList>& CommandList,
		const FMenuExtensionDelegate& MenuExtensionDelegate);
	void AddToolBarExtension(FName ExtensionHook, EExtensionHook::Position HookPosition, const TSharedPtr<FUICommandList>& CommandList,
		const FToolBarExtensionDelegate& ToolBarExtensionDelegate);

	// Runs the extensions at this hook and position, each with its command list pushed.
	void Apply(FName ExtensionHook, EExtensionHook::Position HookPosition, FMenuBuilder& MenuBuilder) const;
	void Apply(FName ExtensionHook, EExtensionHook::Position HookPosition, FToolBarBuilder& ToolBarBuilder) const;

	// One extender with every extension of the given ones, in their order.
	static TSharedPtr<FExtender> Combine(const TArray<TSharedPtr<FExtender>>& Extenders);

private:
	template <typename DelegateType>
	struct TExtension
	{
		FName Hook;
		EExtensionHook::Position Position;
		TSharedPtr<FUICommandList> CommandList;
		DelegateType Delegate;
	};

	TArray<TExtension<FMenuExtensionDelegate>> MenuExtensions;
	TArray<TExtension<FToolBarExtensionDelegate>> ToolBarExtensions;
};

class SLATE_API FExtensibilityManager
{
public:
	void AddExtender(TSharedPtr<FExtender> Extender);
	void RemoveExtender(TSharedPtr<FExtender> Extender);
	TSharedPtr<FExtender> GetAllExtenders() const { return FExtender::Combine(Extenders); }

private:
	TArray<TSharedPtr<FExtender>> Extenders;
};
