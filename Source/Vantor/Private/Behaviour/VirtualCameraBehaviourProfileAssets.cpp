/*
 * Keeps the project's lens and camera profile assets, the core's own copies and the profile
 * dropdowns in step. A full sync collects the assets through the asset registry and imports them;
 * after that, handlers for added, reloaded, renamed, deleted and newly created assets carry single
 * changes over. An asset is matched with its core copy by an identifier of number 0 and package
 * name. New assets are made by one shared template that picks a free name, creates, saves and only
 * then returns the asset. bCollectingCameraProfiles stops the asset loads of a camera collection
 * from starting another sync.
 */
#include "Behaviour/VirtualCameraBehaviour.h"

#include "AssetRegistry/AssetRegistryModule.h"
#include "AssetToolsModule.h"
#include "Camera/VantorVirtualCameraActor.h"
#include "CameraMode/Simulcam/SimulcamSetup.h"
#include "CameraProfile/VantorCameraProfile.h"
#include "Converters/CoreTextConverters.h"
#include "Converters/EquipmentConverters.h"
#include "Editor.h"
#include "Equipment/UnsavedAsset.h"
#include "EditorLoadingAndSavingUtils.h"
#include "Lenses/VantorLensProfile.h"
#include "Misc/PackageName.h"
#include "Modules/ModuleManager.h"
#include "ObjectTools.h"
#include "Profiles/VantorCameraProfileFactory.h"
#include "Profiles/VantorLensProfileFactory.h"
#include "Subsystems/AssetEditorSubsystem.h"
#include "UObject/GCObjectScopeGuard.h"
#include "UObject/PackageReload.h"
#include "VantorFunctions.h"
#include "VantorEditorLog.h"
#include "VantorRuntimeBehaviour.h"
#include "Widgets/SQuillDropdown.h"

#include "Tessaly/API/PkgApi.h"

namespace
{
	IAssetRegistry& AssetRegistry()
	{
		return FModuleManager::LoadModuleChecked<FAssetRegistryModule>(TEXT("AssetRegistry")).Get();
	}

	// A project's profile asset is known to the core by number 0 and its long package name.
	Tessaly::AssetIdentifier PackageIdentifier(FName PackageName)
	{
		// AssetPath holds the package name, such as /Game/Lenses/Wide, without the .Wide object
		// suffix.
		Tessaly::AssetIdentifier Identifier;
		Identifier.ID = 0;
		Identifier.AssetPath = FStringToCoreString(PackageName.ToString());
		return Identifier;
	}

	void ImportLens(FName PackageName, const UVantorLensProfile& Asset)
	{
		const Tessaly::LensProfile Lens = LensProfileSettingsToLensProfile(Asset.LensProfile);
		Tessaly::API::ImportExternalLensAsset(PackageIdentifier(PackageName), &Lens);
	}

	// The camera before its formats. A format of id 0 gets the core's next free id, which the
	// asset does not learn.
	void ImportCamera(FName PackageName, const UVantorCameraProfile& Asset)
	{
		const Tessaly::CameraProfile Camera = CameraProfileSettingsToCameraProfile(Asset.CameraProfile);
		Tessaly::API::ImportExternalCameraAsset(PackageIdentifier(PackageName), &Camera);
		for (const FOutputFormat& Format : Asset.CameraProfile.Formats)
		{
			Tessaly::OutputFormat CoreFormat = FOutputFormatToOutputFormat(Format);
			Tessaly::API::ImportExternalCameraFormat(Format.Identifier.Identifier, &CoreFormat);
		}
		// The core says nothing of an import.
		FVantorRuntimeBehaviour::GetInstance()->EquippedCameraFormats.Invalidate();
	}

