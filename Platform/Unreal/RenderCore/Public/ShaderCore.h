// Virtual shader folders: shader code includes files by virtual path ("/Plugin/Name/File.ush"),
// resolved only in the folders mapped here.
#pragma once

#include "CoreMinimal.h"

RENDERCORE_API void AddShaderSourceDirectoryMapping(const FString& VirtualShaderDirectory, const FString& RealShaderDirectory);
RENDERCORE_API void ResetAllShaderSourceDirectoryMappings();
struct FShaderCompilerError;

// The real file of a virtual path inside a mapped folder, or empty when none holds it.
RENDERCORE_API FString GetShaderSourceFilePath(const FString& VirtualFilePath, TArray<FShaderCompilerError>* CompileErrors = nullptr);
