// FPluginDescriptor: what the plug-in manager reads of a "<Name>.uplugin" file.
#pragma once

#include "CoreMinimal.h"
#include "ModuleDescriptor.h"

struct FPluginDescriptor
{
	// "CanContainContent": its Content folder is mounted with it.
	bool bCanContainContent = false;

	// "Modules": the plug-in's modules, in the order they are listed.
	TArray<FModuleDescriptor> Modules;

	// False, with the reason, for a file that cannot be read or is not a JSON object.
	bool Load(const FString& FileName, FText* OutFailReason = nullptr);
};
