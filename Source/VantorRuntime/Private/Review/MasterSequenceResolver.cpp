#include "Review/MasterSequenceResolver.h"

#include "Converters/SceneConverters.h"
#include "LevelSequence.h"

#include "Tessaly/API/RevApi.h"

ULevelSequence* FMasterSequenceResolver::ResolveReviewMasterSequence(bool* bOutRead)
{
	Tessaly::MasterSequenceSettings Settings;
	const bool bRead = Tessaly::API::REV_GetReviewMasterSequenceSettings(&Settings);
	if (bOutRead) *bOutRead = bRead;
	return Resolve(Review, bRead, Settings);
}

ULevelSequence* FMasterSequenceResolver::ResolveRecordingMasterSequence(uint32 RecordingId, bool* bOutRead)
{
	Tessaly::MasterSequenceSettings Settings;
	const bool bRead = Tessaly::API::REV_GetMasterSequenceSettings(static_cast<int32>(RecordingId), &Settings);
	if (bOutRead) *bOutRead = bRead;
	return Resolve(Recording, bRead, Settings);
}

ULevelSequence* FMasterSequenceResolver::Resolve(FResolved& Resolved, bool bRead, const Tessaly::MasterSequenceSettings& Settings)
{
	const char* Path = Settings.MasterSequence.Asset.c_str();
	const bool bSame = Resolved.bRead == bRead && Resolved.bHasMasterSequence == Settings.bHasMasterSequence && Resolved.Path == (Path ? Path : "");
	// A sequence found before and still there is the answer; one that went, or was never
	// found, is looked for again (only in memory while the settings stay the same).
	if (bSame && Resolved.bFound)
	{
		if (ULevelSequence* Kept = Resolved.Sequence.Get()) return Kept;
	}
	else if (bSame)
	{
		if (!bRead || Resolved.Path.empty() || Settings.bHasMasterSequence == 0) return nullptr;
		ULevelSequence* Found = Cast<ULevelSequence>(StaticFindObject(ULevelSequence::StaticClass(), nullptr, *CoreStringToFString(Settings.MasterSequence.Asset)));
		Resolved.Sequence = Found;
		Resolved.bFound = Found != nullptr;
		return Found;
	}
	Resolved.bRead = bRead;
	Resolved.bHasMasterSequence = Settings.bHasMasterSequence;
	Resolved.Path = Path ? Path : "";
	ULevelSequence* Sequence = bRead ? MasterSequenceSettingsToLevelSequence(Settings) : nullptr;
	Resolved.Sequence = Sequence;
	Resolved.bFound = Sequence != nullptr;
	return Sequence;
}
