/*
 * Finds plug-ins on disk by name, mounts them and loads their modules from shared libraries. A
 * search reads the folders and the descriptor afresh and changes nothing; mounting checks the
 * dependencies, hands the content folder to the bound delegate and records the plug-in by name.
 * Module loading walks only that record, so a plug-in has to be mounted before its phase is asked
 * for, and the register delegate has to be bound before a plug-in with content is mounted. One
 * process-wide manager holds the search paths, the delegates and the record.
 */
#include "Interfaces/IPluginManager.h"

#include "Logging/LogMacros.h"
#include "Misc/Paths.h"
#include "Modules/ModuleManager.h"
#include "PluginDescriptor.h"

#include <dlfcn.h>
#include <filesystem>
#include <utility>

DEFINE_LOG_CATEGORY_STATIC(LogPluginManager, Log, All);

namespace
{
	// Keeps its own copy of the descriptor as it was when the plug-in was found; later edits to
	// the file show only in a plug-in made by a new search.
	class FPlugin final : public IPlugin
	{
	public:
		FPlugin(FString InName, FString InBaseDir, const FPluginDescriptor& InDescriptor)
			: Name(std::move(InName)), BaseDir(std::move(InBaseDir)), Descriptor(InDescriptor)
		{
		}
		const FString& GetName() const override { return Name; }
		const FString& GetBaseDir() const override { return BaseDir; }
		FString GetContentDir() const override { return BaseDir / TEXT("Content"); }
		FString GetMountedAssetPath() const override { return TEXT("/") + Name + TEXT("/"); }
		bool CanContainContent() const override { return Descriptor.bCanContainContent; }
		const TArray<FModuleDescriptor>& GetModules() const { return Descriptor.Modules; }
		const TArray<FPluginReferenceDescriptor>& GetPlugins() const { return Descriptor.Plugins; }

	private:
		FString Name;
		FString BaseDir;
		FPluginDescriptor Descriptor;
	};

	// The library registers its module when it loads; the module manager then starts it.
	bool LoadPluginModule(const IPlugin& Plugin, const FName& ModuleName)
	{
		// Makes a repeated request for a phase harmless: modules already loaded are skipped and
		// count as success.
		if (FModuleManager::Get().IsModuleLoaded(ModuleName)) return true;
		const FString Library = Plugin.GetBaseDir() / TEXT("Binaries/Linux/libUnrealEditor-") + ModuleName.ToString() + TEXT(".so");
		// RTLD_NOW resolves the library's undefined functions here, so a missing one is reported
		// by dlerror() instead of failing at a later call. RTLD_GLOBAL lets libraries loaded
		// afterwards use its symbols. The handle is not kept, so nothing here closes the library
		// again.
		if (!dlopen(TCHAR_TO_UTF8(*Library), RTLD_NOW | RTLD_GLOBAL))
		{
			UE_LOG(LogPluginManager, Error, TEXT("Cannot load the module %s of the plug-in %s: %s"), *ModuleName.ToString(), *Plugin.GetName(), UTF8_TO_TCHAR(dlerror()));
			return false;
		}
		if (!FModuleManager::Get().LoadModule(ModuleName))
		{
			UE_LOG(LogPluginManager, Error, TEXT("The library %s does not hold the module %s"), *Library, *ModuleName.ToString());
			return false;
		}
		return true;
	}

	class FPluginManager final : public IPluginManager
	{
	public:
		TSharedPtr<IPlugin> FindPlugin(const FString& Name) override
		{
			// Extra paths first, newest first: a program's own plug-in folder wins over a copy in
			// the project.
			for (int32 Index = SearchPaths.Num() - 1; Index >= 0; --Index)
			{
				if (TSharedPtr<IPlugin> Found = FindIn(SearchPaths[Index], Name)) return Found;
			}
			// The folder name is appended without a separator, so this relies on ProjectDir()
			// ending in "/".
			if (TSharedPtr<IPlugin> Found = FindIn(FPaths::ProjectDir() + TEXT("Plugins"), Name)) return Found;
			return FindIn(FPaths::EnginePluginsDir(), Name);
		}

		// Only records the path; the folders are read by each FindPlugin, so there is nothing to
		// refresh. A path already present is refused and keeps its place in the search order.
		bool AddPluginSearchPath(const FString& ExtraDiscoveryPath, bool /*bRefresh*/) override
		{
			if (SearchPaths.Contains(ExtraDiscoveryPath)) return false;
			SearchPaths.Add(ExtraDiscoveryPath);
			return true;
		}

