// ILiveLinkClient: the engine's Live Link client, offered as a modular feature.
#pragma once

#include "Features/IModularFeatures.h"

class LIVELINKINTERFACE_API ILiveLinkClient : public IModularFeature
{
public:
	static const FName ModularFeatureName;
};
