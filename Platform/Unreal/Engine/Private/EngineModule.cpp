/*
 * Hands out the renderer module, loading it first if needed.
 */
#include "EngineModule.h"

#include "Modules/ModuleManager.h"

IRendererModule& GetRendererModule()
{
	return FModuleManager::LoadModuleChecked<IRendererModule>(TEXT("Renderer"));
}
