/*
 * Stores the entries that other code wants to insert into menus and toolbars, and replays them
 * when a builder reaches a matching hook. An extender keeps menu and toolbar extensions in
 * separate lists, and the two Apply overloads run the list that fits the builder. Extenders can be
 * merged into one by Combine, or collected in a manager.
 */
#include "Framework/MultiBox/MultiBoxExtender.h"

#include "Framework/Commands/UICommandList.h"
#include "Framework/MultiBox/MultiBoxBuilder.h"

namespace
{
	template <typename ExtensionType, typename BuilderType>
	void ApplyExtensions(const TArray<ExtensionType>& Extensions, FName Hook, EExtensionHook::Position Position, BuilderType& Builder)
	{
		for (const ExtensionType& Extension : Extensions)
		{
			if (Extension.Hook != Hook || Extension.Position != Position) continue;
			// Commands the delegate adds must resolve against the extension's own list. It is
			// popped right after, so later entries use the builder's list again.
			if (Extension.CommandList) Builder.PushCommandList(Extension.CommandList.ToSharedRef());
			Extension.Delegate.ExecuteIfBound(Builder);
			if (Extension.CommandList) Builder.PopCommandList();
		}
	}
}

void FExtender::AddMenuExtension(FName ExtensionHook, EExtensionHook::Position HookPosition, const TSharedPtr<FUICommandList>& CommandList,
	const FMenuExtensionDelegate& MenuExtensionDelegate)
{
	// Only stored here: a section that was already built does not pick it up.
	MenuExtensions.Add({ExtensionHook, HookPosition, CommandList, MenuExtensionDelegate});
}

void FExtender::AddToolBarExtension(FName ExtensionHook, EExtensionHook::Position HookPosition, const TSharedPtr<FUICommandList>& CommandList,
	const FToolBarExtensionDelegate& ToolBarExtensionDelegate)
{
	ToolBarExtensions.Add({ExtensionHook, HookPosition, CommandList, ToolBarExtensionDelegate});
}

void FExtender::Apply(FName ExtensionHook, EExtensionHook::Position HookPosition, FMenuBuilder& MenuBuilder) const
{
	ApplyExtensions(MenuExtensions, ExtensionHook, HookPosition, MenuBuilder);
}

void FExtender::Apply(FName ExtensionHook, EExtensionHook::Position HookPosition, FToolBarBuilder& ToolBarBuilder) const
{
	ApplyExtensions(ToolBarExtensions, ExtensionHook, HookPosition, ToolBarBuilder);
}

// Copies the extensions in the order of the array, skipping null extenders, so later additions to
// a source do not reach the result. An empty array gives an empty extender, not null.
TSharedPtr<FExtender> FExtender::Combine(const TArray<TSharedPtr<FExtender>>& Extenders)
{
	TSharedPtr<FExtender> Combined = MakeShared<FExtender>();
	for (const TSharedPtr<FExtender>& Extender : Extenders)
	{
		if (!Extender) continue;
		Combined->MenuExtensions.Append(Extender->MenuExtensions);
		Combined->ToolBarExtensions.Append(Extender->ToolBarExtensions);
	}
	return Combined;
}

void FExtensibilityManager::AddExtender(TSharedPtr<FExtender> Extender)
{
	// Adding the same extender twice keeps one entry, so one removal is enough.
	Extenders.AddUnique(Extender);
}

void FExtensibilityManager::RemoveExtender(TSharedPtr<FExtender> Extender)
{
	Extenders.Remove(Extender);
}