	// Every asset of the class under "/Game", loaded; null where one did not load as the class.
	template <typename ProfileType>
	TMap<FName, ProfileType*> CollectProfileAssets(bool bSearchSubClasses)
	{
		IAssetRegistry& Registry = AssetRegistry();
		Registry.ScanPathsSynchronous({TEXT("/Game")}, false);
		TArray<FAssetData> Assets;
		Registry.GetAssetsByClass(ProfileType::StaticClass()->GetClassPathName(), Assets, bSearchSubClasses);
		TMap<FName, ProfileType*> Result;
		// GetAsset loads the asset when it is not in memory, which can raise load events while the
		// map is being filled.
		for (const FAssetData& Asset : Assets) Result.Add(Asset.PackageName, Cast<ProfileType>(Asset.GetAsset()));
		return Result;
	}

	// The first asset of that identifier goes; its core package follows through the registry's
	// removed event.
	template <typename ProfileType>
	void DeleteFirstProfileAsset(const TMap<FName, ProfileType*>& Assets, const FVantorAssetIdentifier& Id)
	{
		for (const TPair<FName, ProfileType*>& Entry : Assets)
		{
			// Null entries from failed loads are skipped, since the collected maps keep them.
			if (Entry.Value && UVantorFunctions::EqualEqual_VantorAssetIdentifierType(Entry.Value->ID, Id))
			{
				// Deletes without a confirmation dialog. The loop ends here, so a later asset with
				// the same identifier stays and no pointer in the map is used after the deletion.
				ObjectTools::ForceDeleteObjects({Entry.Value}, false);
				return;
			}
		}
	}

	FVantorAssetIdentifier BuiltInProfile()
	{
		FVantorAssetIdentifier BuiltIn;
		// Number 1 with the path left at its default, unlike project assets, which have number 0
		// and a path.
		BuiltIn.Identifier.Identifier = 1;
		return BuiltIn;
	}

	// The asset tools make the asset through the factory, in the folder the caller asked for,
	// under a name no asset has yet. FillFactory hands the factory its settings.
	template <typename ProfileType>
	ProfileType* CreateProfileAsset(UFactory& Factory, const TCHAR* Kind, const FString& AssetName, const FString& PackagePath, bool bInteractive, TFunctionRef<void()> FillFactory)
	{
		// The factory's own dialog; cancelling it returns null before a name is chosen or anything
		// is created.
		if (bInteractive && !Factory.ConfigureProperties()) return nullptr;
		IAssetTools& AssetTools = FModuleManager::LoadModuleChecked<FAssetToolsModule>(TEXT("AssetTools")).Get();
		const bool bNeedsSeparator = !PackagePath.IsEmpty() && !PackagePath.EndsWith(TEXT("/")) && !PackagePath.EndsWith(TEXT("\\"));
		// The folder /Game/Lenses and the name Wide give /Game/Lenses/Wide, and so does
		// /Game/Lenses/ with its trailing slash.
		const FString Base = bNeedsSeparator ? PackagePath + TEXT("/") + AssetName : PackagePath + AssetName;
		FString UniquePackageName;
		FString UniqueAssetName;
		// When Wide is taken, this finds a free numbered name; the asset is created under that
		// name, not under the one asked for.
		AssetTools.CreateUniqueAssetName(Base, FString(), UniquePackageName, UniqueAssetName);
		if (UniqueAssetName.IsEmpty() || PackagePath.IsEmpty())
		{
			UE_LOG(VantorLog, Error, TEXT("Error while creating %s profile at %s"), Kind, *Base);
			return nullptr;
		}
		// The settings go in after the dialog and just before creation, so they are what the
		// factory holds when CreateAsset calls it.
		FillFactory();
		ProfileType* Asset = Cast<ProfileType>(AssetTools.CreateAsset(UniqueAssetName, PackagePath, Factory.GetSupportedClass(), &Factory));
		if (!Asset) return nullptr;
		UPackage* Package = Asset->GetOutermost();
		// A package that is no longer dirty counts as saved, for instance when saving already took
		// place during creation.
		if (Package->IsDirty() && !UEditorLoadingAndSavingUtils::SavePackages({Package}, false))
		{
			UE_LOG(VantorLog, Error, TEXT("Could not create %s profile %s: %s cannot be written."), Kind, *Package->GetName(),
				*FPackageName::LongPackageNameToFilename(Package->GetName(), FPackageName::GetAssetPackageExtension()));
			// An asset that cannot be written is not handed out: the caller gets null, the same as
			// for a failed creation.
			VantorProfileAssets::DiscardUnsavedAsset(*Asset);
			return nullptr;
		}
		// Stays null for non-interactive calls and without GEditor; the asset is then returned
		// with no editor opened.
		UAssetEditorSubsystem* AssetEditors = bInteractive && GEditor ? GEditor->GetEditorSubsystem<UAssetEditorSubsystem>() : nullptr;
		if (AssetEditors) AssetEditors->OpenEditorForAsset(Asset, EToolkitMode::Standalone, nullptr);
		return Asset;
	}
}

