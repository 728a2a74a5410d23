// The camera and lens profile editor: opened beside the plug-in viewport, the profile edited in
// its details views with Basic and Advanced pages, reset to its saved state, saved into its
// package and the core, and closed with the equipped profiles back on the camera actor.
#include "ProfileAssets/ProfileEditorSession.h"

#include "AssetEditor/SVantorCamera_Lens_AssetPanel.h"
#include "AssetEditor/VantorCamera_Lens_AssetToolkit.h"
#include "Camera/VantorVirtualCameraActor.h"
#include "EnginePrinters.h"
#include "IDetailsView.h"
#include "IStructureDetailsView.h"
#include "Misc/MessageDialog.h"
#include "Framework/Application/SlateApplication.h"
#include "HAL/PlatformFileManager.h"
#include "ObjectTools.h"
#include "PropertyEditorModule.h"
#include "SResetToDefaultMenu.h"
#include "UnwritableFile.h"
#include "UserInput.h"
#include "VantorFunctions.h"
#include "VantorRuntimeDelegates.h"
#include "WidgetQueries.h"
#include "Widgets/Docking/SDockTab.h"
#include "Widgets/Input/SSpinBox.h"

#include "TestFiles/ReadWhole.h"


namespace
{
	class FProfileEditor : public FProfileEditorSession
	{
	protected:
		// The lens section's menu, or the camera section's.
		TSharedRef<SWidget> ResetMenu(bool bLens) const
		{
			const TArray<TSharedRef<SWidget>> Menus = SlateTest::FindWidgetsOfType(Editor->GetPanel().ToSharedRef(), TEXT("SResetToDefaultMenu"));
			check(Menus.Num() == 2);
			return Menus[bLens ? 0 : 1];
		}
		TSharedRef<SWidget> LensResetMenu() const { return ResetMenu(true); }

		static float CoreMinFocalLength(const FString& Name)
		{
			Tessaly::LensProfile Lens;
			EXPECT_TRUE(Tessaly::API::PKG_GetLensProfile(CoreId(Name), &Lens));
			return Lens.MinFocalLength;
		}

		// A lens is edited in its minimum focal length, a camera in its manufacturer.
		static UObject* MakeProfile(bool bLens, const FString& Name)
		{
			if (bLens) return MakeLens(Name);
			return FVantorRuntimeDelegates::OnCreateCameraProfileAsset.Execute(FCameraProfileSettings(), true, Name, Folder);
		}

		void OpenProfile(UObject* Asset)
		{
			if (UVantorLensProfile* Lens = Cast<UVantorLensProfile>(Asset)) Open(Lens);
			else Open(nullptr, CastChecked<UVantorCameraProfile>(Asset));
		}

		UE::StandIn::FDetailRowState EditedRow(bool bLens) const { return bLens ? LensRow(TEXT("MinFocalLength")) : CameraRow(TEXT("Manufacturer")); }
		static FString EditedValue(bool bLens) { return bLens ? TEXT("35.0") : TEXT("Glassworks"); }

		void TypeEdit(bool bLens)
		{
			ASSERT_TRUE(SlateTest::Click(EditedRow(bLens).ValueWidget.ToSharedRef()));
			SlateTest::Type(bLens ? TEXT("35") : *EditedValue(bLens));
			SlateTest::PressKey(EKeys::Enter);
			Frame->Run(0.1f);
			ASSERT_EQ(EditedRow(bLens).Value, EditedValue(bLens));
		}

		static FString CoreValue(bool bLens, const FString& Name)
		{
			if (bLens) return FString::Printf(TEXT("%.1f"), CoreMinFocalLength(Name));
			Tessaly::CameraProfile Camera;
			EXPECT_TRUE(Tessaly::API::PKG_GetCameraProfile(CoreId(Name), &Camera));
			return CoreStringToFString(Camera.Manufacturer);
		}

		// The value the asset's file holds, read after the test folder's objects left memory.
		static FString ReloadedValue(bool bLens, const FString& Name)
		{
			ForgetLoadedAssets();
			const FString Path = PackageOf(Name) + TEXT(".") + Name;
			if (bLens)
			{
				const UVantorLensProfile* Lens = LoadObject<UVantorLensProfile>(nullptr, *Path);
				return Lens ? FString::Printf(TEXT("%.1f"), Lens->LensProfile.MinFocalLength) : FString();
			}
			const UVantorCameraProfile* Camera = LoadObject<UVantorCameraProfile>(nullptr, *Path);
			return Camera ? Camera->CameraProfile.Manufacturer : FString();
		}

