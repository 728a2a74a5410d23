#include "ContentBrowserModule.h"

#include "AssetToolsModule.h"
#include "Editor.h"
#include "Factories/Factory.h"
#include "Modules/ModuleManager.h"
#include "Subsystems/AssetEditorSubsystem.h"

IMPLEMENT_MODULE(FContentBrowserModule, ContentBrowser)

namespace
{
	TArray<UE::StandIn::FContentBrowserSync>& Syncs()
	{
		static TArray<UE::StandIn::FContentBrowserSync> Recorded;
		return Recorded;
	}

	class FHeadlessContentBrowser final : public IContentBrowserSingleton
	{
	public:
		void SyncBrowserToAssets(const TArray<FAssetData>& AssetDataList, bool bAllowLockedBrowsers, bool bFocusContentBrowser, const FName& InstanceName,
			bool bNewSpawnBrowser) override
		{
			Syncs().Add(UE::StandIn::FContentBrowserSync{AssetDataList, bAllowLockedBrowsers, bFocusContentBrowser, InstanceName, bNewSpawnBrowser});
		}

		void SyncBrowserToAssets(const TArray<UObject*>& AssetList, bool bAllowLockedBrowsers, bool bFocusContentBrowser, const FName& InstanceName,
			bool bNewSpawnBrowser) override
		{
			TArray<FAssetData> Assets;
			for (const UObject* Asset : AssetList)
			{
				if (Asset) Assets.Add(FAssetData(Asset));
			}
			SyncBrowserToAssets(Assets, bAllowLockedBrowsers, bFocusContentBrowser, InstanceName, bNewSpawnBrowser);
		}

		void CreateNewAsset(const FString& DefaultAssetName, const FString& PackagePath, UClass* AssetClass, UFactory* Factory) override
		{
			if (Factory && !Factory->ConfigureProperties()) return;
			UObject* Asset = FModuleManager::LoadModuleChecked<FAssetToolsModule>(TEXT("AssetTools")).Get().CreateAsset(DefaultAssetName, PackagePath, AssetClass, Factory);
			if (Asset && Factory && Factory->bEditAfterNew && GEditor) GEditor->GetEditorSubsystem<UAssetEditorSubsystem>()->OpenEditorForAsset(Asset);
		}
	};
}

IContentBrowserSingleton& FContentBrowserModule::Get() const
{
	static FHeadlessContentBrowser Browser;
	return Browser;
}

const TArray<UE::StandIn::FContentBrowserSync>& UE::StandIn::RecordedContentBrowserSyncs()
{
	return Syncs();
}

void UE::StandIn::ResetContentBrowserSyncs()
{
	Syncs().Reset();
}
