// The project's profile assets reach the core: all of them once the asset registry has loaded,
// then one at a time as assets are added or reloaded.
#include "ProfileAssets/ProfileAssetsSession.h"

#include "Engine/StaticMesh.h"
#include "UObject/PackageReload.h"
#include "VantorRuntimeDelegates.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace
{
	// The first format of that name in the core, if any.
	bool FindCoreFormat(const char* Name, Tessaly::OutputFormat& OutFormat)
	{
		for (uint32 Index = 0; Index < Tessaly::API::PKG_GetNumOutputFormats(); ++Index)
		{
			// OutFormat is overwritten by each format that is read, so after a false result it may
			// hold some other format. The names are compared by content, not by pointer.
			if (Tessaly::API::PKG_GetOutputFormat(Tessaly::API::PKG_GetFormatIDByIndex(Index), &OutFormat) && std::string(OutFormat.Name.c_str()) == Name) return true;
		}
		return false;
	}

	template <typename AssetType>
	AssetType* LoadTestAsset(const FString& PackageName)
	{
		// An object path is the package name, a dot and the object's name, which here is the
		// package's last part: ".../SyncLensA" becomes ".../SyncLensA.SyncLensA".
		return Cast<AssetType>(StaticLoadObject(AssetType::StaticClass(), nullptr, *(PackageName + TEXT(".") + FPackageName::GetShortName(PackageName))));
	}
}

TEST_F(FProfileAssetsSession, AFreshProjectsProfilesAreInTheCoreAfterTheFirstFullImport)
{
	const TArray<FString> Lenses = {TEXT("SyncLensA"), TEXT("SyncLensB"), TEXT("SyncLensC")};
	const TArray<FString> Cameras = {TEXT("SyncCameraA"), TEXT("SyncCameraB")};
	// SyncLensA was never saved by the plug-in; the others carry their package names.
	for (const FString& Lens : Lenses)
	{
		WriteAsset<UVantorLensProfile>(Lens, [&](UVantorLensProfile& Asset) {
			Asset.LensProfile.Name = Lens;
			// Only the first lens goes without an identifier, which makes it the one that the
			// import has to complete and save.
			if (Lens != Lenses[0]) Asset.ID = AssetId(Lens);
		});
	}
	WriteAsset<UVantorCameraProfile>(Cameras[0], [&](UVantorCameraProfile& Asset) {
		Asset.ID = AssetId(Cameras[0]);
		Asset.CameraProfile.Name = Cameras[0];
		FOutputFormat Format;
		Format.Name = TEXT("SyncFreshFormat");
		// The fractions show how the sizes become whole numbers in the core: they are cut off, so
		// 1919.9 gives 1919 and not 1920, and 1080.4 gives 1080.
		Format.OutputResolution = FVector2D(1919.9, 1080.4);
		Asset.CameraProfile.Formats.Add(Format);
	});
	WriteAsset<UVantorCameraProfile>(Cameras[1], [&](UVantorCameraProfile& Asset) { Asset.CameraProfile.Name = Cameras[1]; });
	// The assets just written are dropped from memory, so the import has to load them from their
	// files.
	ForgetLoadedAssets();

	// The editor's first scan announces them while it loads: nothing is imported one by one.
	Registry().SearchAllAssets(true);
	for (const FString& Lens : Lenses) EXPECT_FALSE(CoreHasLens(Lens)) << TCHAR_TO_UTF8(*Lens);
	for (const FString& Camera : Cameras) EXPECT_FALSE(CoreHasCamera(Camera)) << TCHAR_TO_UTF8(*Camera);

	// SyncCameraB, never saved, is saved during the camera pass: every lens is in by then.
	int32 LensesInAtCameraSave = -1;
	// The count starts at -1, so a save that never happens can be told from one that finds no
	// lens, which would give 0. The handler captures locals by reference and is therefore removed
	// right after the import.
	const FDelegateHandle Saved = FVantorRuntimeDelegates::OnCameraProfileSaved.AddLambda([&](UVantorCameraProfile*) {
		LensesInAtCameraSave = 0;
		for (const FString& Lens : Lenses) LensesInAtCameraSave += CoreHasLens(Lens) ? 1 : 0;
	});
	Behaviour->SyncProfileAssetsToCore();
	FVantorRuntimeDelegates::OnCameraProfileSaved.Remove(Saved);

	EXPECT_EQ(LensesInAtCameraSave, 3);
	for (const FString& Lens : Lenses)
	{
		Tessaly::LensProfile Core;
		ASSERT_TRUE(Tessaly::API::PKG_GetLensProfile(CoreId(Lens), &Core)) << TCHAR_TO_UTF8(*Lens);
		EXPECT_STREQ(Core.Name.c_str(), TCHAR_TO_UTF8(*Lens));
	}
	for (const FString& Camera : Cameras) EXPECT_TRUE(CoreHasCamera(Camera)) << TCHAR_TO_UTF8(*Camera);
	const UVantorLensProfile* Unsaved = LoadTestAsset<UVantorLensProfile>(PackageOf(Lenses[0]));
	ASSERT_NE(Unsaved, nullptr);
	EXPECT_EQ(Unsaved->ID.AssetPath.ToString(), PackageOf(Lenses[0]));
	// A clean package shows that the new identifier was saved and not merely set in memory.
	EXPECT_FALSE(Unsaved->GetOutermost()->IsDirty());

	Tessaly::OutputFormat Format;
	ASSERT_TRUE(FindCoreFormat("SyncFreshFormat", Format));
	EXPECT_NE(Format.ID, 0u);
	EXPECT_EQ(Format.HResolution, 1919);
	EXPECT_EQ(Format.VResolution, 1080);
	const UVantorCameraProfile* Camera = LoadTestAsset<UVantorCameraProfile>(PackageOf(Cameras[0]));
	ASSERT_NE(Camera, nullptr);
	ASSERT_EQ(Camera->CameraProfile.Formats.Num(), 1);
	// The core gave its copy of the format an identifier, but the import does not write it back:
	// the asset's own format still has 0.
	EXPECT_EQ(Camera->CameraProfile.Formats[0].Identifier.Identifier, 0u);
}

