// IModuleInterface: what a module does when it starts and stops.
#pragma once

#include "CoreTypes.h"

class IModuleInterface
{
public:
	virtual ~IModuleInterface() = default;
	virtual void StartupModule() {}
	virtual void ShutdownModule() {}
	virtual bool SupportsDynamicReloading() { return true; }
};

class FDefaultModuleImpl : public IModuleInterface
{
};
