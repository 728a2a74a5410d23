/*
 * Hands the core its project and home folders, then drives it one scripted frame at a time.
 */
#include "Core/EditorCore.h"

#include "Misc/Paths.h"

#include "Tessaly/API/MainApi.h"
#include "Tessaly/String.h"
#include "Tessaly/Timecode.h"

#include <cstdlib>

namespace EditorCore
{
	bool Start()
	{
		const char* Home = std::getenv("HOME");
		return Tessaly::API::MAIN_Initialize(String("VantorEditorTest"), String(TCHAR_TO_UTF8(*FPaths::ProjectDir())), String(Home ? Home : ""), 100.0f);
	}

	void Frame(double DeltaSeconds)
	{
		// Static, so the clock keeps rising across the tests of one process.
		static double Time = 0.0;
		Time += DeltaSeconds;
		Tessaly::API::MAIN_Update(Time, DeltaSeconds, 0, 0.0, false);
		const Tessaly::Timecode Timecode;
		Tessaly::API::MAIN_LateUpdate(DeltaSeconds, &Timecode);
	}
}