UVantorLensProfile* CreateLensProfileAsset(const FLensProfileSettings& Settings, FString AssetName, FString PackagePath, bool bInteractive)
{
	UVantorLensProfileFactory* Factory = NewObject<UVantorLensProfileFactory>(GetTransientPackage());
	// Garbage may be collected while the factory's dialog is open; nothing else holds it.
	const TGCObjectScopeGuard<UVantorLensProfileFactory> KeepFactory(Factory);
	// The lambda captures by reference, which holds because CreateProfileAsset runs it before
	// returning and does not keep it.
	return CreateProfileAsset<UVantorLensProfile>(*Factory, TEXT("lens"), AssetName, PackagePath, bInteractive, [&] { Factory->InitialSettings = Settings; });
}

UVantorCameraProfile* CreateCameraProfileAsset(const FCameraProfileSettings& Settings, FString AssetName, FString PackagePath, bool bResetFormatIds, bool bInteractive)
{
	UVantorCameraProfileFactory* Factory = NewObject<UVantorCameraProfileFactory>(GetTransientPackage());
	const TGCObjectScopeGuard<UVantorCameraProfileFactory> KeepFactory(Factory);
	return CreateProfileAsset<UVantorCameraProfile>(*Factory, TEXT("camera"), AssetName, PackagePath, bInteractive, [&] {
		Factory->InitialSettings = Settings;
		Factory->bResetFormatIdentifiers = bResetFormatIds;
	});
}

// The order matters: the loaded assets go to the core before the camera actor picks up the
// equipped profiles and before the dropdowns refresh their options. Tick calls this once the
// registry has finished its initial scan.
void FVirtualCameraBehaviour::SyncProfileAssetsToCore()
{
	// The asset loads of a camera collection can lead back here.
	if (bCollectingCameraProfiles) return;
	for (const TPair<FName, UVantorLensProfile*>& Entry : CollectLensProfileAssets())
	{
		if (!Entry.Value) continue;
		// Never saved by the plug-in: saving gives it its package name.
		if (Entry.Value->ID.AssetPath.IsEmpty()) Entry.Value->Save(false, true);
		ImportLens(Entry.Key, *Entry.Value);
	}
	for (const TPair<FName, UVantorCameraProfile*>& Entry : CollectCameraProfileAssets())
	{
		if (!Entry.Value) continue;
		if (Entry.Value->ID.AssetPath.IsEmpty()) Entry.Value->Save(false, true);
		ImportCamera(Entry.Key, *Entry.Value);
	}
	// There may be no camera actor, in which case only the imports and the dropdowns are done.
	const TWeakObjectPtr<AVantorVirtualCameraActor> Camera = FVantorRuntimeBehaviour::GetInstance()->GetVantorCameraActorReference();
	if (Camera.IsValid())
	{
		Camera->SetVantorLensProfileToCurrentEquipped();
		Camera->SetVantorCameraProfileToCurrentEquipped();
	}
	HandleUpdateUIDropdowns();
}