TEST_F(FProfileAssetsSession, ALensFileWithATypoAndNoIdentifierIsKeptAsUnreadableWhenTheImportSavesItAfresh)
{
	WriteAsset<UVantorLensProfile>(TEXT("TypoLens"), [](UVantorLensProfile& Asset) {
		// The lens is first written whole, identifier included, and the damage is then done to the
		// file's text.
		Asset.ID = AssetId(TEXT("TypoLens"));
		Asset.LensProfile.Name = TEXT("Hand-edited prime");
		Asset.LensProfile.Manufacturer = TEXT("Glassworks");
		Asset.LensProfile.MinFocalLength = 35.0f;
		Asset.LensProfile.MinFStop = 1.4f;
		Asset.LensProfile.MaxFStop = 16.0f;
	});
	ForgetLoadedAssets();
	const std::filesystem::path File = std::filesystem::path(TCHAR_TO_UTF8(*FPaths::ProjectContentDir())) / "ProfileSync" / "TypoLens.uasset";
	std::string Damaged;
	{
		std::ifstream In(File, std::ios::binary);
		std::string Line;
		while (std::getline(In, Line))
		{
			// rfind with position 0 matches only at the start of the line, so a longer key that
			// merely ends in "ID=" is kept. Without its identifier the lens will be saved again by
			// the import.
			if (Line.rfind("ID=", 0) == 0) continue;
			const size_t Typo = Line.find("MinFocalLength=35.0");
			// 19 is the length of "MinFocalLength=35.0", so only that text is replaced; any
			// further decimals stay behind the x.
			if (Typo != std::string::npos) Line.replace(Typo, 19, "MinFocalLength=35.0x");
			Damaged += Line + "\n";
		}
	}
	// If the file spelled the value in another way, nothing would have been replaced. The test
	// stops here instead of going on with an undamaged file.
	ASSERT_NE(Damaged.find("MinFocalLength=35.0x"), std::string::npos);
	std::ofstream(File, std::ios::binary | std::ios::trunc) << Damaged;

	Registry().SearchAllAssets(true);
	Behaviour->SyncProfileAssetsToCore();

	std::filesystem::path Kept = File;
	// += appends to the file name without a separator, which gives TypoLens.uasset.unreadable
	// beside the original.
	Kept += ".unreadable";
	std::ifstream KeptFile(Kept, std::ios::binary);
	// Both files are handled in binary mode, so the kept copy must match the damaged text byte for
	// byte.
	EXPECT_EQ(std::string(std::istreambuf_iterator<char>(KeptFile), std::istreambuf_iterator<char>()), Damaged);
	// The import gave the lens its identifier and saved it afresh.
	std::ifstream FreshFile(File, std::ios::binary);
	// The line was taken out of the damaged text, so finding it here means that the file was
	// written again.
	EXPECT_NE(std::string(std::istreambuf_iterator<char>(FreshFile), std::istreambuf_iterator<char>()).find("\nID="), std::string::npos);
	EXPECT_TRUE(Log.Contains(TEXT("LogPackageFile"), ELogVerbosity::Warning, PackageOf(TEXT("TypoLens")) + TEXT(" was not read whole; its file is kept as ")));
}

