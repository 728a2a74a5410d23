// FContentBrowserModule: the module "ContentBrowser".
#pragma once

#include "IContentBrowserSingleton.h"
#include "Modules/ModuleInterface.h"

class UNREALED_API FContentBrowserModule : public IModuleInterface
{
public:
	IContentBrowserSingleton& Get() const;
};
