// The actions menu of a snapshot row, at the cursor, and saving a snapshot's thumbnail.
#include "Windows/SnapshotGUI.h"

#include "Core/CoreRefusals.h"
#include "DesktopPlatformModule.h"
#include "Framework/Application/SlateApplication.h"
#include "Framework/MultiBox/MultiBoxBuilder.h"
#include "HAL/FileManager.h"
#include "IDesktopPlatform.h"
#include "Misc/MessageDialog.h"
#include "Misc/Paths.h"
#include "Styling/AppStyle.h"
#include "VantorFunctions.h"
#include "Widgets/SQuillListView.h"

#define LOCTEXT_NAMESPACE "SnapshotGUI"

void FSnapshotGUI::MakeActionsMenu(int32 Index)
{
	const FVantorIdentifier Id = UVantorFunctions::GetSnapshotIDFromIndex(Index);
	FSnapshotData Data;
	if (!UVantorFunctions::GetSnapshotData(Id, Data) || !SnapshotListView) return;

	FMenuBuilder MenuBuilder(true, nullptr, nullptr, false, &FAppStyle::Get(), true);
	MenuBuilder.BeginSection(TEXT("SnapshotActions"), LOCTEXT("SnapshotActionsSectionHeader", "Snapshot Actions"));
	MenuBuilder.AddMenuEntry(LOCTEXT("SaveImage", "Save Image"), LOCTEXT("SaveImage_ToolTip", "Save the snapshot preview image"), FSlateIcon(),
		FUIAction(FExecuteAction::CreateLambda([this, Id]() { ExportThumbnail(Id); })));
	MenuBuilder.AddMenuEntry(LOCTEXT("Update", "Update"), LOCTEXT("Update_ToolTip", "Update the snapshot settings and transform from the Vantor camera"),
		FSlateIcon(), FUIAction(FExecuteAction::CreateLambda([this, Id]() {
			UVantorFunctions::UpdateSnapshot(Id);
			RebuildSnapshotList();
		})));
	MenuBuilder.AddMenuEntry(LOCTEXT("Delete", "Delete"), LOCTEXT("Delete_ToolTip", "Delete the snapshot"), FSlateIcon(),
		FUIAction(FExecuteAction::CreateLambda([this, Id]() {
			UVantorFunctions::DeleteSnapshot(Id);
			RebuildSnapshotList();
		})));
	MenuBuilder.EndSection();
	MenuBuilder.BeginSection(TEXT("CameraActions"), LOCTEXT("VCamActionsSectionHeader", "Vantor Camera Actions"));
	MenuBuilder.AddMenuEntry(LOCTEXT("GoTo", "Go To"), LOCTEXT("GoTo_ToolTip", "Move the Vantor camera to the snapshot transform"), FSlateIcon(),
		FUIAction(FExecuteAction::CreateLambda([Id]() { UVantorFunctions::GotoSnapshot(Id); })));
	MenuBuilder.AddMenuEntry(LOCTEXT("Restore", "Restore"), LOCTEXT("Restore_ToolTip", "Restore the snapshot settings to the virtual camera"), FSlateIcon(),
		FUIAction(FExecuteAction::CreateLambda([Id]() { UVantorFunctions::RestoreSnapshot(Id); })));
	MenuBuilder.EndSection();

	FSlateApplication& Application = FSlateApplication::Get();
	Application.PushMenu(SnapshotListView.ToSharedRef(), FWidgetPath(), MenuBuilder.MakeWidget(), Application.GetCursorPos(),
		FPopupTransitionEffect(FPopupTransitionEffect::ContextMenu), true);
}

void FSnapshotGUI::ExportThumbnail(FVantorIdentifier SnapshotId)
{
	// The folder is made whether or not the user goes on to save there.
	const FString Folder = FPaths::Combine(FPaths::ScreenShotDir(), TEXT("VantorSnapshots"));
	IFileManager::Get().MakeDirectory(*Folder, true);
	IDesktopPlatform* DesktopPlatform = FDesktopPlatformModule::Get();
	if (!DesktopPlatform) return;
	TArray<FString> Files;
	const bool bChosen = DesktopPlatform->SaveFileDialog(FSlateApplication::Get().FindBestParentWindowHandleForDialogs(nullptr), TEXT("Select a directory"),
		Folder, FString::Printf(TEXT("%u_Snapshot"), SnapshotId.Identifier), TEXT("JPEG|*.jpg;*.jpeg;*.jpe;*.jfif|PNG|*.png|BMP|*.bmp"),
		EFileDialogFlags::None, Files);
	if (!bChosen || Files.IsEmpty()) return;
	const FString File = FPaths::ConvertRelativePathToFull(Files[0]);
	CallShowingRefusal([&SnapshotId, &File] { return UVantorFunctions::ExportSnapshotThumbnail(SnapshotId, File); },
		FString::Printf(TEXT("Could not save the snapshot image to [%s]!"), *File));
}

#undef LOCTEXT_NAMESPACE
