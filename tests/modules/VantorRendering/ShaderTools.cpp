/*
 * Writes shaders and records to files in a temporary folder, runs the external tools on them and
 * hands back what RunTool reports. CompileHLSL chooses the SPIR-V path that RunCompute later
 * takes, and RunCompute parses its values from the runner's printed output.
 */
#include "ShaderTools.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

FShaderScratch::FShaderScratch()
{
	std::string Pattern = (std::filesystem::temp_directory_path() / "VantorShaders-XXXXXX").string();
	// mkdtemp fills in the X's in place. On failure Root stays empty, which the destructor checks.
	if (mkdtemp(Pattern.data())) Root = Pattern;
}

FShaderScratch::~FShaderScratch()
{
	std::error_code Ignored;
	if (!Root.empty()) std::filesystem::remove_all(Root, Ignored);
}

FToolRun FShaderScratch::CompileHLSL(const FString& Shader, const char* Stage, std::filesystem::path& OutSpirv) const
{
	// The counter is shared by all scratches, so no two compilations write the same file: the
	// first may be shader0.frag.hlsl, the next shader1.comp.hlsl.
	static int NumShaders = 0;
	const std::string Stem = "shader" + std::to_string(NumShaders++) + "." + Stage;
	const std::filesystem::path Source = Root / (Stem + ".hlsl");
	OutSpirv = Root / (Stem + ".spv");
	std::ofstream(Source, std::ios::binary) << TCHAR_TO_UTF8(*Shader);
	return RunTool({VANTOR_GLSLANG_VALIDATOR, "-D", "-V", "-S", Stage, "-e", "main", "-o", OutSpirv.string(), Source.string()});
}

FToolRun FShaderScratch::RunCompute(const std::filesystem::path& Spirv, int NumSlots, const std::vector<float>& Records, std::vector<float>& OutValues) const
{
	const std::filesystem::path Input = Root / (Spirv.stem().string() + ".records");
	{
		std::ofstream File(Input);
		// Nine significant digits bring a float back unchanged from its decimal text.
		File.precision(9);
		for (float Value : Records) File << Value << '\n';
	}
	FToolRun Run = RunComputeOnFile(Spirv, NumSlots, Input);
	OutValues.clear();
	std::istringstream Lines(Run.Output);
	std::string Line;
	while (std::getline(Lines, Line))
	{
		if (Line.rfind("value ", 0) != 0) continue;
		// strtof, as the runner prints non-finite results as "nan" and "inf".
		std::istringstream Values(Line.substr(6));
		std::string Word;
		while (Values >> Word) OutValues.push_back(std::strtof(Word.c_str(), nullptr));
	}
	return Run;
}

FToolRun FShaderScratch::RunComputeOnFile(const std::filesystem::path& Spirv, int NumSlots, const std::filesystem::path& Records)
{
	return RunTool({VANTOR_VULKAN_COMPUTE_RUNNER, "--icd", VANTOR_LAVAPIPE_ICD, "--slots", std::to_string(NumSlots), Spirv.string(), Records.string()});
}
