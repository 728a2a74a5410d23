#include "Review/MasterSequenceResolver.h"

#include "Converters/SceneConverters.h"
#include "LevelSequence.h"

#include "Tessaly/API/RevApi.h"

template <typename FReadSettings>
ULevelSequence* FMasterSequenceResolver::ResolveCounted(FResolved& Resolved, uint32 RecordingId, bool* bOutRead, FReadSettings ReadSettings)
{
	// Counted before the read: a change made during it moves the count past the one kept.
	const uint64 ChangeCount = Tessaly::API::REV_GetMasterSequenceChangeCount();
	if (Resolved.ChangeCount.IsSet() && Resolved.ChangeCount.GetValue() == ChangeCount && Resolved.RecordingId == RecordingId)
	{
		if (bOutRead) *bOutRead = Resolved.bRead;
		if (!Resolved.bRead || Resolved.Path.empty() || Resolved.bHasMasterSequence == 0) return nullptr;
		if (ULevelSequence* Kept = Resolved.bFound ? Resolved.Sequence.Get() : nullptr) return Kept;
	}
	Tessaly::MasterSequenceSettings Settings;
	const bool bRead = ReadSettings(Settings);
	if (bOutRead) *bOutRead = bRead;
	ULevelSequence* Sequence = Resolve(Resolved, bRead, Settings);
	Resolved.ChangeCount = ChangeCount;
	Resolved.RecordingId = RecordingId;
	return Sequence;
}

ULevelSequence* FMasterSequenceResolver::ResolveReviewMasterSequence(bool* bOutRead)
{
	// The review's take is one of the counted changes.
	return ResolveCounted(Review, 0, bOutRead, [](Tessaly::MasterSequenceSettings& Settings) { return Tessaly::API::REV_GetReviewMasterSequenceSettings(&Settings); });
}

ULevelSequence* FMasterSequenceResolver::ResolveRecordingMasterSequence(uint32 RecordingId, bool* bOutRead)
{
	return ResolveCounted(Recording, RecordingId, bOutRead, [RecordingId](Tessaly::MasterSequenceSettings& Settings) {
		return Tessaly::API::REV_GetMasterSequenceSettings(static_cast<int32>(RecordingId), &Settings);
	});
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
