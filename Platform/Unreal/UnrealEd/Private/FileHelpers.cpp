#include "FileHelpers.h"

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
	}
	Package->SetDirtyFlag(false);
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

void UE::StandIn::ScriptSaveAsAnswer(const FString& PackageName)
{
	SaveAsAnswers().push_back(PackageName);
}

int32 UE::StandIn::GetNumSaveDialogsShown()
{
	return SaveDialogsShown;
}
