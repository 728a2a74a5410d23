// The custom version of rendering objects' saved data.
#pragma once

#include "Misc/Guid.h"

struct CORE_API FRenderingObjectVersion
{
	enum Type
	{
		BeforeCustomVersionWasAdded = 0,
		// Versions of the rendering objects' data follow; only their numbers matter here.
		LatestVersion = 49,
	};

	static const FGuid GUID;
};
