#include "Modules/ModuleManager.h"
#include "Containers/Map.h"
#include "Templates/UniquePtr.h"

#include <vector>

namespace
{
	struct FModuleRecord
	{
		FModuleManager::FInitializeModule Factory = nullptr;
		TUniquePtr<IModuleInterface> Module;
	};

	TMap<FName, FModuleRecord>& Records()
	{
		static TMap<FName, FModuleRecord> Map;
		return Map;
	}

	std::vector<FName>& StartOrder()
	{
		static std::vector<FName> Order;
		return Order;
	}
}

FModuleManager& FModuleManager::Get()
{
	static FModuleManager Manager;
	return Manager;
}

void FModuleManager::RegisterModule(const FName& Name, FInitializeModule Factory)
{
	Records().FindOrAdd(Name).Factory = Factory;
}

IModuleInterface* FModuleManager::LoadModule(const FName& Name)
{
	FModuleRecord* Record = Records().Find(Name);
	if (!Record || !Record->Factory) return nullptr;
	if (!Record->Module)
	{
		Record->Module.Reset(Record->Factory());
		StartOrder().push_back(Name);
		Record->Module->StartupModule();
	}
	return Record->Module.Get();
}

IModuleInterface& FModuleManager::LoadModuleChecked(const FName& Name)
{
	IModuleInterface* Module = LoadModule(Name);
	checkf(Module, "Module could not be loaded");
	return *Module;
}

bool FModuleManager::IsModuleLoaded(const FName& Name) const
{
	return GetModule(Name) != nullptr;
}

IModuleInterface* FModuleManager::GetModule(const FName& Name) const
{
	const FModuleRecord* Record = Records().Find(Name);
	return Record ? Record->Module.Get() : nullptr;
}

bool FModuleManager::UnloadModule(const FName& Name)
{
	FModuleRecord* Record = Records().Find(Name);
	if (!Record || !Record->Module) return false;
	Record->Module->ShutdownModule();
	Record->Module.Reset();
	std::erase(StartOrder(), Name);
	return true;
}

void FModuleManager::UnloadModulesAtShutdown()
{
	while (!StartOrder().empty()) UnloadModule(StartOrder().back());
}
