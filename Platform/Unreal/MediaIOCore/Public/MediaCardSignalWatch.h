// What the scripted cards (MediaCards.h) give a provider or time step set to a configuration:
// Error without the card or off the studio signal; on the signal, Synchronizing in the frame it
// was first seen there, then Synchronized.
#pragma once

#include "MediaIOCoreDefinitions.h"

enum class EMediaCardSignal : uint8
{
	Error,
	Synchronizing,
	Synchronized,
};

class MEDIAIOCORE_API FMediaCardSignalWatch
{
public:
	EMediaCardSignal Read(FName CardProvider, const FMediaIOConfiguration& Configuration) const;

private:
	mutable bool bOnSignal = false;
	mutable uint64 OnSignalSinceFrame = 0;
	mutable FMediaIOConfiguration Watched;
};
