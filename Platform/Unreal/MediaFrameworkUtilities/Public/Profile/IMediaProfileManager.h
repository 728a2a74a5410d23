// IMediaProfileManager: the engine's current media profile, applied when it is made current.
#pragma once

#include "Delegates/Delegate.h"
#include "Profile/MediaProfile.h"

class MEDIAFRAMEWORKUTILITIES_API IMediaProfileManager
{
public:
	DECLARE_MULTICAST_DELEGATE_TwoParams(FOnMediaProfileChanged, UMediaProfile* /*Preivous*/, UMediaProfile* /*New*/);

	static IMediaProfileManager& Get();
	UMediaProfile* GetCurrentMediaProfile() const { return Current.Get(); }
	// Applies the new profile and tells the listeners when it differs from the current one.
	void SetCurrentMediaProfile(UMediaProfile* InMediaProfile);
	FOnMediaProfileChanged& OnMediaProfileChanged() { return MediaProfileChanged; }

private:
	TWeakObjectPtr<UMediaProfile> Current;
	FOnMediaProfileChanged MediaProfileChanged;
};
