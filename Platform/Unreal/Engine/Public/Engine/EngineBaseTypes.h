// The tick functions of actors and components and the groups a world ticks them in.
#pragma once

#include "CoreTypes.h"

class ULevel;

// A world ticks its groups in this order each frame.
enum ETickingGroup : int
{
	TG_PrePhysics,
	TG_DuringPhysics,
	TG_PostPhysics,
	TG_PostUpdateWork,
	TG_MAX,
};

enum ELevelTick : int
{
	LEVELTICK_TimeOnly,
	LEVELTICK_ViewportsOnly,
	LEVELTICK_All,
	LEVELTICK_PauseTick,
};

// Whether and in which group its owner ticks. An owner that can never tick does not tick,
// enabled or not; nor does one whose function is not registered with its level, which its owner
// does when it joins the world, only when it can ever tick then.
struct ENGINE_API FTickFunction
{
	ETickingGroup TickGroup = TG_PrePhysics;
	bool bCanEverTick = false;
	bool bStartWithTickEnabled = true;

	void SetTickFunctionEnable(bool bInEnabled)
	{
		bEnabledSet = true;
		bEnabled = bInEnabled;
	}
	bool IsTickFunctionEnabled() const { return bEnabledSet ? bEnabled : bStartWithTickEnabled; }

	void RegisterTickFunction(ULevel* Level) { RegisteredLevel = Level; }
	void UnRegisterTickFunction() { RegisteredLevel = nullptr; }
	bool IsTickFunctionRegistered() const { return RegisteredLevel != nullptr; }

private:
	bool bEnabledSet = false;
	bool bEnabled = false;
	ULevel* RegisteredLevel = nullptr;
};

struct ENGINE_API FActorTickFunction : FTickFunction
{
};

struct ENGINE_API FActorComponentTickFunction : FTickFunction
{
};

// What a level viewport looks along: a perspective view or one of the orthographic ones.
enum ELevelViewportType : int
{
	LVT_OrthoXY = 0,
	LVT_OrthoXZ = 1,
	LVT_OrthoYZ = 2,
	LVT_Perspective = 3,
	LVT_OrthoFreelook = 4,
	LVT_OrthoNegativeXY = 5,
	LVT_OrthoNegativeXZ = 6,
	LVT_OrthoNegativeYZ = 7,
	LVT_MAX,
	LVT_None = 255,
};
