// FToolkitManager: holds the open toolkits; a toolkit lives from its opening to its closing.
#pragma once

#include "Toolkits/IToolkit.h"

class UNREALED_API FToolkitManager
{
public:
	static FToolkitManager& Get();

	void RegisterNewToolkit(const TSharedRef<IToolkit> NewToolkit);
	void CloseToolkit(const TSharedRef<IToolkit> ClosingToolkit);
	int32 GetNumToolkits() const { return Toolkits.Num(); }

private:
	TArray<TSharedRef<IToolkit>> Toolkits;
};
