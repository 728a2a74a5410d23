/*
 * Runs one engine frame and keeps the list of world contexts. A tick settles the frame time first,
 * then ticks the worlds that the contexts hold at that moment. The timecode provider and the
 * custom time step are swapped the same way: the old one is shut down before the new one is
 * initialized.
 */
#include "Engine/Engine.h"

#include "CoreGlobals.h"
#include "Misc/App.h"

UEngine* GEngine = nullptr;

void UEngine::Tick(float DeltaSeconds, bool)
{
	++GFrameCounter;
	// The frame's time comes from the timecode provider while it is synchronized.
	if (TimecodeProvider && TimecodeProvider->GetSynchronizationState() == ETimecodeProviderSynchronizationState::Synchronized)
	{
		const FFrameRate Rate(30, 1);
		FApp::SetCurrentFrameTime(FQualifiedFrameTime(TimecodeProvider->GetTimecode(), Rate));
	}
	else
	{
		FApp::InvalidateCurrentFrameTime();
	}
	// A world made by a tick ticks from the next frame.
	TArray<UWorld*> Worlds;
	for (const FWorldContext& Context : WorldContexts)
	{
		if (Context.World()) Worlds.Add(Context.World());
	}
	for (UWorld* World : Worlds)
	{
		// The tick of an earlier world may have destroyed this one, so it is checked just before
		// use.
		if (IsValid(World)) World->Tick(LEVELTICK_All, DeltaSeconds);
	}
}

bool UEngine::SetTimecodeProvider(UTimecodeProvider* Provider)
{
	if (Provider == TimecodeProvider) return true;
	if (TimecodeProvider) TimecodeProvider->Shutdown(this);
	TimecodeProvider = Provider;
	// Null clears the provider and counts as success. A provider that fails to initialize stays
	// set.
	return !TimecodeProvider || TimecodeProvider->Initialize(this);
}

bool UEngine::SetCustomTimeStep(UEngineCustomTimeStep* TimeStep)
{
	if (TimeStep == CustomTimeStep) return true;
	if (CustomTimeStep) CustomTimeStep->Shutdown(this);
	CustomTimeStep = TimeStep;
	return !CustomTimeStep || CustomTimeStep->Initialize(this);
}

FWorldContext& UEngine::CreateNewWorldContext(EWorldType::Type WorldType)
{
	TUniquePtr<FWorldContext> Context = MakeUnique<FWorldContext>();
	Context->WorldType = WorldType;
	return WorldContexts.Add(MoveTemp(Context));
}

void UEngine::DestroyWorldContext(UWorld* World)
{
	for (int32 Index = 0; Index < WorldContexts.Num(); ++Index)
	{
		// Only the first match is removed, and returning at once means the shifted indices are not
		// used.
		if (WorldContexts[Index].World() == World)
		{
			WorldContexts.RemoveAt(Index);
			return;
		}
	}
}

FWorldContext* UEngine::GetWorldContextFromWorld(const UWorld* World)
{
	for (FWorldContext& Context : WorldContexts)
	{
		if (Context.World() == World) return &Context;
	}
	return nullptr;
}
