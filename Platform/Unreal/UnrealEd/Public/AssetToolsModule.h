// FAssetToolsModule: the module "AssetTools".
#pragma once

#include "IAssetTools.h"
#include "Modules/ModuleInterface.h"

class UNREALED_API FAssetToolsModule : public IModuleInterface
{
public:
	IAssetTools& Get() { return AssetTools; }

private:
	IAssetTools AssetTools;
};
