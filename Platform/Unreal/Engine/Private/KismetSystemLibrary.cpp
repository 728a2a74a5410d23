/*
 * Counts quit requests; taking them also clears the count in one atomic step.
 */
#include "Kismet/KismetSystemLibrary.h"

#include <atomic>

namespace
{
	std::atomic<int32> QuitRequests{0};
}

void UKismetSystemLibrary::QuitEditor()
{
	++QuitRequests;
}

int32 UE::StandIn::TakeEditorQuitRequests()
{
	return QuitRequests.exchange(0);
}
