// FModuleDescriptor: a module a plug-in descriptor lists, and the phase of start-up it loads in.
#pragma once

#include "CoreMinimal.h"

namespace ELoadingPhase
{
	enum Type
	{
		PostConfigInit,
		PreDefault,
		Default,
		PostDefault,
		PostEngineInit,
		None,
	};

	// The phase named in a descriptor ("PostEngineInit"); None for an unknown name.
	PROJECTS_API Type FromString(const FString& Text);
}

struct FModuleDescriptor
{
	FName Name;
	ELoadingPhase::Type LoadingPhase = ELoadingPhase::Default;
};
