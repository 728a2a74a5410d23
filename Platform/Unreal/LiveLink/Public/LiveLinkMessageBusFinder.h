// ULiveLinkMessageBusFinder: finds the Live Link providers on the message bus and connects to them.
#pragma once

#include "LiveLinkTypes.h"
#include "Templates/SharedPointer.h"
#include "UObject/Object.h"

#include "LiveLinkMessageBusFinder.generated.h"

// A provider that answered a poll.
struct FProviderPollResult
{
	FString Name;
	FString MachineName;
};
typedef TSharedPtr<FProviderPollResult, ESPMode::ThreadSafe> FProviderPollResultPtr;

struct FLiveLinkSourceHandle
{
	FGuid SourceGuid;
};

UCLASS()
class LIVELINK_API ULiveLinkMessageBusFinder : public UObject
{
	GENERATED_BODY()

public:
	static ULiveLinkMessageBusFinder* ConstructMessageBusFinder();
	// The bus answers by the next look at the results.
	void PollNetwork();
	void GetPollResults(TArray<FProviderPollResultPtr>& AvailableProviders) const;
	// Adds a source of the provider's name to the client.
	static void ConnectToProvider(const FProviderPollResult& Provider, FLiveLinkSourceHandle& SourceHandle);

private:
	bool bPolled = false;
};

namespace UE::StandIn
{
	// The providers on the scripted message bus; each pushes its subjects once connected.
	struct FScriptedLiveLinkProvider
	{
		FString Name;
		TArray<FName> Subjects;
	};
	LIVELINK_API void SetLiveLinkBusProviders(const TArray<FScriptedLiveLinkProvider>& Providers);
}