		static FString FileOf(const UObject& Asset)
		{
			return FPackageName::LongPackageNameToFilename(Asset.GetOutermost()->GetName(), FPackageName::GetAssetPackageExtension());
		}
	};
}

TEST_F(FProfileEditor, ALensOpensBesideOneViewportEditableWithTheEquippedCameraReadOnly)
{
	UVantorLensProfile* First = MakeLens(TEXT("FirstLens"));
	UVantorLensProfile* Second = MakeLens(TEXT("SecondLens"));
	FVantorRuntimeBehaviour* Runtime = FVantorRuntimeBehaviour::GetInstance();
	ASSERT_TRUE(Runtime->GetActiveVantorViewports().IsEmpty());

	Open(First);
	const int32 Viewports = Runtime->GetActiveVantorViewports().Num();
	EXPECT_GT(Viewports, 0);
	const TSharedPtr<SDockTab> Tab = Editor->GetTabManager()->FindExistingLiveTab(VantorAssetToolkitUtils::TabId);
	ASSERT_TRUE(Tab);
	EXPECT_EQ(Tab->GetTabLabel().ToString(), TEXT("Camera_Lens Asset Editor"));
	EXPECT_EQ(Editor->GetTabManager()->FindTabSpawnerEntry(VantorAssetToolkitUtils::TabId)->GetDisplayName().ToString(), TEXT("Camera_Lens Asset Viewport"));
	EXPECT_EQ(Editor->GetWorkspaceMenuCategory()->GetDisplayName().ToString(), TEXT("Vantor Camera_Lens Asset Panel"));
	EXPECT_TRUE(Panel().GetLensDetailsView()->GetDetailsView()->IsPropertyEditingEnabled());
	EXPECT_FALSE(Panel().GetCameraDetailsView()->GetDetailsView()->IsPropertyEditingEnabled());
	EXPECT_EQ(LensRow(TEXT("Name")).Value, TEXT("FirstLens"));
	EXPECT_EQ(CameraRow(TEXT("Name")).Value, UVantorFunctions::GetCamera(UVantorFunctions::GetEquippedCamera()).Name);
	EXPECT_TRUE(SlateTest::FindWidgetShowingText(TEXT("Save Lens Profile")));
	EXPECT_FALSE(SlateTest::FindWidgetShowingText(TEXT("Save Camera Profile")));

	const TSharedPtr<FVantorCamera_Lens_AssetToolkit> FirstEditor = Editor;
	Open(Second);
	EXPECT_EQ(Runtime->GetActiveVantorViewports().Num(), Viewports);
	FirstEditor->CloseWindow(EAssetEditorCloseReason::CloseAllEditorsForAsset);
	CloseAsTheUser();

	UVantorCameraProfile* Camera = FVantorRuntimeDelegates::OnCreateCameraProfileAsset.Execute(FCameraProfileSettings(), true, TEXT("EditedCamera"), Folder);
	ASSERT_TRUE(Camera);
	Open(nullptr, Camera, EToolkitMode::WorldCentric);
	EXPECT_TRUE(Editor->IsWorldCentricAssetEditor());
	EXPECT_EQ(Editor->GetWorldCentricTabPrefix(), TEXT("VantorCamera_Lens_AssetTools"));
	EXPECT_EQ(Editor->GetWorldCentricTabColorScale(), FLinearColor(1, 0, 0, 1));
	EXPECT_EQ(Editor->GetToolkitFName(), FName(TEXT("VantorCamera_Lens_AssetTools")));
	EXPECT_FALSE(Panel().GetLensDetailsView()->GetDetailsView()->IsPropertyEditingEnabled());
	EXPECT_TRUE(Panel().GetCameraDetailsView()->GetDetailsView()->IsPropertyEditingEnabled());
	EXPECT_EQ(LensRow(TEXT("Name")).Value, UVantorFunctions::GetLens(UVantorFunctions::GetEquippedLens()).Name);
	EXPECT_TRUE(SlateTest::FindWidgetShowingText(TEXT("Save Camera Profile")));
}

