// The setup window's "OSC" and "Configuration" sections.
#include "Windows/SetupWindow.h"

#include "Behaviour/VirtualCameraBehaviour.h"
#include "Core/CoreRefusals.h"
#include "DesktopPlatformModule.h"
#include "Framework/Application/SlateApplication.h"
#include "Misc/Paths.h"
#include "VantorBlueprintFunctionLibrary.h"
#include "VantorEditorLog.h"
#include "VantorFunctions.h"
#include "VirtualCameraPluginSettings.h"
#include "Widgets/SQuillButton.h"
#include "Widgets/SQuillConfirmPopup.h"
#include "Widgets/SQuillNumericField.h"
#include "Widgets/SQuillSection.h"
#include "Widgets/SWindow.h"

namespace
{
	// Builds the OSC server rows and the configuration buttons, and carries out saving, loading
	// and resetting. Saving and loading take the same path: a file dialog, then the chosen file
	// handed to the core through CallShowingRefusal with a message for failure; a cancelled dialog
	// changes nothing. A reset goes from the click handler to a popup placed at the stored button,
	// and the popup's confirmation runs ResetAllSettings. That method ends recording and tracking
	// before it restores the defaults, because neither should run on while its settings are
	// replaced.
	const TCHAR* const ConfigFileTypes = TEXT("Config|*.cfg");

	// Runs a file dialog that starts in the project's Config folder and hands its first file to
	// Use; the window that was active comes to the front again either way.
	template <typename DialogType, typename UseType>
	void WithChosenConfigFile(DialogType Dialog, UseType Use)
	{
		// Taken before the dialog opens, since the dialog becomes the active window. It is null
		// when no Slate window was active, hence the test before it is used again.
		const TSharedPtr<SWindow> ActiveWindow = FSlateApplication::Get().GetActiveTopLevelWindow();
		TArray<FString> Files;
		// The dialog returns false when cancelled, and the empty test guards Files[0], so Use runs
		// only with a real path.
		if (Dialog(FDesktopPlatformModule::Get(), FPaths::ProjectConfigDir(), Files) && !Files.IsEmpty()) Use(Files[0]);
		// Comes after Use, so the window returns to the front once saving or loading is over, and
		// after a cancel too.
		if (ActiveWindow) ActiveWindow->BringToFront(false);
	}
}

// The two buttons are enabled in opposite states, so just one can be clicked at a time. The port
// shown is read from the plugin settings' default object and can be edited only while the server
// is down.
TSharedRef<SWidget> FSetupWindow::MakeOSCSection()
{
	return SNew(Quill::Section).Title(TEXT("OSC"))
		+ Quill::Section::Slot()[SNew(Quill::Button)
			.Text(TEXT("Start OSC Server"))
			.ToolTip(TEXT("Starts a OSC Server that can receieve OSC messages to control Vantor."))
			.IsEnabled_Lambda([]() { return !UVCamFunctions::IsOSCServerRunning(); })
			.OnClicked_Lambda([]() { UVCamFunctions::StartOSCServer(); })]
		+ Quill::Section::Slot()[SNew(Quill::Button)
			.Text(TEXT("Stop OSC Server"))
			.ToolTip(TEXT("Stop the OSC Server."))
			.IsEnabled_Lambda([]() { return UVCamFunctions::IsOSCServerRunning(); })
			.OnClicked_Lambda([]() { UVCamFunctions::StopOSCServer(); })]
		+ Quill::Section::Slot()[SNew(Quill::NumericField<int32>)
			.Label(TEXT("Port"))
			.ToolTip(TEXT("Specify a port for the OSC server"))
			.MinValue(1)
			.MaxValue(65535)
			.Value_Lambda([]() { return GetDefault<UVirtualCameraPluginSettings>()->OSCPort; })
			.IsEnabled_Lambda([]() { return !UVCamFunctions::IsOSCServerRunning(); })
			.OnValueChanged_Lambda([](int32 Port) { UVCamFunctions::SetOSCServerPort(Port); })];
}

