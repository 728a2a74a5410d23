#include "AjaCustomTimeStep.h"
#include "AjaTimecodeProvider.h"
#include "BlackmagicCustomTimeStep.h"
#include "BlackmagicTimecodeProvider.h"
#include "MediaCards.h"

namespace
{
	template <typename StateType>
	StateType CardSignalState(EMediaCardSignal Signal)
	{
		switch (Signal)
		{
		case EMediaCardSignal::Synchronizing: return StateType::Synchronizing;
		case EMediaCardSignal::Synchronized: return StateType::Synchronized;
		default: return StateType::Error;
		}
	}
}

ETimecodeProviderSynchronizationState UBlackmagicTimecodeProvider::GetSynchronizationState() const
{
	return CardSignalState<ETimecodeProviderSynchronizationState>(Signal.Read(UE::StandIn::BlackmagicCardProvider(), MediaConfiguration));
}

ETimecodeProviderSynchronizationState UAjaTimecodeProvider::GetSynchronizationState() const
{
	return CardSignalState<ETimecodeProviderSynchronizationState>(Signal.Read(UE::StandIn::AjaCardProvider(), VideoTimecodeConfiguration.MediaConfiguration));
}

ECustomTimeStepSynchronizationState UBlackmagicCustomTimeStep::GetSynchronizationState() const
{
	return CardSignalState<ECustomTimeStepSynchronizationState>(Signal.Read(UE::StandIn::BlackmagicCardProvider(), MediaConfiguration));
}

ECustomTimeStepSynchronizationState UAjaCustomTimeStep::GetSynchronizationState() const
{
	return CardSignalState<ECustomTimeStepSynchronizationState>(Signal.Read(UE::StandIn::AjaCardProvider(), MediaConfiguration));
}