TEST_F(FProfileEditor, AdvancedSwitchesBothFlagsAndTheRowsWhileHiddenValuesStay)
{
	FLensProfileSettings Settings;
	Settings.Name = TEXT("STMapLens");
	Settings.FocusType = EFocusType::Zoom;
	Settings.MaxFocalLength = 50.0f;
	Settings.DistortionMode = EDistortionMode::STMap;
	Settings.CxCy.DefaultValue = FVector2D(0.25, 0.75);
	UVantorLensProfile* Lens = FVantorRuntimeDelegates::OnCreateLensProfileAsset.Execute(Settings, TEXT("STMapLens"), Folder);
	ASSERT_TRUE(Lens);
	Open(Lens);
	// The record's own edit conditions pick the rows: its ST-map table needs the advanced mode.
	EXPECT_TRUE(LensRowShows(TEXT("STMap")));
	EXPECT_FALSE(LensRowShows(TEXT("STMaps")));
	EXPECT_FALSE(LensRowShows(TEXT("CxCy")));

	ASSERT_TRUE(SlateTest::Click(SlateTest::FindWidgetShowingText(TEXT("Advanced")).ToSharedRef()));
	Frame->Run(0.1f);
	EXPECT_TRUE(Panel().GetLensWorkingCopy().bUseAdvanced);
	EXPECT_TRUE(Panel().GetLensWorkingCopy().DistortionModel.bUseAdvanced);
	EXPECT_FALSE(LensRowShows(TEXT("STMap")));
	EXPECT_TRUE(LensRowShows(TEXT("STMaps")));
	EXPECT_TRUE(LensRowShows(TEXT("CxCy")));

	ASSERT_TRUE(SlateTest::Click(SlateTest::FindWidgetShowingText(TEXT("Basic")).ToSharedRef()));
	Frame->Run(0.1f);
	EXPECT_FALSE(Panel().GetLensWorkingCopy().bUseAdvanced);
	EXPECT_FALSE(Panel().GetLensWorkingCopy().DistortionModel.bUseAdvanced);
	EXPECT_TRUE(LensRowShows(TEXT("STMap")));
	EXPECT_EQ(Panel().GetLensWorkingCopy().CxCy.DefaultValue, FVector2D(0.25, 0.75));
}

TEST_F(FProfileEditor, AnEditShowsTheResetToTheSavedValuesAndSavingCommitsItToThePackageAndTheCore)
{
	UVantorLensProfile* Lens = MakeLens(TEXT("EditedLens"));
	WatchLensDropdown();
	Open(Lens);
	EXPECT_EQ(LensResetMenu()->GetVisibility(), EVisibility::Hidden);
	EXPECT_FALSE(Lens->GetOutermost()->IsDirty());

	TypeMinFocalLength(TEXT("35"));
	EXPECT_EQ(Panel().GetLensWorkingCopy().MinFocalLength, 35.0f);
	EXPECT_EQ(Lens->LensProfile.MinFocalLength, 20.0f) << "the asset changes only on a save";
	EXPECT_EQ(LensResetMenu()->GetVisibility(), EVisibility::Visible);
	EXPECT_TRUE(Lens->GetOutermost()->IsDirty());

	// Back to the last saved 20, not to the type's default of 12.
	ASSERT_TRUE(SlateTest::Click(SlateTest::FindWidgetsOfType(LensResetMenu(), TEXT("SComboButton"))[0]));
	Frame->Run(0.1f);
	const TSharedPtr<SWidget> Reset = SlateTest::FindWidgetShowingText(TEXT("Reset to Default"));
	ASSERT_TRUE(Reset);
	ASSERT_TRUE(SlateTest::Click(Reset.ToSharedRef()));
	Frame->Run(0.1f);
	EXPECT_EQ(Panel().GetLensWorkingCopy().MinFocalLength, 20.0f);
	EXPECT_EQ(LensRow(TEXT("MinFocalLength")).Value, TEXT("20.0"));
	EXPECT_EQ(LensResetMenu()->GetVisibility(), EVisibility::Hidden);

	TypeMinFocalLength(TEXT("35"));
	EXPECT_EQ(Panel().GetLensWorkingCopy().MinFocalLength, 35.0f);
	const TSharedPtr<SWidget> SaveText = SlateTest::FindWidgetShowingText(TEXT("Save Lens Profile"));
	ASSERT_TRUE(SaveText);
	ASSERT_TRUE(SlateTest::Click(SaveText.ToSharedRef()));
	Frame->Run(0.1f);
	EXPECT_EQ(Panel().GetLensWorkingCopy().MinFocalLength, 35.0f);
	EXPECT_EQ(LensResetMenu()->GetVisibility(), EVisibility::Hidden);
	EXPECT_FALSE(Lens->GetOutermost()->IsDirty());
	EXPECT_EQ(Lens->LensProfile.MinFocalLength, 35.0f);
	EXPECT_EQ(CoreMinFocalLength(TEXT("EditedLens")), 35.0f);
	EXPECT_GT(OptionReads, 0);

	CloseAsTheUser();
	Editor.Reset();
	ForgetLoadedAssets();
	const UVantorLensProfile* Reloaded = LoadObject<UVantorLensProfile>(nullptr, *(PackageOf(TEXT("EditedLens")) + TEXT(".EditedLens")));
	ASSERT_TRUE(Reloaded);
	EXPECT_EQ(Reloaded->LensProfile.MinFocalLength, 35.0f);
}

