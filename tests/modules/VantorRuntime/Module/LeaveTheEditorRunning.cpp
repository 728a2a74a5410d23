#include "Module/LeaveTheEditorRunning.h"

#include "EditorFrame.h"
#include "VantorRuntimeBehaviour.h"

#include "Tessaly/API/MainApi.h"
#include "Tessaly/String.h"

#include <cstdlib>
#include <filesystem>

namespace
{
	// Never shut down.
	FEditorFrame* Frame = nullptr;
}

int LeaveTheEditorRunning()
{
	const std::filesystem::path Home(std::getenv("HOME"));
	if (!Tessaly::API::MAIN_Initialize(String("VantorTest"), String((Home / "Project").c_str()), String(Home.c_str()), 100.0f)) return 3;
	Frame = new FEditorFrame;
	FVantorRuntimeBehaviour::GetInstance();
	for (int32 Index = 0; Index < 3; ++Index) Frame->Run(1.0f / 30.0f);
	return 0;
}
