// IPluginManager: the plug-ins the editor knows, found by their descriptor "<Name>.uplugin" in
// the extra search paths a program adds, the project's "Plugins" folder and the engine's (the
// engine plug-ins the stand-in libraries stand for, enabled unless the project's descriptor
// disables one). A plug-in whose "Plugins" list names an enabled dependency that is missing or
// disabled is not mounted: one error names both, and none of its modules loads. Mounting a
// plug-in whose descriptor says "CanContainContent" mounts its Content folder at "/<Name>/"
// through the delegate the engine binds at start-up. Mounting loads none of the plug-in's
// modules: LoadModulesForEnabledPlugins loads, phase by phase, the modules the descriptors of the
// mounted plug-ins list, each from the plug-in's "Binaries/Linux/libUnrealEditor-<Module>.so".
#pragma once

#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "ModuleDescriptor.h"
#include "Templates/SharedPointer.h"

class IPlugin
{
public:
	virtual ~IPlugin() = default;
	virtual const FString& GetName() const = 0;
	// The folder that holds the descriptor, without a trailing "/".
	virtual const FString& GetBaseDir() const = 0;
	virtual FString GetContentDir() const = 0;
	// "/<Name>/": where its content is mounted.
	virtual FString GetMountedAssetPath() const = 0;
	virtual bool CanContainContent() const = 0;
};

class PROJECTS_API IPluginManager
{
public:
	// The root path ("/<Name>/") and the content folder it stands for.
	DECLARE_DELEGATE_TwoParams(FRegisterMountPointDelegate, const FString&, const FString&);

	static IPluginManager& Get();
	virtual ~IPluginManager() = default;

	// Null when no descriptor of that name was found.
	virtual TSharedPtr<IPlugin> FindPlugin(const FString& Name) = 0;
	virtual bool AddPluginSearchPath(const FString& ExtraDiscoveryPath, bool bRefresh = true) = 0;

	virtual void SetRegisterMountPointDelegate(const FRegisterMountPointDelegate& Delegate) = 0;
	virtual void SetUnRegisterMountPointDelegate(const FRegisterMountPointDelegate& Delegate) = 0;
	// Mounts the plug-in's content, once; false when the plug-in is not found or its content
	// cannot be mounted (said in the log).
	virtual bool MountExplicitlyLoadedPlugin(const FString& PluginName) = 0;
	virtual bool UnmountExplicitlyLoadedPlugin(const FString& PluginName, FText* OutReason) = 0;
	// Loads and starts the modules of that phase; false when one fails (said in the log).
	virtual bool LoadModulesForEnabledPlugins(const ELoadingPhase::Type LoadingPhase) = 0;
};

namespace UE::StandIn
{
	// Forgets the extra search paths, so that a test can point the editor at another copy.
	PROJECTS_API void ForgetPluginSearchPaths();
}