TMap<FName, UVantorCameraProfile*> FVirtualCameraBehaviour::CollectCameraProfileAssets()
{
	// Raised only around the collection: SyncProfileAssetsToCore returns at once while it is set,
	// so a load that leads there cannot start a nested import.
	bCollectingCameraProfiles = true;
	// False takes the exact camera class only; the lens collection passes true and takes
	// subclasses as well.
	TMap<FName, UVantorCameraProfile*> Assets = CollectProfileAssets<UVantorCameraProfile>(false);
	bCollectingCameraProfiles = false;
	return Assets;
}

TMap<FName, UVantorLensProfile*> FVirtualCameraBehaviour::CollectLensProfileAssets()
{
	return CollectProfileAssets<UVantorLensProfile>(true);
}

void FVirtualCameraBehaviour::HandleAssetAdded(const FAssetData& Data)
{
	// The initial scan's assets come in through the first full import.
	if (AssetRegistry().IsLoadingAssets()) return;
	// Only a profile asset is loaded: its class is known without loading it.
	const UClass* Class = Data.GetClass();
	// The class is null when it is not in memory; such an asset is not imported, though the
	// dropdowns are refreshed all the same.
	if (Class && Class->IsChildOf(UVantorLensProfile::StaticClass()))
	{
		if (const UVantorLensProfile* Lens = Cast<UVantorLensProfile>(Data.GetAsset())) ImportLens(Data.PackageName, *Lens);
	}
	else if (Class && Class->IsChildOf(UVantorCameraProfile::StaticClass()))
	{
		if (const UVantorCameraProfile* Camera = Cast<UVantorCameraProfile>(Data.GetAsset())) ImportCamera(Data.PackageName, *Camera);
	}
	HandleUpdateUIDropdowns();
}

void FVirtualCameraBehaviour::HandlePackageReloaded(EPackageReloadPhase Phase, FPackageReloadedEvent* Event)
{
	// A reload passes through several phases; acting on one of them imports the new asset once, at
	// a point where the new package exists.
	if (Phase != EPackageReloadPhase::OnPackageFixup || !Event || !Event->GetNewPackage()) return;
	UPackage* Package = Event->GetNewPackage();
	// The asset is looked up under the package's short name: /Game/Lenses/Wide is searched for an
	// object called Wide.
	const FString AssetName = FPackageName::GetLongPackageAssetName(Package->GetName());
	HandleAssetAdded(FAssetData(StaticFindObject(UObject::StaticClass(), Package, *AssetName)));
}

void FVirtualCameraBehaviour::HandleAssetRemoved(const FAssetData& Data)
{
	// An asset not loaded since start keeps its core package.
	UObject* Asset = Data.FastGetAsset(false);
	// The ID needed below is read from the object itself, so without one in memory there is
	// nothing to compare or delete.
	if (!Asset) return;
	// The core refuses to delete the equipped profile, so the built-in one is equipped first.
	if (const UVantorLensProfile* Lens = Cast<UVantorLensProfile>(Asset))
	{
		if (UVantorFunctions::EqualEqual_VantorAssetIdentifierType(UVantorFunctions::GetEquippedLens(), Lens->ID)) UVantorFunctions::SetEquippedLens(BuiltInProfile());
		Tessaly::API::PKG_DeleteLensProfile(ToCoreAssetIdentifier(Lens->ID));
		HandleUpdateUIDropdowns();
	}
	if (const UVantorCameraProfile* Camera = Cast<UVantorCameraProfile>(Asset))
	{
		if (UVantorFunctions::EqualEqual_VantorAssetIdentifierType(UVantorFunctions::GetEquippedCamera(), Camera->ID)) UVantorFunctions::SetEquippedCamera(BuiltInProfile());
		Tessaly::API::PKG_DeleteCameraProfile(ToCoreAssetIdentifier(Camera->ID));
		HandleUpdateUIDropdowns();
	}
}

void FVirtualCameraBehaviour::HandleAssetRenamed(const FAssetData& Data, const FString& /*OldObjectPath*/)
{
	UObject* Asset = Data.GetAsset();
	if (UVantorLensProfile* Lens = Cast<UVantorLensProfile>(Asset)) Lens->UpdateAssetPath();
	if (UVantorCameraProfile* Camera = Cast<UVantorCameraProfile>(Asset)) Camera->UpdateAssetPath();
}

