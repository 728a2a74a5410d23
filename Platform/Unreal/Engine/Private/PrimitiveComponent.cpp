/*
 * Numbers primitive components from 1 with an atomic counter shared by all of them.
 */
#include "Components/PrimitiveComponent.h"

#include <atomic>

UPrimitiveComponent::UPrimitiveComponent()
{
	static std::atomic<uint32> NextComponentId{1};
	ComponentId.PrimIDValue = NextComponentId++;
}
