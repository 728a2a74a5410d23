// ILiveLinkSource: where subjects come from; the client hands each source itself and its GUID.
#pragma once

#include "CoreMinimal.h"
#include "Misc/Guid.h"

class ILiveLinkClient;

class ILiveLinkSource
{
public:
	virtual ~ILiveLinkSource() = default;
	virtual void ReceiveClient(ILiveLinkClient* InClient, FGuid InSourceGuid) = 0;
	virtual bool IsSourceStillValid() const = 0;
	virtual bool RequestSourceShutdown() = 0;
	virtual FText GetSourceType() const = 0;
	virtual FText GetSourceMachineName() const { return FText(); }
	virtual FText GetSourceStatus() const { return FText(); }
};