void FVirtualCameraBehaviour::HandleInMemoryAssetCreated(UObject* Object)
{
	// A new or duplicated profile goes to disk and to the core at once.
	if (UVantorLensProfile* Lens = Cast<UVantorLensProfile>(Object))
	{
		Lens->Save(false, true);
	}
	else if (UVantorCameraProfile* Camera = Cast<UVantorCameraProfile>(Object))
	{
		Camera->Save(false, true);
	}
}

// Result is only ever set to false here: a refusal made by another handler is never turned back
// into consent.
void FVirtualCameraBehaviour::HandleAssetsCanDelete(const TArray<UObject*>& Objects, FCanDeleteAssetResult& Result)
{
	// Every profile is asked about, even after a refusal.
	for (UObject* Object : Objects)
	{
		if (!Object) continue;
		const FAssetData Data(Object);
		if (Cast<UVantorLensProfile>(Object))
		{
			if (UVantorLensProfile::PromptUsedWithinRecording(Data)) Result.Set(false);
		}
		else if (UVantorCameraProfile* Camera = Cast<UVantorCameraProfile>(Object))
		{
			if (Camera->PromptUsedWithinRecording(Data)) Result.Set(false);
		}
	}
}

void FVirtualCameraBehaviour::HandleDeleteLensAssetBP(FVantorAssetIdentifier Id)
{
	DeleteFirstProfileAsset(CollectLensProfileAssets(), Id);
	// The dropdowns are refreshed even when no asset carries the identifier.
	HandleUpdateUIDropdowns();
}

void FVirtualCameraBehaviour::HandleDeleteCameraProfileBP(FVantorAssetIdentifier Id)
{
	DeleteFirstProfileAsset(CollectCameraProfileAssets(), Id);
	HandleUpdateUIDropdowns();
}

UVantorLensProfile* FVirtualCameraBehaviour::HandleCreateLensProfileAsset(FLensProfileSettings Settings, FString AssetName, FString PackagePath)
{
	return CreateLensProfileAsset(Settings, AssetName, PackagePath, false);
}

UVantorCameraProfile* FVirtualCameraBehaviour::HandleCreateCameraProfileAsset(FCameraProfileSettings Settings, bool bResetFormatIds, FString AssetName, FString PackagePath)
{
	// The flag for format ids comes before the names in this handler but after them in
	// CreateCameraProfileAsset, next to another bool, so a swapped pair would still compile.
	return CreateCameraProfileAsset(Settings, AssetName, PackagePath, bResetFormatIds, false);
}

void FVirtualCameraBehaviour::HandleCameraProfileSaved(UVantorCameraProfile* Profile)
{
	// A save of any camera other than the equipped one is ignored.
	if (!Profile || !UVantorFunctions::EqualEqual_VantorAssetIdentifierType(UVantorFunctions::GetEquippedCamera(), Profile->ID)) return;
	FSimulcamSetup& Simulcam = FSimulcamSetup::Get();
	// Both tests are needed: the mode can be Simulcam with nothing built, as SetApplicationMode
	// builds no setup without active viewports.
	if (Simulcam.IsSimulcamSetUp() && ApplicationMode == EUApplicationMode::Simulcam) Simulcam.UpdateColorConversion();
}

void FVirtualCameraBehaviour::HandleUpdateUIDropdowns()
{
	// A null dropdown is skipped, so this can run while the operator window has none.
	for (const TSharedPtr<Quill::Dropdown>& Dropdown : {OperatorWindow.LensDropdown, OperatorWindow.CameraDropdown, OperatorWindow.FormatDropdown})
	{
		if (Dropdown) Dropdown->RefreshOptions();
	}
	OperatorWindow.RefreshDropdowns();
	OperatorWindow.RefreshShotTrackingData();
}
