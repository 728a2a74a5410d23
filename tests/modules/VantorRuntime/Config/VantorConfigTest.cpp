/*
 * Drives the plugin's config object the way the editor does: a test writes a field on the class
 * default object, sends the property-change event or calls LoadSettings, then looks at the object,
 * the scripted dialogs, the restart requests and the ini files on disk. The default object and the
 * queues of dialogs, restarts and transactions outlive a single test, so the fixture resets what
 * it relies on before each one. A dialog's answer has to be scripted before the call that opens
 * it.
 */
#include "Behaviour/EditorSession.h"
#include "EditorTransactions.h"
#include "Misc/MessageDialog.h"
#include "Misc/Paths.h"
#include "UnrealEdMisc.h"
#include "UObject/UnrealType.h"
#include "VantorConfig.h"
#include "VirtualCameraPluginSettings.h"

#include <fstream>
#include <sstream>

namespace
{
	// A file that can't be opened gives an empty string, so a later find returns npos and the
	// expectation fails instead of the helper throwing.
	std::string ReadFile(const FString& Path)
	{
		std::ifstream Stream(TCHAR_TO_UTF8(*Path));
		std::stringstream Text;
		Text << Stream.rdbuf();
		return Text.str();
	}

	// The generated folder is named after the platform, so these paths hold for a Linux editor.
	// This is the user's saved layer; DefaultEngine.ini below is the project's own layer, and the
	// tests tell them apart.
	FString SavedEngineConfig() { return FPaths::GeneratedConfigDir() + TEXT("LinuxEditor/Engine.ini"); }
	FString DefaultEngineConfig() { return FPaths::ProjectConfigDir() + TEXT("DefaultEngine.ini"); }

	// Only announces an edit: the caller must already have written the new value, as the details
	// panel does before it notifies the object.
	void EditProperty(UObject* Object, const TCHAR* Name)
	{
		FPropertyChangedEvent Event(Object->GetClass()->FindPropertyByName(Name));
		Object->PostEditChangeProperty(Event);
	}
}

class FVantorConfigTest : public FEditorSession
{
protected:
	void SetUp() override
	{
		FEditorSession::SetUp();
		// Taking empties the queues, so dialogs and restart requests left by an earlier test
		// aren't counted in this one.
		UE::StandIn::TakeShownDialogs();
		UE::StandIn::TakeEditorRestartRequests();
		// This is the one class default object of the process, so changes made by one test are
		// still there in the next unless they are put back.
		Config = GetMutableDefault<UVantorConfig>();
		Config->bUseUnrealAnamorphic = true;
		Config->OverlapsHUDWithViewport = false;
	}

	UVantorConfig* Config = nullptr;
};

TEST_F(FVantorConfigTest, AFreshProjectHasTheDefaults)
{
	EXPECT_EQ(Config->DefaultViewportWidget.ToString(), TEXT("/Vantor/ViewportGUI.ViewportGUI"));
	EXPECT_EQ(Config->DefaultCameraClass.Get(), AVantorVirtualCameraActor::StaticClass());
	EXPECT_FALSE(Config->OverlapsHUDWithViewport);
	EXPECT_TRUE(Config->bUseUnrealAnamorphic);
	EXPECT_FALSE(Config->bIsCameraOperatorAndServer);
	EXPECT_FALSE(Config->bSyncViewportState);
	EXPECT_EQ(GetDefault<UVirtualCameraPluginSettings>()->OSCPort, 9000);
	// The config name picks the ini file: the save tests below find these two classes in
	// Engine.ini and vCamConfig.ini.
	EXPECT_EQ(UVantorConfig::StaticClass()->ClassConfigName, FName(TEXT("Engine")));
	EXPECT_EQ(UVirtualCameraPluginSettings::StaticClass()->ClassConfigName, FName(TEXT("vCamConfig")));
}

TEST_F(FVantorConfigTest, ClearingTheViewportWidgetPutsTheDefaultBackAndRebuildsTheHuds)
{
	int32 Rebuilds = 0;
	// The lambda holds a reference to a local, so it must be removed before the test returns. The
	// checks in between are EXPECTs, which carry on after a failure and still reach the removal.
	const FDelegateHandle Handle = FVantorRuntimeDelegates::OnRecreateViewportsHUD.AddLambda([&Rebuilds] { ++Rebuilds; });
	Config->DefaultViewportWidget.Reset();

	EditProperty(Config, TEXT("DefaultViewportWidget"));

	EXPECT_EQ(Config->DefaultViewportWidget.ToString(), TEXT("/Vantor/ViewportGUI.ViewportGUI"));
	EXPECT_EQ(Rebuilds, 1);
	EXPECT_TRUE(Log.Contains(TEXT("VantorLog"), ELogVerbosity::Log, TEXT("Vantor must have a valid viewport to use, loading default one now.")));
	FVantorRuntimeDelegates::OnRecreateViewportsHUD.Remove(Handle);
}

TEST_F(FVantorConfigTest, ResetWithTheEngineSqueezeOnAsksNothing)
{
	// Both fields start away from their defaults so the reset has something to undo. The squeeze
	// is already on from SetUp, which is why no question is expected.
	Config->OverlapsHUDWithViewport = true;
	Config->DefaultCameraClass = nullptr;

	Config->LoadSettings(true);

	EXPECT_TRUE(UE::StandIn::TakeShownDialogs().IsEmpty());
	EXPECT_FALSE(Config->OverlapsHUDWithViewport);
	EXPECT_EQ(Config->DefaultCameraClass.Get(), AVantorVirtualCameraActor::StaticClass());
	EXPECT_TRUE(Log.Contains(TEXT("VantorLog"), ELogVerbosity::Warning, TEXT("Vantor viewport doesn't overlap with the HUD by default, resetting it now.")));
	EXPECT_EQ(UE::StandIn::TakeEditorRestartRequests(), 0);
}

