#include "Modules/ModuleManager.h"
#include "Containers/Map.h"
#include "Templates/UniquePtr.h"

#include <mutex>
#include <vector>

namespace
{
	struct FModuleRecord
	{
		FModuleManager::FInitializeModule Factory = nullptr;
		TUniquePtr<IModuleInterface> Module;
	};

	// The records are read from any thread (the render thread looks modules up); a module is made,
	// started and stopped outside the lock, so its start-up may wait for another thread.
	std::recursive_mutex& RecordsMutex()
	{
		static std::recursive_mutex Mutex;
		return Mutex;
	}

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
	std::lock_guard Lock(RecordsMutex());
	Records().FindOrAdd(Name).Factory = Factory;
}

IModuleInterface* FModuleManager::LoadModule(const FName& Name)
{
	FInitializeModule Factory = nullptr;
	{
		std::lock_guard Lock(RecordsMutex());
		FModuleRecord* Record = Records().Find(Name);
		if (!Record || !Record->Factory) return nullptr;
		if (Record->Module) return Record->Module.Get();
		Factory = Record->Factory;
	}
	TUniquePtr<IModuleInterface> Made(Factory());
	IModuleInterface* Started = nullptr;
	{
		std::lock_guard Lock(RecordsMutex());
		FModuleRecord& Record = Records().FindOrAdd(Name);
		if (Record.Module) return Record.Module.Get();
		Record.Module = MoveTemp(Made);
		Started = Record.Module.Get();
		StartOrder().push_back(Name);
	}
	Started->StartupModule();
	return Started;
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
	std::lock_guard Lock(RecordsMutex());
	const FModuleRecord* Record = Records().Find(Name);
	return Record ? Record->Module.Get() : nullptr;
}

bool FModuleManager::UnloadModule(const FName& Name)
{
	IModuleInterface* Module = GetModule(Name);
	if (!Module) return false;
	Module->ShutdownModule();
	TUniquePtr<IModuleInterface> Stopped;
	{
		std::lock_guard Lock(RecordsMutex());
		if (FModuleRecord* Record = Records().Find(Name)) Stopped = MoveTemp(Record->Module);
		std::erase(StartOrder(), Name);
	}
	return true;
}

void FModuleManager::UnloadModulesAtShutdown()
{
	for (;;)
	{
		FName Newest;
		{
			std::lock_guard Lock(RecordsMutex());
			if (StartOrder().empty()) return;
			Newest = StartOrder().back();
		}
		if (!UnloadModule(Newest))
		{
			std::lock_guard Lock(RecordsMutex());
			std::erase(StartOrder(), Newest);
		}
	}
}
