#include "MultiUser/VantorMultiUser.h"

#include "IConcertClient.h"

#include <utility>

bool FVantorMultiUser::IsRunningMultiUser() const
{
	return IConcertClient::Get().GetCurrentSession().IsValid();
}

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