TEST_F(FProfileAssetsSession, AnAddedAssetIsLoadedOnlyWhenItIsAProfileAndEveryOneRefreshesTheDropdowns)
{
	WriteAsset<UVantorLensProfile>(TEXT("AddedLens"), [](UVantorLensProfile& Asset) { Asset.LensProfile.Name = TEXT("Added"); });
	WriteAsset<UStaticMesh>(TEXT("AddedMesh"), [](UStaticMesh&) {});
	ForgetLoadedAssets();
	TArray<FAssetData> Added;
	Registry().GetAssetsByPath(FName(Folder), Added);
	// The registry lists both assets although neither is in memory.
	ASSERT_EQ(Added.Num(), 2);
	WatchLensDropdown();

	for (const FAssetData& Data : Added) Behaviour->HandleAssetAdded(Data);

	EXPECT_TRUE(CoreHasLens(TEXT("AddedLens")));
	for (const FAssetData& Data : Added)
	{
		// FastGetAsset(false) returns an asset only if it is already in memory and does not load
		// it, so the check does not disturb what it measures. The mesh must come back as null.
		EXPECT_EQ(Data.FastGetAsset(false) != nullptr, Data.AssetName == FName(TEXT("AddedLens"))) << TCHAR_TO_UTF8(*Data.GetObjectPathString());
	}
	// That is one refresh for each added asset: the mesh counts too, though it is not loaded.
	EXPECT_EQ(OptionReads, 2);
}

