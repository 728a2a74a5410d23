#include "MediaCards.h"

#include "AjaDeviceProvider.h"
#include "CoreGlobals.h"
#include "IMediaIOCoreModule.h"
#include "MediaCardSignalWatch.h"

namespace
{
	TMap<FName, FScriptedMediaCard>& InsertedMediaCards()
	{
		static TMap<FName, FScriptedMediaCard> Cards;
		return Cards;
	}

	const FScriptedMediaCard* FindScriptedMediaCard(FName CardProvider)
	{
		return InsertedMediaCards().Find(CardProvider);
	}


	TArray<FMediaIOConfiguration> CardConfigurations(FName CardProvider, bool bAllowInput, bool bAllowOutput)
	{
		TArray<FMediaIOConfiguration> Result;
		if (const FScriptedMediaCard* Card = FindScriptedMediaCard(CardProvider))
		{
			for (const FMediaIOConfiguration& Configuration : Card->Configurations)
			{
				if (Configuration.bIsInput ? bAllowInput : bAllowOutput) Result.Add(Configuration);
			}
		}
		return Result;
	}

	TArray<FMediaIODevice> CardDevices(FName CardProvider)
	{
		const FScriptedMediaCard* Card = FindScriptedMediaCard(CardProvider);
		return Card ? Card->Devices : TArray<FMediaIODevice>();
	}

	class FBlackmagicDeviceProvider : public IMediaIOCoreDeviceProvider
	{
	public:
		FName GetFName() override { return UE::StandIn::BlackmagicCardProvider(); }
		TArray<FMediaIOConfiguration> GetConfigurations(bool bAllowInput, bool bAllowOutput) const override
		{
			return CardConfigurations(UE::StandIn::BlackmagicCardProvider(), bAllowInput, bAllowOutput);
		}
		TArray<FMediaIODevice> GetDevices() const override { return CardDevices(UE::StandIn::BlackmagicCardProvider()); }
	};

	// The card libraries register their providers as they load.
	struct FCardProviderRegistration
	{
		FBlackmagicDeviceProvider Blackmagic;
		FAjaDeviceProvider Aja;
		FCardProviderRegistration()
		{
			IMediaIOCoreModule::Get().RegisterDeviceProvider(&Blackmagic);
			IMediaIOCoreModule::Get().RegisterDeviceProvider(&Aja);
		}
	} GCardProviderRegistration;
}

EMediaCardSignal FMediaCardSignalWatch::Read(FName CardProvider, const FMediaIOConfiguration& Configuration) const
{
	const FScriptedMediaCard* Card = FindScriptedMediaCard(CardProvider);
	const bool bMatches = Card && Card->StudioSignal.IsSet() && Card->StudioSignal.GetValue() == Configuration;
	if (!bMatches)
	{
		bOnSignal = false;
		return EMediaCardSignal::Error;
	}
	if (!bOnSignal || !(Watched == Configuration))
	{
		bOnSignal = true;
		Watched = Configuration;
		OnSignalSinceFrame = GFrameCounter;
	}
	return GFrameCounter == OnSignalSinceFrame ? EMediaCardSignal::Synchronizing : EMediaCardSignal::Synchronized;
}

FName FAjaDeviceProvider::GetProviderName()
{
	return UE::StandIn::AjaCardProvider();
}

TArray<FMediaIOConfiguration> FAjaDeviceProvider::GetConfigurations(bool bAllowInput, bool bAllowOutput) const
{
	return CardConfigurations(GetProviderName(), bAllowInput, bAllowOutput);
}

TArray<FMediaIODevice> FAjaDeviceProvider::GetDevices() const
{
	return CardDevices(GetProviderName());
}

TArray<FMediaIOVideoTimecodeConfiguration> FAjaDeviceProvider::GetTimecodeConfiguration() const
{
	TArray<FMediaIOVideoTimecodeConfiguration> Result;
	for (const FMediaIOConfiguration& Configuration : GetConfigurations(true, false))
	{
		for (EMediaIOTimecodeFormat Format : {EMediaIOTimecodeFormat::LTC, EMediaIOTimecodeFormat::VITC})
		{
			FMediaIOVideoTimecodeConfiguration& Entry = Result[Result.AddDefaulted()];
			Entry.MediaConfiguration = Configuration;
			Entry.TimecodeFormat = Format;
		}
	}
	return Result;
}

TArray<FMediaIOTimecodeReference> FAjaDeviceProvider::GetTimecodeReferences() const
{
	TArray<FMediaIOTimecodeReference> Result;
	for (const FMediaIODevice& Device : GetDevices())
	{
		FMediaIOTimecodeReference& Reference = Result[Result.AddDefaulted()];
		Reference.Device = Device;
		Reference.ReferenceType = EMediaIOReferenceType::External;
	}
	return Result;
}

IMediaIOCoreModule& IMediaIOCoreModule::Get()
{
	static IMediaIOCoreModule Module;
	return Module;
}

IMediaIOCoreDeviceProvider* IMediaIOCoreModule::GetDeviceProvider(FName ProviderName)
{
	for (IMediaIOCoreDeviceProvider* Provider : Providers)
	{
		if (Provider->GetFName() == ProviderName) return Provider;
	}
	return nullptr;
}

void IMediaIOCoreModule::RegisterDeviceProvider(IMediaIOCoreDeviceProvider* Provider)
{
	Providers.AddUnique(Provider);
}

void IMediaIOCoreModule::UnregisterDeviceProvider(IMediaIOCoreDeviceProvider* Provider)
{
	Providers.Remove(Provider);
}

namespace UE::StandIn
{
	FName BlackmagicCardProvider() { return FName(TEXT("BlackMagic")); }
	FName AjaCardProvider() { return FName(TEXT("AJA")); }

	void InsertMediaCard(FName CardProvider, const FScriptedMediaCard& Card)
	{
		InsertedMediaCards().Add(CardProvider, Card);
	}

	void RemoveMediaCards()
	{
		InsertedMediaCards().Empty();
	}
}
