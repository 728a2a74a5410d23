// Virtual shader folders: shader code includes files by virtual path ("/Plugin/Name/File.ush"),
// resolved only in the folders mapped here.
#pragma once

#include "CoreMinimal.h"

RENDERCORE_API void AddShaderSourceDirectoryMapping(const FString& VirtualShaderDirectory, const FString& RealShaderDirectory);
RENDERCORE_API void ResetAllShaderSourceDirectoryMappings();
// The real file of a virtual path inside a mapped folder, or false when none holds it.
RENDERCORE_API bool GetShaderSourceFilePath(const FString& VirtualFilePath, FString& OutRealFilePath);
