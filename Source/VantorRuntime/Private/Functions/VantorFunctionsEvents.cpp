/*
 * Connects Blueprint delegates to the runtime's native events and takes them off again. An Add
 * function wraps the delegate in a lambda, hooks that to one event and keeps the handle in the
 * behaviour's list for that event; the matching unbind function walks the list. An event and its
 * list must stay paired the same way in the add, the single unbind and the unbind of all, because
 * a handle means nothing to an event that did not issue it.
 */
#include "VantorFunctions.h"

#include "VantorRuntimeBehaviour.h"
#include "VantorRuntimeDelegates.h"

namespace
{
	// The event's own arguments are not passed on: a Blueprint asks the library for the take or
	// snapshot it needs.
	template <typename EventType>
	void Bind(EventType& Event, TArray<FDelegateHandle>& Handles, const FVantorDynamicDelegate& Delegate)
	{
		const FVantorDynamicDelegate Copy = Delegate;
		// The generic parameter pack lets one lambda fit events of differing signatures. Binding
		// the same delegate twice adds two handlers, so it then runs twice per broadcast.
		Handles.Add(Event.AddLambda([Copy](auto&&...) { Copy.ExecuteIfBound(); }));
	}

	// Removes just the handlers whose handles are in the list, so native listeners of the same
	// event stay bound.
	template <typename EventType>
	void UnbindAll(EventType& Event, TArray<FDelegateHandle>& Handles)
	{
		for (const FDelegateHandle& Handle : Handles)
		{
			if (Handle.IsValid()) Event.Remove(Handle);
		}
		// Spent handles must go, or the next unbind would try to remove them again.
		Handles.Empty();
	}
}

// Works on the behaviour it is handed, not on GetInstance(). An event added to this library needs
// its pair here too, or its handlers outlive this call.
void UVantorFunctions::UnbindAllBlueprintEvents(FVantorRuntimeBehaviour& Behaviour)
{
	UnbindAll(FVantorRuntimeDelegates::OnCoreStartRecording, Behaviour.RecordingStartedHandles);
	UnbindAll(FVantorRuntimeDelegates::OnCoreStopRecording, Behaviour.RecordingStoppedHandles);
	UnbindAll(FVantorRuntimeDelegates::OnSnapshotCreated, Behaviour.CreateSnapshotHandles);
	UnbindAll(FVantorRuntimeDelegates::OnEnterReviewMode, Behaviour.EnterReviewModeHandles);
	UnbindAll(FVantorRuntimeDelegates::OnSelectClipToReview, Behaviour.ReviewClipHandles);
	UnbindAll(FVantorRuntimeDelegates::OnExportRecordings, Behaviour.ExportClipHandles);
}

void UVantorFunctions::AddEventOnRecordingStarted(const FVantorDynamicDelegate& Delegate)
{
	Bind(FVantorRuntimeDelegates::OnCoreStartRecording, FVantorRuntimeBehaviour::GetInstance()->RecordingStartedHandles, Delegate);
}

void UVantorFunctions::AddEventOnRecordingStopped(const FVantorDynamicDelegate& Delegate)
{
	Bind(FVantorRuntimeDelegates::OnCoreStopRecording, FVantorRuntimeBehaviour::GetInstance()->RecordingStoppedHandles, Delegate);
}

void UVantorFunctions::AddEventOnCreateSnapshot(const FVantorDynamicDelegate& Delegate)
{
	Bind(FVantorRuntimeDelegates::OnSnapshotCreated, FVantorRuntimeBehaviour::GetInstance()->CreateSnapshotHandles, Delegate);
}

void UVantorFunctions::AddEventOnEnteredReviewMode(const FVantorDynamicDelegate& Delegate)
{
	Bind(FVantorRuntimeDelegates::OnEnterReviewMode, FVantorRuntimeBehaviour::GetInstance()->EnterReviewModeHandles, Delegate);
}

void UVantorFunctions::AddEventOnReviewClip(const FVantorDynamicDelegate& Delegate)
{
	Bind(FVantorRuntimeDelegates::OnSelectClipToReview, FVantorRuntimeBehaviour::GetInstance()->ReviewClipHandles, Delegate);
}

void UVantorFunctions::AddEventOnExportClip(const FVantorDynamicDelegate& Delegate)
{
	Bind(FVantorRuntimeDelegates::OnExportRecordings, FVantorRuntimeBehaviour::GetInstance()->ExportClipHandles, Delegate);
}

// Drops the delegates of all Blueprints bound through the library, not just the caller's.
void UVantorFunctions::UnbindAllOnRecordingStarted()
{
	UnbindAll(FVantorRuntimeDelegates::OnCoreStartRecording, FVantorRuntimeBehaviour::GetInstance()->RecordingStartedHandles);
}

void UVantorFunctions::UnbindAllOnRecordingStopped()
{
	UnbindAll(FVantorRuntimeDelegates::OnCoreStopRecording, FVantorRuntimeBehaviour::GetInstance()->RecordingStoppedHandles);
}

void UVantorFunctions::UnbindAllOnCreateSnapshot()
{
	UnbindAll(FVantorRuntimeDelegates::OnSnapshotCreated, FVantorRuntimeBehaviour::GetInstance()->CreateSnapshotHandles);
}

void UVantorFunctions::UnbindAllOnEnterReviewMode()
{
	UnbindAll(FVantorRuntimeDelegates::OnEnterReviewMode, FVantorRuntimeBehaviour::GetInstance()->EnterReviewModeHandles);
}

void UVantorFunctions::UnbindAllOnReviewClip()
{
	UnbindAll(FVantorRuntimeDelegates::OnSelectClipToReview, FVantorRuntimeBehaviour::GetInstance()->ReviewClipHandles);
}

void UVantorFunctions::UnbindAllOnExport()
{
	UnbindAll(FVantorRuntimeDelegates::OnExportRecordings, FVantorRuntimeBehaviour::GetInstance()->ExportClipHandles);
}