		void SetRegisterMountPointDelegate(const FRegisterMountPointDelegate& Delegate) override { RegisterMountPoint = Delegate; }
		void SetUnRegisterMountPointDelegate(const FRegisterMountPointDelegate& Delegate) override { UnRegisterMountPoint = Delegate; }

		bool MountExplicitlyLoadedPlugin(const FString& PluginName) override
		{
			// Returns before any search, so the content is not registered twice and the plug-in
			// first mounted under this name stays in use.
			if (MountedPlugins.Contains(PluginName)) return true;
			const TSharedPtr<IPlugin> Plugin = FindPlugin(PluginName);
			if (!Plugin)
			{
				UE_LOG(LogPluginManager, Error, TEXT("Cannot mount the plug-in %s: no descriptor of that name was found"), *PluginName);
				return false;
			}
			TArray<FString> Checked;
			// The cast relies on FindPlugin returning only objects made by MakePlugin, which are
			// FPlugin. The dependencies are checked for presence, not mounted; their modules load
			// only if they are mounted by a call of their own.
			if (!HasItsDependencies(static_cast<const FPlugin&>(*Plugin), ProjectDisabledPlugins(), Checked)) return false;
			if (Plugin->CanContainContent())
			{
				// Tested before anything is recorded, so the same call can be made again once the
				// delegate is bound. A plug-in without content does not need the delegate.
				if (!RegisterMountPoint.IsBound())
				{
					UE_LOG(LogPluginManager, Error, TEXT("Cannot mount the content of the plug-in %s: the engine has not started"), *PluginName);
					return false;
				}
				RegisterMountPoint.Execute(Plugin->GetMountedAssetPath(), Plugin->GetContentDir());
			}
			MountedPlugins.Add(PluginName, Plugin);
			return true;
		}

		bool UnmountExplicitlyLoadedPlugin(const FString& PluginName, FText* OutReason) override
		{
			const TSharedPtr<IPlugin>* Plugin = MountedPlugins.Find(PluginName);
			if (!Plugin)
			{
				if (OutReason) *OutReason = FText::FromString(FString::Printf(TEXT("The plug-in %s is not mounted"), *PluginName));
				return false;
			}
			if ((*Plugin)->CanContainContent()) UnRegisterMountPoint.ExecuteIfBound((*Plugin)->GetMountedAssetPath(), (*Plugin)->GetContentDir());
			// Comes last because Plugin points into the map and is invalid once the entry is
			// removed. Modules already loaded stay loaded.
			MountedPlugins.Remove(PluginName);
			return true;
		}

		bool LoadModulesForEnabledPlugins(const ELoadingPhase::Type LoadingPhase) override
		{
			bool bAllLoaded = true;
			for (const auto& Mounted : MountedPlugins)
			{
				const FPlugin& Plugin = static_cast<const FPlugin&>(*Mounted.Value);
				for (const FModuleDescriptor& Module : Plugin.GetModules())
				{
					// &= does not short-circuit, so one failing module does not keep the others of
					// the phase from being tried. The phase must match exactly: a plug-in mounted
					// after its phase was loaded needs that phase asked for again.
					if (Module.LoadingPhase == LoadingPhase) bAllLoaded &= LoadPluginModule(Plugin, Module.Name);
				}
			}
			return bAllLoaded;
		}

		// Mounted plug-ins and the delegates stay; only later searches change.
		void Forget() { SearchPaths.Reset(); }

	private:
		// Every plug-in it depends on, and theirs, is found and not disabled by the project; else
		// one error names the plug-in and the dependency, as the engine refuses to enable it.
		bool HasItsDependencies(const FPlugin& Plugin, const TArray<FString>& Disabled, TArray<FString>& Checked)
		{
			for (const FPluginReferenceDescriptor& Reference : Plugin.GetPlugins())
			{
				if (!Reference.bEnabled || Reference.bOptional || Checked.Contains(Reference.Name)) continue;
				// Marked before the recursion, so circular dependencies end. If A needs B and B
				// needs A, checking A marks B, then A, and then finds B already marked.
				Checked.Add(Reference.Name);
				// A disabled dependency is treated as absent without a search, even if its files
				// exist.
				const TSharedPtr<IPlugin> Dependency = Disabled.Contains(Reference.Name) ? TSharedPtr<IPlugin>() : FindPlugin(Reference.Name);
				if (!Dependency)
				{
					UE_LOG(LogPluginManager, Error, TEXT("Cannot enable the plug-in %s: the plug-in %s it depends on is %s"), *Plugin.GetName(), *Reference.Name,
						Disabled.Contains(Reference.Name) ? TEXT("disabled by the project") : TEXT("missing"));
					return false;
				}
				if (!HasItsDependencies(static_cast<const FPlugin&>(*Dependency), Disabled, Checked)) return false;
			}
			return true;
		}

