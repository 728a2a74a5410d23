// Runs a program the way a shell would be asked to, each argument quoted, and captures what it
// printed to its output and its errors. The stand-in's renderer runs the shader tools with it,
// and so do the tests that check the HLSL it runs.
#pragma once

#include <string>
#include <vector>

struct FToolRun
{
	// -1 when the program could not be started or did not exit by itself.
	int ExitCode = -1;
	std::string Output;
};

FToolRun RunTool(const std::vector<std::string>& Arguments);
