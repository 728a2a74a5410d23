#include "Profile/MediaProfile.h"

#include "Engine/Engine.h"
#include "Profile/IMediaProfileManager.h"

void UMediaProfile::Apply()
{
	if (!GEngine) return;
	if (bOverrideTimecodeProvider) GEngine->SetTimecodeProvider(TimecodeProvider);
	if (bOverrideCustomTimeStep) GEngine->SetCustomTimeStep(CustomTimeStep);
}

UMediaSource* UMediaProfile::GetMediaSource(int32 Index) const
{
	return MediaSources.IsValidIndex(Index) ? MediaSources[Index] : nullptr;
}

UMediaOutput* UMediaProfile::GetMediaOutput(int32 Index) const
{
	return MediaOutputs.IsValidIndex(Index) ? MediaOutputs[Index] : nullptr;
}

IMediaProfileManager& IMediaProfileManager::Get()
{
	static IMediaProfileManager Manager;
	return Manager;
}

void IMediaProfileManager::SetCurrentMediaProfile(UMediaProfile* InMediaProfile)
{
	UMediaProfile* Previous = Current.Get();
	if (Previous == InMediaProfile) return;
	Current = InMediaProfile;
	if (InMediaProfile) InMediaProfile->Apply();
	MediaProfileChanged.Broadcast(Previous, InMediaProfile);
}
