/*
 * Both functions walk the components in the order GetComponents returns them, with Base as the
 * flat index of the current component and its sockets right after it. They must advance Base
 * alike, or a chosen entry would no longer map back to its own position.
 */
#include "Reflection/ComponentSockets.h"

#include "Components/SceneComponent.h"
#include "GameFramework/Actor.h"

namespace
{
	TArray<USceneComponent*> SceneComponentsOf(const AActor& Actor)
	{
		TArray<USceneComponent*> Components;
		// False leaves out the components of child actors.
		Actor.GetComponents(Components, false);
		return Components;
	}
}

bool GetComponentAndSocketAtIndex(TWeakObjectPtr<AActor> Actor, int32 Index, USceneComponent*& OutComponent, FName& OutSocket)
{
	const AActor* Owner = Actor.Get();
	if (!IsValid(Owner) || Index < 0) return false;
	int32 Base = 0;
	for (USceneComponent* Component : SceneComponentsOf(*Owner))
	{
		const TArray<FName> Sockets = Component->GetAllSocketNames();
		if (Index == Base)
		{
			OutComponent = Component;
			OutSocket = NAME_None;
			return true;
		}
		if (Index < Base + Sockets.Num() + 1)
		{
			OutComponent = Component;
			// If the first component has two sockets, index 2 is its socket 2 - 0 - 1 = 1, and the
			// next component starts at Base 3.
			OutSocket = Sockets[Index - Base - 1];
			return true;
		}
		Base += Sockets.Num() + 1;
	}
	return false;
}

int32 GetSocketIndexOfTarget(const FPlatformTarget& Target)
{
	const AActor* Owner = Target.Actor.Get();
	if (!IsValid(Owner)) return -1;
	int32 Base = 0;
	for (const USceneComponent* Component : SceneComponentsOf(*Owner))
	{
		const TArray<FName> Sockets = Component->GetAllSocketNames();
		if (Component->GetFName() == Target.Component)
		{
			if (Target.Socket == NAME_None) return Base + 1;
			const int32 Socket = Sockets.Find(Target.Socket);
			// One step passes "None" and one the component: the first socket of the first
			// component is at position 2.
			return Socket == INDEX_NONE ? -1 : Base + 2 + Socket;
		}
		Base += Sockets.Num() + 1;
	}
	return 0;
}
