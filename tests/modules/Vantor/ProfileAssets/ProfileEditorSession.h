// An editor session that opens camera and lens profiles in their asset editor, edits them in
// its details views and closes it as the user does.
#pragma once

#include "ProfileAssets/ProfileAssetsSession.h"

#include "AssetEditor/SVantorCamera_Lens_AssetPanel.h"
#include "AssetEditor/VantorCamera_Lens_AssetToolkit.h"
#include "IDetailsView.h"
#include "IStructureDetailsView.h"
#include "Misc/MessageDialog.h"
#include "PropertyEditorModule.h"
#include "UserInput.h"
#include "VantorRuntimeDelegates.h"
#include "WidgetQueries.h"
#include "Widgets/Docking/SDockTab.h"

class FProfileEditorSession : public FProfileAssetsSession
{
protected:
	void TearDown() override
	{
		Editor.Reset();
		GEditor->GetEditorSubsystem<UAssetEditorSubsystem>()->CloseAllAssetEditors();
		UE::StandIn::TakeShownDialogs();
		FProfileAssetsSession::TearDown();
	}

	static UVantorLensProfile* MakeLens(const FString& Name, float MinFocalLength = 20.0f)
	{
		FLensProfileSettings Settings;
		Settings.Name = Name;
		Settings.MinFocalLength = MinFocalLength;
		Settings.MaxFocalLength = 100.0f;
		Settings.FocusType = EFocusType::Zoom;
		return FVantorRuntimeDelegates::OnCreateLensProfileAsset.Execute(Settings, Name, Folder);
	}

	void Open(UVantorLensProfile* Lens, UVantorCameraProfile* Camera = nullptr, EToolkitMode::Type Mode = EToolkitMode::Standalone)
	{
		Editor = FVantorCamera_Lens_AssetToolkit::CreateEditor(Mode, nullptr, Lens, Camera);
		// Tall enough that the whole settings column shows without scrolling.
		const TSharedPtr<SDockTab> Tab = Editor->GetTabManager()->FindExistingLiveTab(VantorAssetToolkitUtils::TabId);
		if (Tab && Tab->GetParentWindow()) Tab->GetParentWindow()->Resize(FVector2D(1600.0, 1400.0));
		Frame->Run(0.1f);
	}

	SVantorCamera_Lens_AssetPanel& Panel() const { return *Editor->GetPanel(); }
	UE::StandIn::FDetailRowState LensRow(const FString& Path) const { return UE::StandIn::FindDetailRow(*Panel().GetLensDetailsView()->GetDetailsView(), Path); }
	UE::StandIn::FDetailRowState CameraRow(const FString& Path) const { return UE::StandIn::FindDetailRow(*Panel().GetCameraDetailsView()->GetDetailsView(), Path); }
	bool LensRowShows(const FString& Path) const { return LensRow(Path).bFound && LensRow(Path).Visibility == EVisibility::Visible; }

	void TypeMinFocalLength(const TCHAR* Value)
	{
		const TSharedRef<SWidget> Field = LensRow(TEXT("MinFocalLength")).ValueWidget.ToSharedRef();
		ASSERT_TRUE(SlateTest::Click(Field));
		SlateTest::Type(Value);
		SlateTest::PressKey(EKeys::Enter);
		Frame->Run(0.1f);
	}

	void CloseAsTheUser() { Editor->CloseWindow(EAssetEditorCloseReason::AssetEditorHostClosed); }

	TSharedPtr<FVantorCamera_Lens_AssetToolkit> Editor;
};