TEST_F(FVantorConfigTest, ResetWithTheSqueezeOffOffersARestart)
{
	for (const bool bConfirm : {false, true})
	{
		// Switched off again on each pass, so both answers start from the same state. Cancel
		// leaves it off with no restart; Ok turns it on and asks for one.
		Config->bUseUnrealAnamorphic = false;
		UE::StandIn::ScriptDialogAnswer(bConfirm ? EAppReturnType::Ok : EAppReturnType::Cancel);

		Config->LoadSettings(true);

		const TArray<UE::StandIn::FShownDialog> Dialogs = UE::StandIn::TakeShownDialogs();
		// Fatal, because the next lines index the first dialog.
		ASSERT_EQ(Dialogs.Num(), 1);
		EXPECT_EQ(Dialogs[0].Type, EAppMsgType::OkCancel);
		EXPECT_EQ(Dialogs[0].Message, TEXT("To enable Vantor's Anamorphic system the editor requires a restart."));
		EXPECT_EQ(Config->bUseUnrealAnamorphic, bConfirm);
		EXPECT_EQ(UE::StandIn::TakeEditorRestartRequests(), bConfirm ? 1 : 0);
	}
	// Read after the loop, whose last pass answered Ok, so the project default must now hold True.
	EXPECT_NE(ReadFile(DefaultEngineConfig()).find("bUseUnrealAnamorphic=True"), std::string::npos);
}

TEST_F(FVantorConfigTest, UntickingTheSqueezeAndCancellingPutsItBackAndSavesIt)
{
	Config->bUseUnrealAnamorphic = false;
	UE::StandIn::ScriptDialogAnswer(EAppReturnType::Cancel);

	EditProperty(Config, TEXT("bUseUnrealAnamorphic"));

	// Cancelling undoes the edit: the field goes from false back to true, and the restored value
	// is what reaches the saved ini.
	EXPECT_TRUE(Config->bUseUnrealAnamorphic);
	EXPECT_NE(ReadFile(SavedEngineConfig()).find("bUseUnrealAnamorphic=True"), std::string::npos);
	EXPECT_EQ(UE::StandIn::TakeEditorRestartRequests(), 0);
	EXPECT_EQ(UE::StandIn::TakeShownDialogs()[0].Message, TEXT("To disable/enable Vantor's Anamorphic system the editor requires a restart."));
}

TEST_F(FVantorConfigTest, UntickingTheSqueezeAndConfirmingWritesTheProjectDefaultAndRestarts)
{
	Config->bUseUnrealAnamorphic = false;
	UE::StandIn::ScriptDialogAnswer(EAppReturnType::Ok);

	EditProperty(Config, TEXT("bUseUnrealAnamorphic"));

	EXPECT_FALSE(Config->bUseUnrealAnamorphic);
	const std::string Default = ReadFile(DefaultEngineConfig());
	EXPECT_NE(Default.find("[/Script/VantorRuntime.VantorConfig]"), std::string::npos);
	EXPECT_NE(Default.find("bUseUnrealAnamorphic=False"), std::string::npos);
	// The widget path was not edited here, yet it must be in the project default too: confirming
	// writes more than the one changed property.
	EXPECT_NE(Default.find("DefaultViewportWidget=/Vantor/ViewportGUI.ViewportGUI"), std::string::npos);
	EXPECT_EQ(UE::StandIn::TakeEditorRestartRequests(), 1);
}

TEST_F(FVantorConfigTest, InternalSettingsChangeInsideATransactionAndTheirPortIsSaved)
{
	UVirtualCameraPluginSettings* Settings = GetMutableDefault<UVirtualCameraPluginSettings>();
	// Drops transactions recorded earlier, so the count below covers just this test.
	UE::StandIn::TakeTransactions();

	Settings->PreTransaction(FText::FromString(TEXT("Set Show Focal Plane")));
	Settings->ShowFocalPlane = true;
	Settings->PostTransaction();
	// The port is set after the transaction has closed; it reaches the ini through Save, not
	// through the undo record.
	Settings->OSCPort = 9123;
	Settings->Save();

	const TArray<UE::StandIn::FRecordedTransaction> Transactions = UE::StandIn::TakeTransactions();
	ASSERT_EQ(Transactions.Num(), 1);
	EXPECT_EQ(Transactions[0].Title, TEXT("Set Show Focal Plane"));
	ASSERT_EQ(Transactions[0].ModifiedObjects.Num(), 1);
	EXPECT_EQ(Transactions[0].ModifiedObjects[0], Settings->GetPathName());
	EXPECT_TRUE(Transactions[0].bEnded);
	EXPECT_NE(ReadFile(FPaths::GeneratedConfigDir() + TEXT("LinuxEditor/vCamConfig.ini")).find("OSCPort=9123"), std::string::npos);
	// SetUp doesn't touch this object, so the test restores it by hand; the defaults test expects
	// port 9000.
	Settings->ShowFocalPlane = false;
	Settings->OSCPort = 9000;
}
