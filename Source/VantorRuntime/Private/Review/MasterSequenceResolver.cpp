#include "Review/MasterSequenceResolver.h"

#include "Converters/SceneConverters.h"
#include "LevelSequence.h"

#include "Tessaly/API/RevApi.h"

ULevelSequence* FMasterSequenceResolver::ResolveReviewMasterSequence(bool* bOutRead)
{
	const bool bRead = Tessaly::API::REV_GetReviewMasterSequenceSettings(&Review.Settings);
	if (bOutRead) *bOutRead = bRead;
	return Resolve(Review, bRead);
}

ULevelSequence* FMasterSequenceResolver::ResolveRecordingMasterSequence(uint32 RecordingId, bool* bOutRead)
{
	const bool bRead = Tessaly::API::REV_GetMasterSequenceSettings(static_cast<int32>(RecordingId), &Recording.Settings);
	if (bOutRead) *bOutRead = bRead;
	return Resolve(Recording, bRead);
}

ULevelSequence* FMasterSequenceResolver::Resolve(FResolved& Resolved, bool bRead)
{
	// A failed read leaves the record as it was: no settings count as empty ones.
	if (!bRead) Resolved.Settings = Tessaly::MasterSequenceSettings();
	const Tessaly::MasterSequenceSettings& Settings = Resolved.Settings;
	const bool bSame = Resolved.bRead == bRead && Resolved.bHasMasterSequence == Settings.bHasMasterSequence && Resolved.Path == Settings.MasterSequence.Asset;
	// A sequence found before and still there is the answer; one that went, or was never
	// found, is looked for again (only in memory while the settings stay the same).
	if (bSame && Resolved.bFound)
	{
		if (ULevelSequence* Kept = Resolved.Sequence.Get()) return Kept;
	}
	else if (bSame)
	{
		if (!bRead || Resolved.Path == String() || Settings.bHasMasterSequence == 0) return nullptr;
		ULevelSequence* Found = Cast<ULevelSequence>(StaticFindObject(ULevelSequence::StaticClass(), nullptr, *CoreStringToFString(Settings.MasterSequence.Asset)));
		Resolved.Sequence = Found;
		Resolved.bFound = Found != nullptr;
		return Found;
	}
	Resolved.bRead = bRead;
	Resolved.bHasMasterSequence = Settings.bHasMasterSequence;
	Resolved.Path = Settings.MasterSequence.Asset;
	ULevelSequence* Sequence = bRead ? MasterSequenceSettingsToLevelSequence(Settings) : nullptr;
	Resolved.Sequence = Sequence;
	Resolved.bFound = Sequence != nullptr;
	return Sequence;
}
