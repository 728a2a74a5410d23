// FViewDensityInfo: how densely the Sequencer lays out its rows, as it asks section heights.
#pragma once

#include "CoreMinimal.h"
#include "Misc/Optional.h"

namespace UE::Sequencer
{
	enum class EViewDensity : uint8 { Compact, Variable, Relaxed };

	struct FViewDensityInfo
	{
		FViewDensityInfo(EViewDensity InViewDensity) : Density(InViewDensity) {}

		EViewDensity Density;
		TOptional<float> UniformHeight;
	};
}
