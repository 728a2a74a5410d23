// A headless editor with a freshly initialised core in this process's temporary home, and the
// runtime behaviour made once the editor runs.
#pragma once

#include "Async/TaskGraphInterfaces.h"
#include "EditorFrame.h"
#include "Engine/World.h"
#include "FileHelpers.h"
#include "LogCapture.h"
#include "Misc/MessageDialog.h"
#include "VantorRuntimeBehaviour.h"
#include "VantorRuntimeDelegates.h"

#include "Tessaly/API/MainApi.h"
#include "Tessaly/API/RecApi.h"
#include "Tessaly/API/VideoApi.h"
#include "Tessaly/String.h"

#include "support/CoreFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

// What a user answers when a take or a snapshot is made in a never-saved level: Ok to the
// warning, then Cancel in the save dialog, so that it names no level. Nothing while the current
// level has been saved, as then nobody asks.
inline void ScriptNeverSavedLevelAnswers()
{
	const UWorld* World = FVantorRuntimeBehaviour::GetCurrentWorld();
	if (!World || !World->GetPathName().StartsWith(TEXT("/Temp/"))) return;
	UE::StandIn::ScriptDialogAnswer(EAppReturnType::Ok);
	UE::StandIn::ScriptSaveAsAnswer(TEXT(""));
}

class FEditorSession : public testing::Test
{
protected:
	void SetUp() override
	{
		const std::filesystem::path Home(std::getenv("HOME"));
		// The project's packages stay between cases, as the editor's memory still holds them.
		ASSERT_TRUE(TessalyTest::InitialiseAsInAFreshProcess(std::getenv("APPDATA"), Home / "Project", [&] {
			return Tessaly::API::MAIN_Initialize(String("VantorTest"), String((Home / "Project").c_str()), String(DeployFolder(Home).c_str()), 100.0f);
		}));
		// Every test starts from the default take and video settings, whatever an earlier test of
		// the process left in the shared core. A take needs a frame-rate preset; a fresh project
		// has the lens and format it needs.
		Tessaly::RecordingSettings Recording;
		Recording.FrameRatePreset = 1;
		ASSERT_TRUE(Tessaly::API::REC_SetRecordingSettings(&Recording, 0));
		const Tessaly::VideoRecordingSettings Video;
		Tessaly::API::VIDEO_SetVideoRecordingSettings(&Video);
		Frame = MakeUnique<FEditorFrame>();
		// The dialogs earlier tests left unread are theirs.
		UE::StandIn::TakeShownDialogs();
	}

	void TearDown() override
	{
		FVantorRuntimeBehaviour::ResetInstance();
		// What the case queued for the game thread runs now, finding no behaviour, and not in the
		// next case's first frame, whose behaviour may take the same address.
		FTaskGraphInterface::Get().ProcessThreadUntilIdle(ENamedThreads::GameThread);
		Frame.Reset();
	}

	FVantorRuntimeBehaviour& Behaviour() { return *FVantorRuntimeBehaviour::GetInstance(); }

	// Where the core finds the libraries and programs it loads: none but the home by default.
	virtual std::string DeployFolder(const std::filesystem::path& Home) const { return Home.string(); }

	FLogCapture Log;
	TUniquePtr<FEditorFrame> Frame;
};

// Names the bus events as they are broadcast or executed, in order.
class FBusRecorder
{
public:
	FBusRecorder()
	{
		Watch(FVantorRuntimeDelegates::OnVantorStartRecordingPreRoll, "PreRoll");
		Watch(FVantorRuntimeDelegates::OnCoreStartRecording, "Start");
		Watch(FVantorRuntimeDelegates::OnCoreStopRecording, "Stop");
		Watch(FVantorRuntimeDelegates::OnRecordingDataChanged, "RecordingData");
		Watch(FVantorRuntimeDelegates::OnGlobalConfigChanged, "GlobalConfig");
		Watch(FVantorRuntimeDelegates::OnProjectConfigChanged, "ProjectConfig");
		Watch(FVantorRuntimeDelegates::OnSnapshotDataChanged, "SnapshotData");
		FDelegateHandle ReviewMode = FVantorRuntimeDelegates::OnSetReviewMode.AddLambda([this](bool bReview) { Events.push_back(bReview ? "ReviewMode(true)" : "ReviewMode(false)"); });
		Removers.push_back([ReviewMode] { FVantorRuntimeDelegates::OnSetReviewMode.Remove(ReviewMode); });
		Watch(FVantorRuntimeDelegates::OnToggleAdditiveRecordingHUD, "AdditiveHUD");
		FDelegateHandle StopAdditive = FVantorRuntimeDelegates::OnStopAdditveRecording.AddLambda([this](const TArray<FVantorIdentifier>& Takes, bool bFlag) {
			Events.push_back("StopAdditive(" + std::to_string(Takes.Num() == 1 ? Takes[0].Identifier : 0u) + (bFlag ? ", true)" : ", false)"));
		});
		Removers.push_back([StopAdditive] { FVantorRuntimeDelegates::OnStopAdditveRecording.Remove(StopAdditive); });
		Watch(FVantorRuntimeDelegates::OnCreateVideoCapture, "CreateVideoCapture");
		Watch(FVantorRuntimeDelegates::OnStopVideoCapture, "StopVideoCapture");
		Watch(FVantorRuntimeDelegates::OnLensesModified, "LensesModified");
		Bind(FVantorRuntimeDelegates::OnFormatsModified, "FormatsModified");
		Watch(FVantorRuntimeDelegates::OnOverlaysModified, "OverlaysModified");
		Bind(FVantorRuntimeDelegates::OnPlatformSettingsChanged, "PlatformSettings");
		Bind(FVantorRuntimeDelegates::OnFocusSettingsChanged, "FocusSettings");
		Bind(FVantorRuntimeDelegates::OnAdditiveRecordingSettingsChanged, "AdditiveSettings");
		FVantorRuntimeDelegates::OnFormatChanged.BindLambda([this](FVantorIdentifier) { Events.push_back("FormatChanged"); });
		FDelegateHandle LensChanged = FVantorRuntimeDelegates::OnLensChanged.AddLambda([this](FVantorAssetIdentifier) { Events.push_back("LensChanged"); });
		Removers.push_back([LensChanged] { FVantorRuntimeDelegates::OnLensChanged.Remove(LensChanged); });
	}

	~FBusRecorder()
	{
		for (auto& Remove : Removers) Remove();
		for (FVantorRuntimeCommand* Command : {&FVantorRuntimeDelegates::OnFormatsModified,
				 &FVantorRuntimeDelegates::OnPlatformSettingsChanged,
				 &FVantorRuntimeDelegates::OnFocusSettingsChanged, &FVantorRuntimeDelegates::OnAdditiveRecordingSettingsChanged})
		{
			Command->Unbind();
		}
		FVantorRuntimeDelegates::OnFormatChanged.Unbind();
	}

	// The events since the last call.
	std::vector<std::string> Take() { return std::exchange(Events, {}); }

	std::vector<std::string> Events;

private:
	template <typename DelegateType>
	void Watch(DelegateType& Delegate, const char* Name)
	{
		const FDelegateHandle Handle = Delegate.AddLambda([this, Name](auto&&...) { Events.push_back(Name); });
		Removers.push_back([&Delegate, Handle] { Delegate.Remove(Handle); });
	}

	void Bind(FVantorRuntimeCommand& Command, const char* Name)
	{
		Command.BindLambda([this, Name] { Events.push_back(Name); });
	}

	std::vector<std::function<void()>> Removers;
};
