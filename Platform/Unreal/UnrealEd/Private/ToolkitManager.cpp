#include "Toolkits/ToolkitManager.h"

FToolkitManager& FToolkitManager::Get()
{
	static FToolkitManager Manager;
	return Manager;
}

void FToolkitManager::RegisterNewToolkit(const TSharedRef<IToolkit> NewToolkit)
{
	Toolkits.AddUnique(NewToolkit);
}

void FToolkitManager::CloseToolkit(const TSharedRef<IToolkit> ClosingToolkit)
{
	Toolkits.RemoveAll([&ClosingToolkit](const TSharedRef<IToolkit>& Toolkit) { return Toolkit == ClosingToolkit; });
}
