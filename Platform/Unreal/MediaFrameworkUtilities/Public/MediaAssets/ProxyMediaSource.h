// UProxyMediaSource: a media source that stands for another one, set by the media profile.
#pragma once

#include "MediaSource.h"

#include "ProxyMediaSource.generated.h"

UCLASS(BlueprintType)
class MEDIAFRAMEWORKUTILITIES_API UProxyMediaSource : public UMediaSource
{
	GENERATED_BODY()

public:
	void SetMediaSource(UMediaSource* InMediaSource) { DynamicSource = InMediaSource; }
	UMediaSource* GetMediaSource() const { return DynamicSource; }

private:
	UPROPERTY(Transient)
	UMediaSource* DynamicSource = nullptr;
};
