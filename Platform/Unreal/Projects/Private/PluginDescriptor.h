// FPluginDescriptor: what the plug-in manager reads of a "<Name>.uplugin" file.
#pragma once

#include "CoreMinimal.h"
#include "ModuleDescriptor.h"

// A plug-in a descriptor names under "Plugins"; one that is enabled and not optional is a
// dependency. A project's descriptor names the plug-ins it enables or disables the same way.
struct FPluginReferenceDescriptor
{
	FString Name;
	bool bEnabled = false;
	bool bOptional = false;
};

// The "Plugins" list of a descriptor text; false, with the reason, when it is not a list of named
// entries.
bool ReadPluginReferences(const FString& FileName, TArray<FPluginReferenceDescriptor>& OutPlugins, FText* OutFailReason);

struct FPluginDescriptor
{
	// "CanContainContent": its Content folder is mounted with it.
	bool bCanContainContent = false;

	// "Modules": the plug-in's modules, in the order they are listed.
	TArray<FModuleDescriptor> Modules;

	// "Plugins": the plug-ins it names, each "Enabled" or not.
	TArray<FPluginReferenceDescriptor> Plugins;

	// False, with the reason, for a file that cannot be read or is not a JSON object.
	bool Load(const FString& FileName, FText* OutFailReason = nullptr);
};
