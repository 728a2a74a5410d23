// UProxyMediaOutput: a media output that stands for another one, set by the media profile.
#pragma once

#include "MediaOutput.h"

#include "ProxyMediaOutput.generated.h"

UCLASS(BlueprintType)
class MEDIAFRAMEWORKUTILITIES_API UProxyMediaOutput : public UMediaOutput
{
	GENERATED_BODY()

public:
	void SetMediaOutput(UMediaOutput* InMediaOutput) { DynamicOutput = InMediaOutput; }
	UMediaOutput* GetMediaOutput() const { return DynamicOutput; }

private:
	UPROPERTY(Transient)
	UMediaOutput* DynamicOutput = nullptr;
};
