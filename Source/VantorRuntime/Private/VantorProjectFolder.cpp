#include "VantorProjectFolder.h"

#include "Misc/Paths.h"

const FString& FVantorProjectFolder::Get() const
{
	std::call_once(Once, [this] { Path = FPaths::ProjectDir() + Name; });
	return Path;
}
