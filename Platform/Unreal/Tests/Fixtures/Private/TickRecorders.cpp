/*
 * Switches ticking on in the constructors and adds a label per tick, so actors and components
 * given the same list show their order in it.
 */
#include "TickRecorders.h"

ATickRecorderActor::ATickRecorderActor()
{
	PrimaryActorTick.bCanEverTick = true;
}

void ATickRecorderActor::Tick(float DeltaSeconds)
{
	LastDeltaSeconds = DeltaSeconds;
	if (Ticks) Ticks->push_back(Label);
	// Runs last, so the callback finds this tick's label and time already stored.
	if (WhenTicked) WhenTicked();
}

UTickRecorderComponent::UTickRecorderComponent()
{
	PrimaryComponentTick.bCanEverTick = true;
}

void UTickRecorderComponent::TickComponent(float, ELevelTick, FActorComponentTickFunction*)
{
	if (Ticks) Ticks->push_back(Label);
}