TEST_F(FProfileEditor, APackageSaveCommitsTheEditsOnlyOfItsOwnProfileAndOnlyWhenTheUserSaves)
{
	UVantorLensProfile* Edited = MakeLens(TEXT("OpenLens"));
	UVantorLensProfile* Other = MakeLens(TEXT("OtherLens"));
	Open(Edited);
	TypeMinFocalLength(TEXT("35"));

	ASSERT_TRUE(UEditorLoadingAndSavingUtils::SavePackages({Other->GetOutermost()}, false));
	EXPECT_EQ(CoreMinFocalLength(TEXT("OpenLens")), 20.0f) << "another profile's save keeps this one's edits unsaved";
	EXPECT_EQ(Edited->LensProfile.MinFocalLength, 20.0f);

	{
		UE::StandIn::FScopedProceduralSaves Procedural;
		ASSERT_TRUE(UEditorLoadingAndSavingUtils::SavePackages({Edited->GetOutermost()}, false));
	}
	EXPECT_EQ(CoreMinFocalLength(TEXT("OpenLens")), 20.0f) << "a procedural save commits nothing";

	int32 Saves = 0;
	const FDelegateHandle Counting = UPackage::PreSavePackageWithContextEvent.AddLambda([&Saves, Edited](UPackage* Package, FObjectPreSaveContext) {
		if (Package == Edited->GetOutermost()) ++Saves;
	});
	Edited->GetOutermost()->SetDirtyFlag(true);
	ASSERT_TRUE(UEditorLoadingAndSavingUtils::SavePackages({Edited->GetOutermost()}, false));
	UPackage::PreSavePackageWithContextEvent.Remove(Counting);
	EXPECT_EQ(Saves, 1) << "the commit does not save the package a second time";
	EXPECT_EQ(CoreMinFocalLength(TEXT("OpenLens")), 35.0f);
	EXPECT_EQ(Edited->LensProfile.MinFocalLength, 35.0f);
	EXPECT_FALSE(Edited->GetOutermost()->IsDirty());
}

TEST_F(FProfileEditor, ClosingPutsTheEquippedLensAndCameraBackOnTheCameraActor)
{
	UVantorLensProfile* Lens = MakeLens(TEXT("PreviewedLens"));
	Open(Lens);
	TypeMinFocalLength(TEXT("35"));
	AVantorVirtualCameraActor* Actor = FVantorRuntimeBehaviour::GetInstance()->GetVantorCameraActorReference().Get();
	ASSERT_TRUE(Actor);
	ASSERT_TRUE(Actor->GetPreviewLensProfile());
	EXPECT_EQ(Actor->GetPreviewLensProfile()->Name, TEXT("PreviewedLens"));

	UE::StandIn::ScriptDialogAnswer(EAppReturnType::No);
	CloseAsTheUser();
	EXPECT_EQ(Actor->GetPreviewLensProfile(), nullptr);
	EXPECT_EQ(Actor->GetPreviewOutputFormat(), nullptr);
}

