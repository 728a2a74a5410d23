/*
 * Reports whether a Multi-User session is running and hands pending changes out once each. Outside
 * a session both takers return false and leave the pending state untouched.
 */
#include "MultiUser/VantorMultiUser.h"

#include "IMultiUserClientModule.h"

#include <utility>

bool FVantorMultiUser::IsRunningMultiUser() const
{
	const TSharedPtr<IConcertSyncClient> SyncClient = IMultiUserClientModule::Get().GetClient();
	return SyncClient.IsValid() && SyncClient->GetConcertClient()->GetCurrentSession().IsValid();
}

bool FVantorMultiUser::RecordingSelected(FVantorIdentifier& Out)
{
	if (!IsRunningMultiUser() || PendingSelectedRecordings.IsEmpty()) return false;
	Out = PendingSelectedRecordings[0];
	// Only the first pending selection is handed out; the others are dropped with it.
	PendingSelectedRecordings.Empty();
	return true;
}

bool FVantorMultiUser::TakeRecordingsModified()
{
	if (!IsRunningMultiUser()) return false;
	return std::exchange(bRecordingsModified, false);
}
