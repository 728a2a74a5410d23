// FSlateRenderer: what draws the windows. Headless nothing is drawn on screen; reloads of the
// texture resources are counted so that tests can see them asked for.
#pragma once

#include "CoreMinimal.h"

class SLATECORE_API FSlateRenderer
{
public:
	virtual ~FSlateRenderer() = default;

	virtual void ReloadTextureResources() { ++TextureReloadCount; }
	int32 GetTextureReloadCount() const { return TextureReloadCount; }

private:
	int32 TextureReloadCount = 0;
};
