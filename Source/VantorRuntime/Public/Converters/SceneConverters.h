// The master-sequence settings between the core's record and the engine's level sequences.
#pragma once

#include "Converters/CoreTextConverters.h"
#include "LevelSequence.h"
#include "UObject/UObjectGlobals.h"

#include "Tessaly/ProjectRecords.h"

// The level sequence at the settings' object path: null when the settings name none, or no
// sequence is found there.
inline ULevelSequence* MasterSequenceSettingsToLevelSequence(const Tessaly::MasterSequenceSettings& Settings)
{
	const FString Path = CoreStringToFString(Settings.MasterSequence.Asset);
	if (Path.IsEmpty() || Settings.bHasMasterSequence == 0) return nullptr;
	return Cast<ULevelSequence>(StaticFindObject(ULevelSequence::StaticClass(), nullptr, *Path));
}
