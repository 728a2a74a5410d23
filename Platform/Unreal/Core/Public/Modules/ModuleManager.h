// FModuleManager: the modules of the process by name. A module's library registers its
// factory when loaded (IMPLEMENT_MODULE); LoadModule starts it once.
#pragma once

#include "Modules/ModuleInterface.h"
#include "UObject/NameTypes.h"

class CORE_API FModuleManager
{
public:
	using FInitializeModule = IModuleInterface* (*)();

	static FModuleManager& Get();

	void RegisterModule(const FName& Name, FInitializeModule Factory);
	IModuleInterface* LoadModule(const FName& Name);
	IModuleInterface& LoadModuleChecked(const FName& Name);
	bool IsModuleLoaded(const FName& Name) const;
	IModuleInterface* GetModule(const FName& Name) const;
	bool UnloadModule(const FName& Name);
	// Stops every started module, newest first.
	void UnloadModulesAtShutdown();

	template <typename ModuleType>
	static ModuleType* GetModulePtr(const FName& Name) { return static_cast<ModuleType*>(Get().GetModule(Name)); }
	template <typename ModuleType>
	static ModuleType& GetModuleChecked(const FName& Name)
	{
		IModuleInterface* Module = Get().GetModule(Name);
		checkf(Module, "Module is not loaded");
		return static_cast<ModuleType&>(*Module);
	}
	template <typename ModuleType>
	static ModuleType& LoadModuleChecked(const FName& Name) { return static_cast<ModuleType&>(Get().LoadModuleChecked(Name)); }
	template <typename ModuleType>
	static ModuleType* LoadModulePtr(const FName& Name) { return static_cast<ModuleType*>(Get().LoadModule(Name)); }
};

struct FModuleRegistrant
{
	FModuleRegistrant(const TCHAR* Name, FModuleManager::FInitializeModule Factory) { FModuleManager::Get().RegisterModule(Name, Factory); }
};

#define IMPLEMENT_MODULE(ModuleImplClass, ModuleName) \
	static IModuleInterface* InitializeModule_##ModuleName() { return new ModuleImplClass(); } \
	static FModuleRegistrant ModuleRegistrant_##ModuleName(TEXT(#ModuleName), &InitializeModule_##ModuleName);

// A module of the project.
#define IMPLEMENT_GAME_MODULE(ModuleImplClass, ModuleName) IMPLEMENT_MODULE(ModuleImplClass, ModuleName)
