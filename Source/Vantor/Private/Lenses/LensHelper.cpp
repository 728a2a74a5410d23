#include "Lenses/LensHelper.h"

#include "Misc/FileHelper.h"
#include "VantorEditorLog.h"

void LensHelper::ImportULensFile(const FString& FilePath)
{
	// An unreadable file reads as empty text, which is no JSON object.
	FString Text;
	FFileHelper::LoadFileToString(Text, *FilePath);
	if (Text.IsEmpty())
	{
		UE_LOG(VantorLog, Error, TEXT("Failed to import .ulens file!"));
	}
}
