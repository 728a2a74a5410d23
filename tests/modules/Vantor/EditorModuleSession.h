// A headless editor with a freshly initialised core, the runtime behaviour and the editor module
// loaded, on a saved level (a take in a never-saved level would ask where to save it).
#pragma once

#include "Async/TaskGraphInterfaces.h"
#include "Editor.h"
#include "EditorFrame.h"
#include "Misc/Paths.h"
#include "Modules/ModuleManager.h"
#include "UObject/UnrealType.h"
#include "VantorRuntimeBehaviour.h"
#include "VirtualCameraPluginSettings.h"

#include "Tessaly/API/MainApi.h"
#include "Tessaly/API/RecApi.h"
#include "Tessaly/String.h"

#include "support/CoreFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// The whole file; empty when it cannot be read.
inline std::string ReadTextFile(const FString& Path)
{
	std::ifstream File(TCHAR_TO_UTF8(*Path));
	std::stringstream Text;
	Text << File.rdbuf();
	return Text.str();
}

class FEditorModuleSession : public testing::Test
{
protected:
	void SetUp() override
	{
		const std::filesystem::path Home(std::getenv("HOME"));
		const std::filesystem::path Project(TCHAR_TO_UTF8(*FPaths::ProjectDir()));
		ASSERT_TRUE(TessalyTest::InitialiseAsInAFreshProcess(std::getenv("APPDATA"), Project, [&] {
			return Tessaly::API::MAIN_Initialize(String("VantorEditorTest"), String(Project.c_str()), String(Home.c_str()), 100.0f);
		}));
		PutThePluginSettingsBack();
		// A take needs a frame-rate preset.
		Tessaly::RecordingSettings Recording;
		Recording.FrameRatePreset = 1;
		ASSERT_TRUE(Tessaly::API::REC_SetRecordingSettings(&Recording, 0));
		Frame = MakeUnique<FEditorFrame>();
		GEditor->LoadMap(TEXT("/Game/Maps/Stage"));
		FVantorRuntimeBehaviour::GetInstance();
		ASSERT_NE(FModuleManager::Get().LoadModule(TEXT("Vantor")), nullptr);
	}

	void TearDown() override
	{
		// A take still in its pre-roll is no recording yet, but the next case's core could not start.
		if (Tessaly::API::REC_IsPreRolling(nullptr)) Tessaly::API::REC_AbortPreRoll();
		if (Tessaly::API::REC_IsRecording()) Tessaly::API::REC_StopRecording();
		FModuleManager::Get().UnloadModule(TEXT("Vantor"));
		FVantorRuntimeBehaviour::ResetInstance();
		// What the case queued for the game thread runs now, finding no behaviour, and not in the
		// next case's first frame, whose behaviour may take the same address.
		FTaskGraphInterface::Get().ProcessThreadUntilIdle(ENamedThreads::GameThread);
		Frame.Reset();
	}

	// The plug-in's settings object (the UI's review mode among them) outlives the case: each case
	// starts from its values in the first case, those of a fresh process.
	static void PutThePluginSettingsBack()
	{
		static UVirtualCameraPluginSettings* const Fresh = [] {
			// A new object takes the default object's config values.
			UVirtualCameraPluginSettings* Copy = NewObject<UVirtualCameraPluginSettings>(GetTransientPackage());
			Copy->AddToRoot();
			return Copy;
		}();
		UVirtualCameraPluginSettings* Settings = GetMutableDefault<UVirtualCameraPluginSettings>();
		for (TFieldIterator<FProperty> It(UVirtualCameraPluginSettings::StaticClass()); It; ++It)
		{
			It->CopyCompleteValue(It->ContainerPtrToValuePtr<void>(Settings), It->ContainerPtrToValuePtr<void>(Fresh));
		}
	}

	// Frames of a tenth of a second until the condition holds; false after a generous limit.
	template <typename ConditionType>
	bool RunFramesUntil(ConditionType Condition, int32 MaxFrames = 600)
	{
		for (int32 Index = 0; Index < MaxFrames; ++Index)
		{
			if (Condition()) return true;
			Frame->Run(0.1f);
		}
		return Condition();
	}

	TUniquePtr<FEditorFrame> Frame;
};