TEST_F(FProfileEditor, TheUsersCloseAsksToSaveUnsavedEditsWhileDeletingTheAssetClosesWithoutAsking)
{
	const FString Question = TEXT("This profile has unsaved changes. Would you like to save them?");
	for (const EAppReturnType::Type Answer : {EAppReturnType::Yes, EAppReturnType::No})
	{
		const bool bYes = Answer == EAppReturnType::Yes;
		const FString Name = bYes ? TEXT("KeptLens") : TEXT("DroppedLens");
		SCOPED_TRACE(TCHAR_TO_UTF8(*Name));
		UVantorLensProfile* Lens = MakeLens(Name);
		Open(Lens);
		TypeMinFocalLength(TEXT("35"));
		UE::StandIn::TakeShownDialogs();
		UE::StandIn::ScriptDialogAnswer(Answer);
		CloseAsTheUser();
		const TArray<UE::StandIn::FShownDialog> Shown = UE::StandIn::TakeShownDialogs();
		ASSERT_EQ(Shown.Num(), 1);
		EXPECT_EQ(Shown[0].Type, EAppMsgType::YesNo);
		EXPECT_EQ(Shown[0].Message, Question);
		EXPECT_EQ(Lens->LensProfile.MinFocalLength, bYes ? 35.0f : 20.0f);
		EXPECT_EQ(CoreMinFocalLength(Name), bYes ? 35.0f : 20.0f);
		EXPECT_FALSE(Lens->GetOutermost()->IsDirty());
		Editor.Reset();
		ForgetLoadedAssets();
		const UVantorLensProfile* Reloaded = LoadObject<UVantorLensProfile>(nullptr, *(PackageOf(Name) + TEXT(".") + Name));
		ASSERT_TRUE(Reloaded);
		EXPECT_EQ(Reloaded->LensProfile.MinFocalLength, bYes ? 35.0f : 20.0f);
	}

	UVantorLensProfile* Deleted = MakeLens(TEXT("DeletedLens"));
	Open(Deleted);
	TypeMinFocalLength(TEXT("35"));
	UE::StandIn::TakeShownDialogs();
	const TWeakPtr<FVantorCamera_Lens_AssetToolkit> Weak = Editor;
	Editor.Reset();
	EXPECT_EQ(ObjectTools::ForceDeleteObjects({Deleted}, false), 1);
	EXPECT_TRUE(UE::StandIn::TakeShownDialogs().IsEmpty());
	EXPECT_FALSE(Weak.IsValid());
}

TEST_F(FProfileEditor, SavingALensATakeUsesAsksFirstAndNoRestoresTheSavedValues)
{
	UVantorLensProfile* Lens = MakeLens(TEXT("TakeLens"));
	const FVantorAssetIdentifier BuiltIn = UVantorFunctions::GetEquippedLens();
	ASSERT_TRUE(UVantorFunctions::SetEquippedLens(Lens->ID));
	ASSERT_TRUE(Tessaly::API::REC_StartRecording());
	Tessaly::API::REC_StopRecording();
	ASSERT_TRUE(UVantorFunctions::SetEquippedLens(BuiltIn));
	Open(Lens);
	TypeMinFocalLength(TEXT("35"));
	UE::StandIn::TakeShownDialogs();

	UE::StandIn::ScriptDialogAnswer(EAppReturnType::No);
	ASSERT_TRUE(SlateTest::Click(SlateTest::FindWidgetShowingText(TEXT("Save Lens Profile")).ToSharedRef()));
	Frame->Run(0.1f);
	const TArray<UE::StandIn::FShownDialog> Shown = UE::StandIn::TakeShownDialogs();
	ASSERT_EQ(Shown.Num(), 1);
	EXPECT_EQ(Shown[0].Type, EAppMsgType::YesNo);
	EXPECT_EQ(Shown[0].Message, TEXT("This Lens Profile is currently used within a recording. Would you like to continue with these changes?"));
	EXPECT_EQ(Panel().GetLensWorkingCopy().MinFocalLength, 20.0f);
	EXPECT_EQ(LensRow(TEXT("MinFocalLength")).Value, TEXT("20.0"));
	EXPECT_EQ(Lens->LensProfile.MinFocalLength, 20.0f);
	EXPECT_EQ(CoreMinFocalLength(TEXT("TakeLens")), 20.0f);
	EXPECT_EQ(LensResetMenu()->GetVisibility(), EVisibility::Hidden);
}