		// The plug-ins the project's descriptor ("<Project>.uproject" in its folder) names as not enabled.
		static TArray<FString> ProjectDisabledPlugins()
		{
			TArray<FString> Disabled;
			std::error_code Error;
			// With the error code, a folder that cannot be read gives an empty walk instead of an
			// exception, and so no disabled plug-ins.
			for (const auto& Entry : std::filesystem::directory_iterator(TCHAR_TO_UTF8(*FPaths::ProjectDir()), Error))
			{
				if (Entry.path().extension() != ".uproject") continue;
				TArray<FPluginReferenceDescriptor> References;
				FText Reason;
				const FString File(UTF8_TO_TCHAR(Entry.path().c_str()));
				if (!ReadPluginReferences(File, References, &Reason))
				{
					// A project descriptor that cannot be read disables nothing and does not stop
					// the mount.
					UE_LOG(LogPluginManager, Warning, TEXT("%s"), *Reason.ToString());
					continue;
				}
				for (const FPluginReferenceDescriptor& Reference : References)
				{
					if (!Reference.bEnabled) Disabled.Add(Reference.Name);
				}
			}
			return Disabled;
		}

		// The descriptor in the folder itself or one level down.
		static TSharedPtr<IPlugin> FindIn(const FString& Folder, const FString& Name)
		{
			const std::filesystem::path Root(TCHAR_TO_UTF8(*Folder));
			const std::string File = std::string(TCHAR_TO_UTF8(*Name)) + ".uplugin";
			std::error_code Error;
			// The folder itself wins over its subfolders. For Foo in /P this tries /P/Foo.uplugin,
			// then Foo.uplugin in each direct subfolder, whatever the subfolder is called.
			if (std::filesystem::is_regular_file(Root / File, Error))
			{
				return MakePlugin(Name, FPaths::ConvertRelativePathToFull(Folder));
			}
			// The order of a directory walk is unspecified, so if two subfolders hold the same
			// descriptor, either may be the one found.
			for (const auto& Entry : std::filesystem::directory_iterator(Root, Error))
			{
				if (Entry.is_directory(Error) && std::filesystem::is_regular_file(Entry.path() / File, Error))
				{
					return MakePlugin(Name, FPaths::ConvertRelativePathToFull(FString(UTF8_TO_TCHAR(Entry.path().c_str()))));
				}
			}
			return TSharedPtr<IPlugin>();
		}

		// A descriptor that cannot be read gives a plug-in without content, and says so.
		static TSharedPtr<IPlugin> MakePlugin(const FString& Name, const FString& BaseDir)
		{
			FPluginDescriptor Descriptor;
			FText Reason;
			if (!Descriptor.Load(BaseDir / (Name + TEXT(".uplugin")), &Reason))
			{
				UE_LOG(LogPluginManager, Warning, TEXT("%s"), *Reason.ToString());
			}
			// Returned even after a failed load, so a non-null result from FindPlugin means that
			// the descriptor file exists, not that it was understood.
			return MakeShared<FPlugin>(Name, BaseDir, Descriptor);
		}

		// Oldest first and without duplicates; FindPlugin walks it from the end.
		TArray<FString> SearchPaths;
		FRegisterMountPointDelegate RegisterMountPoint;
		FRegisterMountPointDelegate UnRegisterMountPoint;
		// By name, as mounted: a later search path does not move mounted content.
		TMap<FString, TSharedPtr<IPlugin>> MountedPlugins;
	};

	// Returns the concrete type so that ForgetPluginSearchPaths can reach Forget(), which the
	// interface does not have. The instance is made on first use.
	FPluginManager& Manager()
	{
		static FPluginManager Instance;
		return Instance;
	}
}

IPluginManager& IPluginManager::Get()
{
	return Manager();
}

void UE::StandIn::ForgetPluginSearchPaths()
{
	Manager().Forget();
}
