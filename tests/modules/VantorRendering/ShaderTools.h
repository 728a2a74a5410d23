// Runs the real shader tools on the HLSL a material translates to: the HLSL front end of
// glslangValidator, and the Vulkan compute runner on the CPU device.
#pragma once

#include "CoreMinimal.h"
#include "ToolRun.h"

#include <filesystem>
#include <string>
#include <vector>


// A folder of its own for the test's shader files, removed with it.
class FShaderScratch
{
public:
	FShaderScratch();
	~FShaderScratch();
	FShaderScratch(const FShaderScratch&) = delete;
	FShaderScratch& operator=(const FShaderScratch&) = delete;

	// Compiles the HLSL for the stage ("frag" or "comp") to SPIR-V at OutSpirv.
	FToolRun CompileHLSL(const FString& Shader, const char* Stage, std::filesystem::path& OutSpirv) const;
	// Runs the compute shader over the records (NumSlots float4 each); OutValues gets a float4 per record.
	FToolRun RunCompute(const std::filesystem::path& Spirv, int NumSlots, const std::vector<float>& Records, std::vector<float>& OutValues) const;
	// Runs the compute shader over a records file as it is.
	static FToolRun RunComputeOnFile(const std::filesystem::path& Spirv, int NumSlots, const std::filesystem::path& Records);
	const std::filesystem::path& Folder() const { return Root; }

private:
	std::filesystem::path Root;
};
