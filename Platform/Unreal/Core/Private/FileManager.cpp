#include "HAL/FileManager.h"

#include "Misc/Paths.h"

namespace
{
	class FLocalFileManager final : public IFileManager
	{
	public:
		FString ConvertToAbsolutePathForExternalAppForRead(const TCHAR* Filename) override
		{
			return FPaths::ConvertRelativePathToFull(FString(Filename));
		}
	};
}

IFileManager& IFileManager::Get()
{
	static FLocalFileManager Manager;
	return Manager;
}
