#include "Equipment/ProfileAssets.h"

#include "Misc/MessageDialog.h"
#include "Misc/PackageName.h"
#include "UObject/Package.h"

#include "Tessaly/API/RevApi.h"

bool VantorProfileAssets::PromptIfUsedWithinRecording(const FAssetData& Asset, TFunctionRef<bool(int32, FString&)> ReadTakeAssetPath, const FString& Question)
{
	const FString PackageName = Asset.PackageName.ToString();
	// The count brings the core's takes in line with the files once; the takes held after it are
	// read until the first index past the end, which also ends the walk when takes go meanwhile.
	Tessaly::API::REV_GetNumRecordings();
	for (int32 Index = 0;; ++Index)
	{
		const int32 Recording = static_cast<int32>(Tessaly::API::REV_GetRecordingIDFromIndex(Index));
		if (Recording == 0) break;
		FString TakeAssetPath;
		if (ReadTakeAssetPath(Recording, TakeAssetPath) && TakeAssetPath.Equals(PackageName, ESearchCase::IgnoreCase))
		{
			return FMessageDialog::Open(EAppMsgType::YesNo, FText::FromString(Question)) != EAppReturnType::Yes;
		}
	}
	return false;
}

bool VantorProfileAssets::SavePackageOf(UObject* Asset)
{
	UPackage* Package = Asset->GetOutermost();
	if (UEditorLoadingAndSavingUtils::SavePackages({Package}, false)) return true;
	// What the asset holds now is not in its file: the package shows it unsaved.
	Package->SetDirtyFlag(true);
	UE_LOG(VantorLog, Error, TEXT("Could not save %s: %s cannot be written."), *Asset->GetName(),
		*FPackageName::LongPackageNameToFilename(Package->GetName(), FPackageName::GetAssetPackageExtension()));
	return false;
}
