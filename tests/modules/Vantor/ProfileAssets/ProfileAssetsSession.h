// An editor session whose profile assets live in "/Game/ProfileSync", which each test starts
// without; the editor behaviour exists from the start.
#pragma once

#include "EditorModuleSession.h"

#include "AssetRegistry/AssetRegistryModule.h"
#include "AssetToolsModule.h"
#include "Behaviour/VirtualCameraBehaviour.h"
#include "CameraProfile/VantorCameraProfile.h"
#include "Converters/CoreTextConverters.h"
#include "EditorLoadingAndSavingUtils.h"
#include "ForgetPackages.h"
#include "Lenses/VantorLensProfile.h"
#include "LogCapture.h"
#include "Misc/PackageName.h"
#include "UObject/Package.h"
#include "Widgets/SQuillDropdown.h"

#include "Tessaly/API/PkgApi.h"

class FProfileAssetsSession : public FEditorModuleSession
{
protected:
	static constexpr const TCHAR* Folder = TEXT("/Game/ProfileSync");

	void SetUp() override
	{
		FEditorModuleSession::SetUp();
		RemoveTestAssets();
		Behaviour = FVirtualCameraBehaviour::GetInstance();
	}

	void TearDown() override
	{
		FVirtualCameraBehaviour::ResetInstance();
		RemoveTestAssets();
		FEditorModuleSession::TearDown();
	}

	static FString PackageOf(const FString& Name) { return FString(Folder) + TEXT("/") + Name; }

	static IAssetRegistry& Registry() { return FModuleManager::LoadModuleChecked<FAssetRegistryModule>(TEXT("AssetRegistry")).Get(); }

	// Made as the editor makes a new asset: the behaviour hears of it.
	template <typename AssetType>
	static AssetType* NewAsset(const FString& Name)
	{
		IAssetTools& AssetTools = FModuleManager::LoadModuleChecked<FAssetToolsModule>(TEXT("AssetTools")).Get();
		return Cast<AssetType>(AssetTools.CreateAsset(Name, Folder, AssetType::StaticClass(), nullptr));
	}

	// A package on disk that no event told of, as a project holds it before the editor starts.
	template <typename AssetType, typename FillType>
	static void WriteAsset(const FString& Name, FillType Fill)
	{
		UPackage* Package = CreatePackage(*PackageOf(Name));
		AssetType* Asset = NewObject<AssetType>(Package, AssetType::StaticClass(), FName(Name), RF_Public | RF_Standalone);
		Fill(*Asset);
		ASSERT_TRUE(UEditorLoadingAndSavingUtils::SavePackages({Package}, false));
	}

	// The test folder's objects leave memory, as after a restart; their files stay.
	static void ForgetLoadedAssets() { PackageTest::ForgetPackagesUnder(FString(Folder) + TEXT("/")); }

	static void RemoveTestAssets()
	{
		ForgetLoadedAssets();
		std::error_code Error;
		std::filesystem::remove_all(std::filesystem::path(TCHAR_TO_UTF8(*FPaths::ProjectContentDir())) / "ProfileSync", Error);
	}

	// The core's entry of a project asset: number 0 and the long package name.
	static Tessaly::AssetIdentifier CoreId(const FString& Name)
	{
		Tessaly::AssetIdentifier Id;
		Id.AssetPath = FStringToCoreString(PackageOf(Name));
		return Id;
	}

	static bool CoreHasLens(const FString& Name)
	{
		Tessaly::LensProfile Lens;
		return Tessaly::API::PKG_GetLensProfile(CoreId(Name), &Lens);
	}

	static bool CoreHasCamera(const FString& Name)
	{
		Tessaly::CameraProfile Camera;
		return Tessaly::API::PKG_GetCameraProfile(CoreId(Name), &Camera);
	}

	static FVantorAssetIdentifier AssetId(const FString& Name)
	{
		FVantorAssetIdentifier Id;
		Id.AssetPath = FText::FromString(PackageOf(Name));
		return Id;
	}

	// Counts each time the behaviour has the operator window's lens list read its options again.
	void WatchLensDropdown()
	{
		Behaviour->OperatorWindow.LensDropdown = SNew(Quill::Dropdown).Options_Lambda([this] {
			++OptionReads;
			return TArray<FString>();
		});
		OptionReads = 0;
	}

	FVirtualCameraBehaviour* Behaviour = nullptr;
	FLogCapture Log;
	int32 OptionReads = 0;
};
