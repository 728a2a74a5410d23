// APlayerController: the player's controller in a play world; the view is what its view target
// shows.
#pragma once

#include "GameFramework/Actor.h"
#include "UObject/WeakObjectPtr.h"

#include "PlayerController.generated.h"

enum EViewTargetBlendFunction : uint8
{
	VTBlend_Linear,
	VTBlend_Cubic,
	VTBlend_EaseIn,
	VTBlend_EaseOut,
	VTBlend_EaseInOut,
};

// How the view moves from the old view target to the new one.
struct FViewTargetTransitionParams
{
	float BlendTime = 0.0f;
	EViewTargetBlendFunction BlendFunction = VTBlend_Cubic;
	float BlendExp = 2.0f;
	bool bLockOutgoing = false;
};

UCLASS()
class ENGINE_API APlayerController : public AActor
{
	GENERATED_BODY()

public:
	// The stand-in's views do not blend: the new target shows at once.
	void SetViewTarget(AActor* NewViewTarget, FViewTargetTransitionParams TransitionParams = FViewTargetTransitionParams());
	// The controller itself while nothing else is viewed.
	AActor* GetViewTarget() const;

private:
	TWeakObjectPtr<AActor> ViewTarget;
};
