// An actor's scene components and their sockets as one flat list, for the target chooser: each
// component, directly followed by its sockets. The chooser shows "None" first, so its position
// of an entry is the entry's flat index plus one.
#pragma once

#include "CoreMinimal.h"
#include "Records/VantorTrackingStructs.h"
#include "UObject/WeakObjectPtr.h"

class AActor;
class USceneComponent;

// The component and socket (NAME_None for the component itself) at the flat index; false, the
// outs untouched, before the first or past the last entry, or for an actor that is gone.
VANTOR_API bool GetComponentAndSocketAtIndex(TWeakObjectPtr<AActor> Actor, int32 Index, USceneComponent*& OutComponent, FName& OutSocket);
// The chooser position of the target's component or socket: 0 when the actor lacks the
// component, -1 when the component lacks the socket or the actor is gone.
VANTOR_API int32 GetSocketIndexOfTarget(const FPlatformTarget& Target);
