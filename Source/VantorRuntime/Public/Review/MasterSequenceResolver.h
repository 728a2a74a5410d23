// FMasterSequenceResolver: the level sequences that takes name as their master sequence, found
// (else loaded) from the path in their master-sequence settings only when the settings (another
// reviewed take's among them) or the sequence itself changed; a sequence that goes is forgotten
// (weak pointer). The review's settings are the reviewed take's with the review's overrides; a
// take's are its stored ones. The settings are read again only once the core's count of their
// changes has moved.
#pragma once

#include "CoreMinimal.h"
#include "Misc/Optional.h"
#include "UObject/WeakObjectPtr.h"

#include "Tessaly/ProjectRecords.h"

#include <string>

class ULevelSequence;

class VANTORRUNTIME_API FMasterSequenceResolver
{
public:
	// The reviewed take's master sequence; null without a review or a sequence that resolves.
	// bOutRead says whether there were settings to read.
	ULevelSequence* ResolveReviewMasterSequence(bool* bOutRead = nullptr);
	// The take's stored master sequence; null without such a take or a sequence that resolves.
	ULevelSequence* ResolveRecordingMasterSequence(uint32 RecordingId, bool* bOutRead = nullptr);

private:
	// What a sequence was last resolved from, and what it gave.
	struct FResolved
	{
		// The core's change count the settings were read at, and the take they were read for.
		TOptional<uint64> ChangeCount;
		uint32 RecordingId = 0;
		bool bRead = false;
		int32 bHasMasterSequence = 0;
		std::string Path;
		TWeakObjectPtr<ULevelSequence> Sequence;
		bool bFound = false;
	};

	// The kept answer while the core counted no change and the sequence found is still there; else
	// the settings ReadSettings gives, resolved.
	template <typename FReadSettings>
	static ULevelSequence* ResolveCounted(FResolved& Resolved, uint32 RecordingId, bool* bOutRead, FReadSettings ReadSettings);
	static ULevelSequence* Resolve(FResolved& Resolved, bool bRead, const Tessaly::MasterSequenceSettings& Settings);

	FResolved Review;
	FResolved Recording;
};