TEST_F(FProfileEditor, SavingIntoAReadOnlyPackageKeepsTheEditsUnsavedAndTheCoreAsItWas)
{
	IPlatformFile& Platform = FPlatformFileManager::Get().GetPlatformFile();
	for (const bool bLens : {true, false})
	{
		const FString Name = bLens ? TEXT("ReadOnlyLens") : TEXT("ReadOnlyCamera");
		SCOPED_TRACE(TCHAR_TO_UTF8(*Name));
		UObject* Asset = MakeProfile(bLens, Name);
		ASSERT_TRUE(Asset);
		OpenProfile(Asset);
		const TSharedRef<SWidget> SaveButton = SlateTest::FindWidgetShowingText(bLens ? TEXT("Save Lens Profile") : TEXT("Save Camera Profile")).ToSharedRef();
		const FString Saved = CoreValue(bLens, Name);
		TypeEdit(bLens);
		const FString File = FileOf(*Asset);
		ASSERT_TRUE(Platform.SetReadOnly(*File, true));

		ASSERT_TRUE(SlateTest::Click(SaveButton));
		Frame->Run(0.1f);

		EXPECT_TRUE(Asset->GetOutermost()->IsDirty());
		EXPECT_EQ(EditedRow(bLens).Value, EditedValue(bLens)) << "the working copy keeps the edit";
		EXPECT_EQ(ResetMenu(bLens)->GetVisibility(), EVisibility::Visible);
		EXPECT_EQ(CoreValue(bLens, Name), Saved);
		EXPECT_TRUE(Log.Contains(TEXT("VantorLog"), ELogVerbosity::Error, FString::Printf(TEXT("Could not save %s: %s cannot be written."), *Name, *File)));
		EXPECT_TRUE(UE::StandIn::TakeShownDialogs().IsEmpty());

		// Writable again, the kept edit saves.
		ASSERT_TRUE(Platform.SetReadOnly(*File, false));
		ASSERT_TRUE(SlateTest::Click(SaveButton));
		Frame->Run(0.1f);
		EXPECT_FALSE(Asset->GetOutermost()->IsDirty());
		EXPECT_EQ(CoreValue(bLens, Name), EditedValue(bLens));
		EXPECT_EQ(ResetMenu(bLens)->GetVisibility(), EVisibility::Hidden);
		CloseAsTheUser();
		Editor.Reset();
	}
}

TEST_F(FProfileEditor, TheEditorsSaveCommitsAnEditOnlyOnceThePackageFileHoldsIt)
{
	// As the editor's File > Save, Save All and the exit prompt's Save save the dirty package.
	for (const bool bImmutable : {false, true})
	{
		for (const bool bLens : {true, false})
		{
			const FString Name = FString::Printf(TEXT("EditorSaved%s%s"), bLens ? TEXT("Lens") : TEXT("Camera"), bImmutable ? TEXT("Immutable") : TEXT("ReadOnly"));
			SCOPED_TRACE(TCHAR_TO_UTF8(*Name));
			UObject* Asset = MakeProfile(bLens, Name);
			ASSERT_TRUE(Asset);
			UPackage* Package = Asset->GetOutermost();
			const FString File = FileOf(*Asset);
			const std::string Written = TestFiles::ReadWhole(TCHAR_TO_UTF8(*File));
			FUnwritableFile Unwritable(File, bImmutable);
			if (bImmutable && !Unwritable.Made()) GTEST_SKIP() << "this file system or user cannot make a file immutable";
			ASSERT_TRUE(Unwritable.Made());
			const FString Saved = CoreValue(bLens, Name);
			OpenProfile(Asset);
			TypeEdit(bLens);
			ASSERT_TRUE(Package->IsDirty());

			EXPECT_FALSE(UEditorLoadingAndSavingUtils::SavePackages({Package}, true));
			Frame->Run(0.1f);

			EXPECT_EQ(CoreValue(bLens, Name), Saved) << "the core keeps what the file holds";
			EXPECT_EQ(TestFiles::ReadWhole(TCHAR_TO_UTF8(*File)), Written);
			EXPECT_TRUE(Package->IsDirty());
			EXPECT_EQ(EditedRow(bLens).Value, EditedValue(bLens)) << "the working copy keeps the edit";
			EXPECT_EQ(ResetMenu(bLens)->GetVisibility(), EVisibility::Visible);
			EXPECT_TRUE(Panel().HasUnsavedChanges()) << "closing asks to save it";

			Unwritable.Release();
			EXPECT_TRUE(UEditorLoadingAndSavingUtils::SavePackages({Package}, true));
			Frame->Run(0.1f);

			EXPECT_EQ(CoreValue(bLens, Name), EditedValue(bLens));
			EXPECT_FALSE(Package->IsDirty());
			EXPECT_EQ(EditedRow(bLens).Value, EditedValue(bLens));
			EXPECT_EQ(ResetMenu(bLens)->GetVisibility(), EVisibility::Hidden);
			UE::StandIn::TakeShownDialogs();
			CloseAsTheUser();
			EXPECT_TRUE(UE::StandIn::TakeShownDialogs().IsEmpty()) << "nothing is left unsaved to ask about";
			Editor.Reset();
			EXPECT_EQ(ReloadedValue(bLens, Name), EditedValue(bLens));
		}
	}
}

