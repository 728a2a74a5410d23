#include "LiveLink/LiveLinkTracking.h"

#include "Features/IModularFeatures.h"
#include "ILiveLinkClient.h"

void FLiveLinkTracking::Update(float)
{
	// The lens data counts only in the tick that evaluated it.
	bIsEvaluatingCameraData = false;
	// Without the engine's Live Link client there is no subject to evaluate and no source list;
	// the stored settings are kept, since a client that is missing says nothing of the sources.
	if (!IModularFeatures::Get().IsModularFeatureAvailable(ILiveLinkClient::ModularFeatureName)) return;
}
