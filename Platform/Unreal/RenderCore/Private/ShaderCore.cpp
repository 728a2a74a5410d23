/*
 * Resolves virtual shader paths to real files through a table of folder mappings behind one mutex.
 * Adding and resetting change the table, and a lookup walks it until a mapping both covers the
 * path and holds the file.
 */
#include "ShaderCore.h"

#include "Containers/StringConv.h"

#include <filesystem>
#include <mutex>

namespace
{
	struct FShaderDirectoryMappings
	{
		std::mutex Mutex;
		TMap<FString, FString> VirtualToReal;
	};

	FShaderDirectoryMappings& ShaderDirectoryMappings()
	{
		static FShaderDirectoryMappings Mappings;
		return Mappings;
	}
}

void AddShaderSourceDirectoryMapping(const FString& VirtualShaderDirectory, const FString& RealShaderDirectory)
{
	FShaderDirectoryMappings& Mappings = ShaderDirectoryMappings();
	std::lock_guard<std::mutex> Lock(Mappings.Mutex);
	Mappings.VirtualToReal.Add(VirtualShaderDirectory, RealShaderDirectory);
}

void ResetAllShaderSourceDirectoryMappings()
{
	FShaderDirectoryMappings& Mappings = ShaderDirectoryMappings();
	std::lock_guard<std::mutex> Lock(Mappings.Mutex);
	Mappings.VirtualToReal.Empty();
}

FString GetShaderSourceFilePath(const FString& VirtualFilePath, TArray<FShaderCompilerError>*)
{
	// A path that climbs out of its folder is outside every folder.
	if (VirtualFilePath.Contains(TEXT(".."))) return FString();
	FShaderDirectoryMappings& Mappings = ShaderDirectoryMappings();
	std::lock_guard<std::mutex> Lock(Mappings.Mutex);
	for (const auto& Mapping : Mappings.VirtualToReal)
	{
		// The closing slash keeps a mapping to whole folder names: "/Plugin/A" covers
		// "/Plugin/A/x.ush" but not "/Plugin/AB/x.ush".
		const FString Prefix = Mapping.Key.EndsWith(TEXT("/")) ? Mapping.Key : Mapping.Key + TEXT("/");
		if (!VirtualFilePath.StartsWith(Prefix, ESearchCase::CaseSensitive)) continue;
		const FString Real = Mapping.Value / VirtualFilePath.RightChop(Prefix.Len());
		std::error_code Error;
		// With an error code the test reports a bad path as false and does not throw. A file
		// missing here may still be found under another mapping, so the search goes on.
		if (!std::filesystem::is_regular_file(TCHAR_TO_UTF8(*Real), Error)) continue;
		return Real;
	}
	return FString();
}
