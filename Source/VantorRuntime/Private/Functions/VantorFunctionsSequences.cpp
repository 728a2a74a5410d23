#include "VantorFunctions.h"

#include "Converters/SceneConverters.h"

#include "Tessaly/API/RecApi.h"

ULevelSequence* UVantorFunctions::GetMasterSequence()
{
	Tessaly::MasterSequenceSettings Settings;
	Tessaly::API::REC_GetMasterSequenceSettings(&Settings);
	return MasterSequenceSettingsToLevelSequence(Settings);
}
