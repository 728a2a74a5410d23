#include "MultiUser/VantorMultiUser.h"

#include <utility>

bool FVantorMultiUser::RecordingSelected(FVantorIdentifier& Out)
{
	if (!IsRunningMultiUser() || PendingSelectedRecordings.IsEmpty()) return false;
	Out = PendingSelectedRecordings[0];
	PendingSelectedRecordings.Empty();
	return true;
}

bool FVantorMultiUser::TakeRecordingsModified()
{
	if (!IsRunningMultiUser()) return false;
	return std::exchange(bRecordingsModified, false);
}