// The reset button is kept in a member because its confirmation popup is placed against it later;
// the other two need no such handle.
TSharedRef<SWidget> FSetupWindow::MakeConfigurationSection()
{
	return SNew(Quill::Section).Title(TEXT("Configuration"))
		+ Quill::Section::Slot()[SNew(Quill::Button)
			.Text(TEXT("Save Config"))
			.ToolTip(TEXT("Saves settings to a configuration file"))
			.OnClicked_Raw(this, &FSetupWindow::SaveConfigToFile)]
		+ Quill::Section::Slot()[SNew(Quill::Button)
			.Text(TEXT("Load Config"))
			.ToolTip(TEXT("Loads configurations from a previously saved session"))
			.OnClicked_Raw(this, &FSetupWindow::LoadConfigFromFile)]
		+ Quill::Section::Slot()[SAssignNew(ResetConfigButton, Quill::Button)
			.Text(TEXT("Reset Config"))
			.ToolTip(TEXT("Resets settings to the default values"))
			.OnClicked_Raw(this, &FSetupWindow::OnResetConfigClicked)];
}

// The first lambda only asks for a path and the second does the work. Choosing Stage.cfg passes
// that file's path to SaveGlobalConfigTo and names it in the failure message.
void FSetupWindow::SaveConfigToFile()
{
	WithChosenConfigFile(
		[](IDesktopPlatform* Platform, const FString& Folder, TArray<FString>& Files)
		{
			return Platform->SaveFileDialog(nullptr, TEXT("Config File to Save"), Folder, TEXT(""), ConfigFileTypes, EFileDialogFlags::None, Files);
		},
		[](const FString& File) {
			// File is captured by reference, so the call has to run before this lambda returns and
			// must not be put off.
			CallShowingRefusal([&File] { return UVantorFunctions::SaveGlobalConfigTo(File); }, FString::Printf(TEXT("Could not save the configuration to [%s]!"), *File));
		});
}

void FSetupWindow::LoadConfigFromFile()
{
	WithChosenConfigFile(
		[](IDesktopPlatform* Platform, const FString& Folder, TArray<FString>& Files)
		{
			// Without the Multiple flag the dialog lets the user choose one file, which is why
			// taking the first entry is enough.
			return Platform->OpenFileDialog(nullptr, TEXT("Config File to Load"), Folder, TEXT(""), ConfigFileTypes, EFileDialogFlags::None, Files);
		},
		[](const FString& File) {
			CallShowingRefusal([&File] { return UVantorFunctions::LoadGlobalConfigFrom(File); }, FString::Printf(TEXT("Could not load a configuration from [%s]!"), *File));
		});
}

void FSetupWindow::OnResetConfigClicked()
{
	// The member is empty until MakeConfigurationSection has run, and ToSharedRef asserts on an
	// empty pointer.
	if (!ResetConfigButton)
	{
		UE_LOG(VantorLog, Warning, TEXT("Slate config reset button not correctly initialized!?"));
		return;
	}
	ConfirmResetAllSettings(ResetConfigButton.ToSharedRef());
}

// The anchor is a parameter, so the question can be shown beside any widget. Answering No leaves
// the settings untouched. The popup holds this window by raw pointer, so the window must still
// exist when Yes is clicked.
void FSetupWindow::ConfirmResetAllSettings(const TSharedRef<SWidget>& Anchor)
{
	const TSharedRef<Quill::ConfirmPopup> Popup = SNew(Quill::ConfirmPopup)
		.Message(TEXT("Do you really want to reset all Vantor Plugin settings?"))
		.ConfirmText(TEXT("Yes"))
		.CancelText(TEXT("No"))
		.OnConfirm_Raw(this, &FSetupWindow::ResetAllSettings);
	Popup->Show(Anchor);
}

void FSetupWindow::ResetAllSettings()
{
	UVantorFunctions::StopRecording(false);
	// Following Take Recorder, the stop above is only handed over; the reset must not run under
	// a take the core still records.
	if (UVantorFunctions::IsRecording()) UVantorFunctions::StopRecording(true);
	// The connection is closed before the defaults are stored, so it does not run on settings that
	// change beneath it.
	UVantorFunctions::ShutdownTracking();
	UVantorFunctions::ResetAllSettingsToDefault();
	FVirtualCameraBehaviour* Behaviour = FVirtualCameraBehaviour::GetInstance();
	// Done after the reset, so no selection made among the earlier bindings is carried over.
	Behaviour->BindingsWindow.ClearSelection();
	// Goes through the behaviour, as the Camera Mode row does, and not straight to the stored
	// mode.
	Behaviour->SetApplicationMode(EUApplicationMode::VirtualCamera);
}
