// IPluginManager: the plug-ins the editor knows, found by their descriptor "<Name>.uplugin" in
// the project's "Plugins" folder and in the extra search paths a program adds.
#pragma once

#include "CoreMinimal.h"
#include "Templates/SharedPointer.h"

class IPlugin
{
public:
	virtual ~IPlugin() = default;
	virtual const FString& GetName() const = 0;
	// The folder that holds the descriptor, without a trailing "/".
	virtual const FString& GetBaseDir() const = 0;
	virtual FString GetContentDir() const = 0;
};

class PROJECTS_API IPluginManager
{
public:
	static IPluginManager& Get();
	virtual ~IPluginManager() = default;

	// Null when no descriptor of that name was found.
	virtual TSharedPtr<IPlugin> FindPlugin(const FString& Name) = 0;
	virtual bool AddPluginSearchPath(const FString& ExtraDiscoveryPath, bool bRefresh = true) = 0;
};

namespace UE::StandIn
{
	// Forgets the extra search paths, so that a test can point the editor at another copy.
	PROJECTS_API void ForgetPluginSearchPaths();
}
