// IToolkit: an editor of some objects, shown standalone or inside the level editor.
#pragma once

#include "CoreMinimal.h"

class FTabManager;

namespace EToolkitMode
{
	enum Type
	{
		Standalone,
		WorldCentric,
	};
}

class UNREALED_API IToolkit
{
public:
	virtual ~IToolkit() = default;

	virtual void RegisterTabSpawners(const TSharedRef<FTabManager>& TabManager) = 0;
	virtual void UnregisterTabSpawners(const TSharedRef<FTabManager>& TabManager) = 0;
	virtual FName GetToolkitFName() const = 0;
	virtual FText GetBaseToolkitName() const = 0;
	virtual FText GetToolkitName() const = 0;
	virtual FString GetWorldCentricTabPrefix() const = 0;
	virtual FLinearColor GetWorldCentricTabColorScale() const = 0;
	virtual bool IsWorldCentricAssetEditor() const = 0;
};
