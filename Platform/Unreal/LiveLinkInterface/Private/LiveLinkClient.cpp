#include "ILiveLinkClient.h"

const FName ILiveLinkClient::ModularFeatureName(TEXT("LiveLinkClient"));
