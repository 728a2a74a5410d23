// UMediaProfileSettings: the project's media proxies; UMediaProfileEditorSettings: the user's
// media profile.
#pragma once

#include "MediaAssets/ProxyMediaOutput.h"
#include "MediaAssets/ProxyMediaSource.h"
#include "Profile/MediaProfile.h"

#include "MediaProfileSettings.generated.h"

UCLASS()
class MEDIAFRAMEWORKUTILITIES_API UMediaProfileSettings : public UObject
{
	GENERATED_BODY()

public:
	void SetMediaSourceProxy(const TArray<UProxyMediaSource*>& InProxies) { MediaSourceProxies = InProxies; }
	void SetMediaOutputProxy(const TArray<UProxyMediaOutput*>& InProxies) { MediaOutputProxies = InProxies; }
	const TArray<UProxyMediaSource*>& GetAllMediaSourceProxy() const { return MediaSourceProxies; }
	const TArray<UProxyMediaOutput*>& GetAllMediaOutputProxy() const { return MediaOutputProxies; }

private:
	UPROPERTY()
	TArray<UProxyMediaSource*> MediaSourceProxies;
	UPROPERTY()
	TArray<UProxyMediaOutput*> MediaOutputProxies;
};

UCLASS()
class MEDIAFRAMEWORKUTILITIES_API UMediaProfileEditorSettings : public UObject
{
	GENERATED_BODY()

public:
	void SetUserMediaProfile(UMediaProfile* InMediaProfile) { UserMediaProfile = InMediaProfile; }
	UMediaProfile* GetUserMediaProfile() const { return UserMediaProfile; }

private:
	UPROPERTY()
	UMediaProfile* UserMediaProfile = nullptr;
};
