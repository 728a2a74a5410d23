#include "FileHelpers.h"
#include "MapChangeBroadcast.h"

#include "Editor.h"
#include "Misc/MessageDialog.h"
#include "Misc/PackageName.h"
#include "UObject/UObjectGlobals.h"

#include <deque>

namespace
{
	// Never destroyed, as the message dialog's script.
	std::deque<FString>& SaveAsAnswers()
	{
		static std::deque<FString>* Answers = new std::deque<FString>;
		return *Answers;
	}

	int32 SaveDialogsShown = 0;
	int32 LevelPickersShown = 0;

	TSet<FString>& LevelPackages()
	{
		static TSet<FString>* Packages = new TSet<FString>;
		return *Packages;
	}
}

bool FEditorFileUtils::SaveCurrentLevel()
{
	UWorld* World = GEditor ? GEditor->GetEditorWorldContext().World() : nullptr;
	if (!World) return false;
	UPackage* Package = World->GetOutermost();
	if (Package->GetName().StartsWith(TEXT("/Temp/")))
	{
		++SaveDialogsShown;
		if (SaveAsAnswers().empty())
		{
			UE::StandIn::ReportUnscriptedDialog(TEXT("Unscripted save dialog for ") + Package->GetName());
			return false;
		}
		const FString PackageName = SaveAsAnswers().front();
		SaveAsAnswers().pop_front();
		if (PackageName.IsEmpty()) return false;
		FString ShortName;
		PackageName.Split(TEXT("/"), nullptr, &ShortName, ESearchCase::CaseSensitive, ESearchDir::FromEnd);
		UPackage* NewPackage = CreatePackage(*PackageName);
		if (!World->Rename(*ShortName, NewPackage)) return false;
		Package->MarkAsGarbage();
		Package = NewPackage;
		UE::StandIn::NoteLevelPackage(PackageName);
	}
	Package->SetDirtyFlag(false);
	UE::StandIn::BroadcastMapChanged(World, EMapChangeType::SaveMap);
	return true;
}

bool FEditorFileUtils::LoadMap(const FString& Filename, bool /*LoadAsTemplate*/, bool /*bShowProgress*/)
{
	FString PackageName = Filename;
	if (!FPackageName::IsValidLongPackageName(PackageName) && !FPackageName::TryConvertFilenameToLongPackageName(Filename, PackageName))
	{
		UE_LOG(LogTemp, Error, TEXT("Cannot load the map %s: it is not in a content folder"), *Filename);
		return false;
	}
	return GEditor && GEditor->LoadMap(PackageName) != nullptr;
}

void FEditorFileUtils::LoadMap()
{
	++LevelPickersShown;
}

bool FEditorFileUtils::IsMapPackageAsset(const FString& ObjectPath)
{
	FString PackageName = ObjectPath;
	int32 Dot = INDEX_NONE;
	if (PackageName.FindChar(TEXT('.'), Dot)) PackageName.LeftInline(Dot);
	if (!FPackageName::IsValidLongPackageName(PackageName)) return false;
	return LevelPackages().Contains(PackageName) || FPackageName::DoesPackageExist(PackageName);
}

void UE::StandIn::ScriptSaveAsAnswer(const FString& PackageName)
{
	SaveAsAnswers().push_back(PackageName);
}

int32 UE::StandIn::GetNumSaveDialogsShown()
{
	return SaveDialogsShown;
}

void UE::StandIn::NoteLevelPackage(const FString& PackageName)
{
	LevelPackages().Add(PackageName);
}

int32 UE::StandIn::GetNumLevelPickersShown()
{
	return LevelPickersShown;
}
