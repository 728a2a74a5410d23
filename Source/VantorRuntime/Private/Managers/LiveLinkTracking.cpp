#include "LiveLink/LiveLinkTracking.h"

#include "Features/IModularFeatures.h"
#include "ILiveLinkClient.h"

void FLiveLinkTracking::Update(float)
{
	// The lens data counts only in the tick that evaluated it.
	bIsEvaluatingCameraData = false;
	// A subject is evaluated only through the engine's Live Link client; this editor has none.
	if (!IModularFeatures::Get().IsModularFeatureAvailable(ILiveLinkClient::ModularFeatureName)) return;
}
