// The custom version of rendering objects' saved data.
#pragma once

#include "Misc/Guid.h"

struct CORE_API FRenderingObjectVersion
{
	enum Type
	{
		BeforeCustomVersionWasAdded = 0,
		IndirectLightingCache3BandSupport,
		CustomReflectionCaptureResolutionSupport,
		RemovedTextureStreamingLevelData,
		IntroducedMeshDecals,
		ReflectionCapturesStoreAverageBrightness,
		ChangedPlanarReflectionFadeDefaults,
		// The view's RenderTargetSize was removed.
		RemovedRenderTargetSize,
		// Later versions are only counted here.
		LatestVersion = 49,
	};

	static const FGuid GUID;
};
