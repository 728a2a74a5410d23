/*
 * Runs the test's callback, when one is set, before the base class begins the destruction.
 */
#include "DestroyRecorder.h"

void UDestroyRecorder::BeginDestroy()
{
	if (WhenBeginDestroy) WhenBeginDestroy();
	Super::BeginDestroy();
}
