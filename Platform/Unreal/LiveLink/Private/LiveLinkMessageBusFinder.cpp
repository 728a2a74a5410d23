#include "LiveLinkMessageBusFinder.h"

#include "Features/IModularFeatures.h"
#include "ILiveLinkClient.h"
#include "ILiveLinkSource.h"
#include "LiveLinkTimecodeProvider.h"
#include "Roles/LiveLinkTransformRole.h"
#include "Roles/LiveLinkTransformTypes.h"
#include "UObject/Package.h"

namespace
{
	TArray<UE::StandIn::FScriptedLiveLinkProvider>& ScriptedBusProviders()
	{
		static TArray<UE::StandIn::FScriptedLiveLinkProvider> Providers;
		return Providers;
	}

	ILiveLinkClient* FindLiveLinkClient()
	{
		IModularFeatures& Features = IModularFeatures::Get();
		return Features.IsModularFeatureAvailable(ILiveLinkClient::ModularFeatureName)
			? &Features.GetModularFeature<ILiveLinkClient>(ILiveLinkClient::ModularFeatureName) : nullptr;
	}

	// A connected provider of the scripted bus: its subjects arrive as it is connected.
	class FScriptedBusSource : public ILiveLinkSource
	{
	public:
		explicit FScriptedBusSource(const UE::StandIn::FScriptedLiveLinkProvider& InProvider) : Provider(InProvider) {}

		void ReceiveClient(ILiveLinkClient* InClient, FGuid InSourceGuid) override
		{
			for (const FName& Subject : Provider.Subjects)
			{
				FLiveLinkStaticDataStruct StaticData;
				StaticData.InitializeWith(FLiveLinkTransformStaticData());
				InClient->PushSubjectStaticData_AnyThread(FLiveLinkSubjectKey(InSourceGuid, Subject), ULiveLinkTransformRole::StaticClass(), MoveTemp(StaticData));
			}
		}
		bool IsSourceStillValid() const override { return true; }
		bool RequestSourceShutdown() override { return true; }
		FText GetSourceType() const override { return FText::FromString(Provider.Name); }

	private:
		UE::StandIn::FScriptedLiveLinkProvider Provider;
	};
}

ULiveLinkMessageBusFinder* ULiveLinkMessageBusFinder::ConstructMessageBusFinder()
{
	return NewObject<ULiveLinkMessageBusFinder>(GetTransientPackage());
}

void ULiveLinkMessageBusFinder::PollNetwork()
{
	bPolled = true;
}

void ULiveLinkMessageBusFinder::GetPollResults(TArray<FProviderPollResultPtr>& AvailableProviders) const
{
	AvailableProviders.Empty();
	if (!bPolled) return;
	for (const UE::StandIn::FScriptedLiveLinkProvider& Provider : ScriptedBusProviders())
	{
		AvailableProviders.Add(MakeShared<FProviderPollResult, ESPMode::ThreadSafe>(FProviderPollResult{Provider.Name, TEXT("Stage")}));
	}
}

void ULiveLinkMessageBusFinder::ConnectToProvider(const FProviderPollResult& Provider, FLiveLinkSourceHandle& SourceHandle)
{
	ILiveLinkClient* Client = FindLiveLinkClient();
	if (!Client) return;
	for (const UE::StandIn::FScriptedLiveLinkProvider& Scripted : ScriptedBusProviders())
	{
		if (Scripted.Name == Provider.Name)
		{
			SourceHandle.SourceGuid = Client->AddSource(MakeShared<FScriptedBusSource>(Scripted));
			return;
		}
	}
}

ETimecodeProviderSynchronizationState ULiveLinkTimecodeProvider::GetSynchronizationState() const
{
	const ILiveLinkClient* Client = FindLiveLinkClient();
	return Client && Client->GetSubjects(true, true).Contains(SubjectKey) ? ETimecodeProviderSynchronizationState::Synchronized : ETimecodeProviderSynchronizationState::Error;
}

namespace UE::StandIn
{
	void SetLiveLinkBusProviders(const TArray<FScriptedLiveLinkProvider>& Providers)
	{
		ScriptedBusProviders() = Providers;
	}
}
