// What the editor behaviour's target tracking resolves a platform or focus target to.
#pragma once

#include "Components/SceneComponent.h"
#include "Records/VantorTrackingStructs.h"

// The scene component of the target's actor named as the target's component; null without one.
VANTOR_API USceneComponent* ResolvePlatformTargetComponent(const FPlatformTarget& Target);
