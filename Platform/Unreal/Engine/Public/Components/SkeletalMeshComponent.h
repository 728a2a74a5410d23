// USkeletalMeshComponent: draws a skinned mesh posed by its animation. Headless there are no
// bones: the refresh calls are only recorded, in order, so a caller's sequence can be checked.
#pragma once

#include "Components/PrimitiveComponent.h"

#include "SkeletalMeshComponent.generated.h"

UCLASS()
class ENGINE_API USkeletalMeshComponent : public UPrimitiveComponent
{
	GENERATED_BODY()

public:
	void TickAnimation(float /*DeltaTime*/, bool /*bNeedsValidRootMotion*/) { Record(TEXT("TickAnimation")); }
	void RefreshBoneTransforms() { Record(TEXT("RefreshBoneTransforms")); }
	void RefreshFollowerComponents() { Record(TEXT("RefreshFollowerComponents")); }
	void FinalizeBoneTransform() { Record(TEXT("FinalizeBoneTransform")); }
	void MarkRenderTransformDirty() { Record(TEXT("MarkRenderTransformDirty")); }
	void MarkRenderDynamicDataDirty() { Record(TEXT("MarkRenderDynamicDataDirty")); }
	void UpdateComponentToWorld() { Record(TEXT("UpdateComponentToWorld")); }

	// The stand-in's record of the calls above.
	const TArray<FString>& GetRecordedRefreshCalls() const { return RecordedRefreshCalls; }

private:
	void Record(const TCHAR* Call) { RecordedRefreshCalls.Add(Call); }

	TArray<FString> RecordedRefreshCalls;
};