TEST_F(FProfileEditor, OpeningALensGivesItsDistortionModelTheProfilesAdvancedSwitchWithoutDirtyingIt)
{
	for (const bool bAdvanced : {true, false})
	{
		SCOPED_TRACE(bAdvanced ? "advanced" : "basic");
		FLensProfileSettings Settings;
		Settings.Name = bAdvanced ? TEXT("AdvancedLens") : TEXT("BasicLens");
		Settings.bUseAdvanced = bAdvanced;
		UVantorLensProfile* Lens = FVantorRuntimeDelegates::OnCreateLensProfileAsset.Execute(Settings, Settings.Name, Folder);
		ASSERT_TRUE(Lens);
		Lens->LensProfile.DistortionModel.bUseAdvanced = !bAdvanced;
		Open(Lens);
		EXPECT_EQ(Panel().GetLensWorkingCopy().bUseAdvanced, bAdvanced);
		EXPECT_EQ(Panel().GetLensWorkingCopy().DistortionModel.bUseAdvanced, bAdvanced);
		EXPECT_EQ(Lens->LensProfile.DistortionModel.bUseAdvanced, bAdvanced);
		EXPECT_FALSE(Lens->GetOutermost()->IsDirty());
		CloseAsTheUser();
	}
}

TEST_F(FProfileEditor, ClosingAfterAnEnterCommitLeavesAnUnchangedPackageClean)
{
	// The details view's number field keeps the keyboard focus after Enter, as the engine's do.
	for (const bool bSavedFirst : {false, true})
	{
		const FString Name = bSavedFirst ? TEXT("SavedFocusLens") : TEXT("DroppedFocusLens");
		SCOPED_TRACE(TCHAR_TO_UTF8(*Name));
		UVantorLensProfile* Lens = MakeLens(Name);
		Open(Lens);
		TypeMinFocalLength(TEXT("35"));
		ASSERT_TRUE(FSlateApplication::Get().GetKeyboardFocusedWidget()) << "the field still holds the focus";
		UE::StandIn::TakeShownDialogs();
		if (bSavedFirst)
		{
			ASSERT_TRUE(SlateTest::Click(SlateTest::FindWidgetShowingText(TEXT("Save Lens Profile")).ToSharedRef()));
			Frame->Run(0.1f);
			ASSERT_FALSE(Lens->GetOutermost()->IsDirty());
		}
		else
		{
			UE::StandIn::ScriptDialogAnswer(EAppReturnType::No);
		}
		CloseAsTheUser();
		Frame->Run(0.1f);
		Frame->Run(0.1f);
		EXPECT_EQ(UE::StandIn::TakeShownDialogs().Num(), bSavedFirst ? 0 : 1);
		EXPECT_EQ(Lens->LensProfile.MinFocalLength, bSavedFirst ? 35.0f : 20.0f);
		EXPECT_FALSE(Lens->GetOutermost()->IsDirty()) << "a frame after the close";
		Editor.Reset();
	}
}
