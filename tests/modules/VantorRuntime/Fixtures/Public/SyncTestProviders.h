// Provider classes of a studio's project: its own AJA timecode provider, derived from the card's.
#pragma once

#include "AjaTimecodeProvider.h"
#include "GenlockedFixedRateCustomTimeStep.h"
#include "Graph/MovieGraphEngineTimeStep.h"

#include "SyncTestProviders.generated.h"

UCLASS()
class UStudioAjaTimecodeProvider : public UAjaTimecodeProvider
{
	GENERATED_BODY()
};

// Time steps of a studio's project: one usable, and the kinds a provider list leaves out (a
// blueprint skeleton, a reinstanced class, an abstract base, a deprecated class, a render graph's).
UCLASS()
class UStudioFixedTimeStep : public UGenlockedFixedRateCustomTimeStep
{
	GENERATED_BODY()
};

UCLASS()
class USKEL_StudioTimeStep : public UGenlockedFixedRateCustomTimeStep
{
	GENERATED_BODY()
};

UCLASS()
class UREINST_StudioTimeStep : public UGenlockedFixedRateCustomTimeStep
{
	GENERATED_BODY()
};

UCLASS(abstract)
class UStudioAbstractTimeStep : public UGenlockedFixedRateCustomTimeStep
{
	GENERATED_BODY()
};

UCLASS(deprecated)
class UDEPRECATED_StudioTimeStep : public UGenlockedFixedRateCustomTimeStep
{
	GENERATED_BODY()
};

UCLASS()
class UStudioRenderGraphTimeStep : public UMovieGraphEngineTimeStep
{
	GENERATED_BODY()
};