TEST_F(FProfileAssetsSession, AReloadedLensPackageIsImportedAgainAndAnyOtherOnlyRefreshes)
{
	UVantorLensProfile* Lens = NewAsset<UVantorLensProfile>(TEXT("ReloadedLens"));
	ASSERT_NE(Lens, nullptr);
	Lens->LensProfile.Name = TEXT("As saved");
	ASSERT_TRUE(Lens->Save(false, true));
	WriteAsset<UStaticMesh>(TEXT("ReloadedMesh"), [](UStaticMesh&) {});
	// The core holds something else under the lens's identifier until the reload.
	Tessaly::LensProfile Changed;
	Changed.Name = String("Changed in the core");
	// The core's copy now differs from the file, so finding "As saved" again proves that the
	// reload imported the lens.
	Tessaly::API::ImportExternalLensAsset(CoreId(TEXT("ReloadedLens")), &Changed);
	WatchLensDropdown();

	// The reload replaces the package's objects, so Lens is not used after this line.
	ASSERT_NE(ReloadPackage(Lens->GetOutermost()), nullptr);
	Tessaly::LensProfile Core;
	ASSERT_TRUE(Tessaly::API::PKG_GetLensProfile(CoreId(TEXT("ReloadedLens")), &Core));
	EXPECT_STREQ(Core.Name.c_str(), "As saved");
	EXPECT_EQ(OptionReads, 1);

	UPackage* Mesh = FindObject<UPackage>(nullptr, *PackageOf(TEXT("ReloadedMesh")));
	ASSERT_NE(Mesh, nullptr);
	ASSERT_NE(ReloadPackage(Mesh), nullptr);
	// The count runs on from the lens: 1 for its reload and 1 for the mesh's.
	EXPECT_EQ(OptionReads, 2);
}

TEST_F(FProfileAssetsSession, AGoneBehaviourHearsNoProfileEvent)
{
	// This ends the behaviour that the session created, and with it the handlers that it had
	// bound.
	FVirtualCameraBehaviour::ResetInstance();

	EXPECT_FALSE(FVantorRuntimeDelegates::OnCreateLensProfileAsset.IsBound());
	EXPECT_FALSE(FVantorRuntimeDelegates::OnCreateCameraProfileAsset.IsBound());
	// Nobody saves the new asset into the core, and a reset of the settings imports nothing.
	ASSERT_NE(NewAsset<UVantorLensProfile>(TEXT("UnheardLens")), nullptr);
	// Broadcasting with no listeners does nothing, whereas Execute() on one of the unbound
	// delegates above would be an error.
	FVantorRuntimeDelegates::OnResetAllSettingsBP.Broadcast();
	EXPECT_FALSE(CoreHasLens(TEXT("UnheardLens")));
}

TEST_F(FProfileAssetsSession, TheRuntimesSettingsEventsImportEveryAsset)
{
	for (FVantorRuntimeEvent* Event : {&FVantorRuntimeDelegates::OnResetAllSettingsBP, &FVantorRuntimeDelegates::OnLoadConfig, &FVantorRuntimeDelegates::OnGlobalSettingsSync})
	{
		// The lens is written anew in each round, because the round before removed it.
		WriteAsset<UVantorLensProfile>(TEXT("SettingsLens"), [](UVantorLensProfile&) {});
		ForgetLoadedAssets();
		ASSERT_FALSE(CoreHasLens(TEXT("SettingsLens")));

		Event->Broadcast();

		EXPECT_TRUE(CoreHasLens(TEXT("SettingsLens")));
		// The lens is taken out of the core and its file removed, so the next event starts from
		// nothing. Left in place, it would trip the check at the top of the loop.
		ASSERT_TRUE(Tessaly::API::PKG_DeleteLensProfile(CoreId(TEXT("SettingsLens"))));
		RemoveTestAssets();
	}
}

TEST_F(FProfileAssetsSession, AFullImportAskedForDuringACameraCollectionDoesNothing)
{
	WriteAsset<UVantorLensProfile>(TEXT("NestedLens"), [](UVantorLensProfile&) {});
	ForgetLoadedAssets();
	// The flag is set by hand to stand for a camera collection in progress, such as one whose save
	// asks for another full import.
	Behaviour->bCollectingCameraProfiles = true;

	Behaviour->SyncProfileAssetsToCore();

	// The lenses are held back too, not only the cameras: the whole import is skipped while the
	// flag is set.
	EXPECT_FALSE(CoreHasLens(TEXT("NestedLens")));
	Behaviour->bCollectingCameraProfiles = false;
	// With the flag cleared, a real collection runs, and it must leave the flag false or every
	// later full import would be skipped.
	Behaviour->CollectCameraProfileAssets();
	EXPECT_FALSE(Behaviour->bCollectingCameraProfiles);
}
