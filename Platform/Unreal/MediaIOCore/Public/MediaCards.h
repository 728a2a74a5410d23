// Scripted capture cards: a test inserts a card with its devices, configurations and the one the
// studio signal matches; the card's providers and time steps synchronize on that one alone.
#pragma once

#include "MediaIOCoreDefinitions.h"
#include "Misc/Optional.h"

struct FScriptedMediaCard
{
	TArray<FMediaIODevice> Devices;
	TArray<FMediaIOConfiguration> Configurations;
	TOptional<FMediaIOConfiguration> StudioSignal;
};

namespace UE::StandIn
{
	MEDIAIOCORE_API FName BlackmagicCardProvider();
	MEDIAIOCORE_API FName AjaCardProvider();
	// Replaces that provider's card.
	MEDIAIOCORE_API void InsertMediaCard(FName CardProvider, const FScriptedMediaCard& Card);
	MEDIAIOCORE_API void RemoveMediaCards();
}
