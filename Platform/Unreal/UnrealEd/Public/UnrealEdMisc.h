// FUnrealEdMisc: editor-wide services; restarting is only recorded here.
#pragma once

#include "CoreMinimal.h"
#include "Misc/Optional.h"

class UNREALED_API FUnrealEdMisc
{
public:
	static FUnrealEdMisc& Get();
	void RestartEditor(bool bWarn = true, TOptional<FString> ProjectOverride = {});
};

namespace UE::StandIn
{
	// How often the editor was asked to restart since the last call.
	UNREALED_API int32 TakeEditorRestartRequests();
}
