#include "UnrealEdMisc.h"

#include <utility>

namespace
{
	int32 RestartRequests = 0;
}

FUnrealEdMisc& FUnrealEdMisc::Get()
{
	static FUnrealEdMisc Instance;
	return Instance;
}

void FUnrealEdMisc::RestartEditor(bool, TOptional<FString>)
{
	++RestartRequests;
}

int32 UE::StandIn::TakeEditorRestartRequests()
{
	return std::exchange(RestartRequests, 0);
}
