/*
 * Keeps a tree of components, each placed relative to its parent. World transforms are computed on
 * request by multiplying up the parent chain, so a moved parent leaves no stale value in its
 * children. World setters convert their pose into the parent's space and then join the relative
 * setters in the Internal functions, which report whether anything changed. Only then does
 * NotifyTransformUpdated tell the component, its listeners and its children, in that order.
 */
#include "Components/SceneComponent.h"

void USceneComponent::SetupAttachment(USceneComponent* InParent, FName InSocketName)
{
	AttachToComponent(InParent, FAttachmentTransformRules::KeepRelativeTransform, InSocketName);
}

bool USceneComponent::AttachToComponent(USceneComponent* Parent, const FAttachmentTransformRules& AttachmentRules, FName InSocketName)
{
	if (Parent == this) return false;
	// A parent that already hangs below this component would close a loop, and
	// GetComponentTransform would recurse without end. With B attached to A, attaching A to B
	// finds A among B's ancestors and returns false, with nothing changed. A null parent passes
	// and leaves the component detached.
	for (USceneComponent* Ancestor = Parent; Ancestor; Ancestor = Ancestor->AttachParent)
	{
		if (Ancestor == this) return false;
	}
	// Must be read before detaching, because the result depends on the parent about to be dropped.
	const FTransform World = GetComponentTransform();
	DetachFromComponent();
	AttachParent = Parent;
	AttachSocketName = InSocketName;
	if (Parent) Parent->AttachChildren.Add(this);
	// The saved location and rotation are expressed anew in the new parent's space. The relative
	// scale is left alone, so the world scale follows the new parent.
	if (AttachmentRules.LocationRule == EAttachmentRule::KeepWorld) SetWorldTransformKeepingScale(World.GetLocation(), World.GetRotation());
	return true;
}

void USceneComponent::DetachFromComponent()
{
	if (AttachParent) AttachParent->AttachChildren.Remove(this);
	AttachParent = nullptr;
	AttachSocketName = NAME_None;
}

void USceneComponent::SetRelativeLocation(const FVector& NewLocation, bool, FHitResult*, ETeleportType)
{
	if (InternalSetRelativeLocationAndRotation(NewLocation, RelativeRotation)) NotifyTransformUpdated();
}

void USceneComponent::SetRelativeRotation(const FRotator& NewRotation, bool, FHitResult*, ETeleportType)
{
	if (InternalSetRelativeLocationAndRotation(RelativeLocation, NewRotation)) NotifyTransformUpdated();
}

void USceneComponent::SetRelativeRotation(const FQuat& NewRotation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	SetRelativeRotation(NewRotation.Rotator(), bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::SetRelativeScale3D(const FVector& NewScale3D)
{
	if (InternalSetRelativeScale3D(NewScale3D)) NotifyTransformUpdated();
}

void USceneComponent::SetRelativeTransform(const FTransform& NewTransform, bool, FHitResult*, ETeleportType)
{
	const bool bMoved = InternalSetRelativeLocationAndRotation(NewTransform.GetLocation(), NewTransform.Rotator());
	const bool bScaled = InternalSetRelativeScale3D(NewTransform.GetScale3D());
	// Both parts are applied before this test, so a change of pose and scale together sends one
	// notification, not two.
	if (bMoved || bScaled) NotifyTransformUpdated();
}

bool USceneComponent::InternalSetRelativeLocationAndRotation(const FVector& NewLocation, const FRotator& NewRotation)
{
	// As the engine: a pose within its tolerance of the current one is no move, and nothing is
	// told of it; the rotation is only replaced when it turned.
	const bool bTurned = !NewRotation.Equals(RelativeRotation);
	if (!bTurned && NewLocation.Equals(RelativeLocation)) return false;
	RelativeLocation = NewLocation;
	if (bTurned) RelativeRotation = NewRotation;
	return true;
}

bool USceneComponent::InternalSetRelativeScale3D(const FVector& NewScale3D)
{
	// An exact comparison, unlike the tolerance used for the pose: even a tiny change of scale
	// counts and is notified.
	if (NewScale3D == RelativeScale3D) return false;
	RelativeScale3D = NewScale3D;
	return true;
}

FTransform USceneComponent::GetParentTransform() const
{
	if (!AttachParent) return FTransform();
	return AttachSocketName.IsNone() ? AttachParent->GetComponentTransform() : AttachParent->GetSocketTransform(AttachSocketName, RTS_World);
}

FTransform USceneComponent::GetComponentTransform() const
{
	// The left transform applies first, then the parent's, and the parent's own call climbs on to
	// the root. A child at relative X 10 under an unrotated parent at X 100 with scale 2 lands at
	// 10 * 2 + 100 = 120.
	return GetRelativeTransform() * GetParentTransform();
}

void USceneComponent::SetWorldTransformKeepingScale(const FVector& NewLocation, const FQuat& NewRotation)
{
	const FTransform Parent = GetParentTransform();
	// Undoes the parent's transform in reverse order: its location, its rotation, then its scale.
	// For an unrotated parent at X 100 with scale 2, world X 120 becomes (120 - 100) / 2 = 10.
	const FVector Local = Parent.GetRotation().UnrotateVector(NewLocation - Parent.GetLocation());
	const FVector Scale = Parent.GetScale3D();
	const FVector NewRelativeLocation(Local.X / Scale.X, Local.Y / Scale.Y, Local.Z / Scale.Z);
	if (InternalSetRelativeLocationAndRotation(NewRelativeLocation, (Parent.GetRotation().Inverse() * NewRotation).Rotator())) NotifyTransformUpdated();
}

void USceneComponent::NotifyTransformUpdated(EUpdateTransformFlags UpdateTransformFlags)
{
	OnUpdateTransform(UpdateTransformFlags);
	TransformUpdated.Broadcast(this, UpdateTransformFlags, ETeleportType::None);
	// Iterates over a copy, because a listener told of the move may attach or detach children and
	// so change AttachChildren during the loop.
	for (USceneComponent* Child : TArray<USceneComponent*>(AttachChildren))
	{
		Child->NotifyTransformUpdated(EUpdateTransformFlags::PropagateFromParent);
	}
}

void USceneComponent::SetWorldLocation(const FVector& NewLocation, bool, FHitResult*, ETeleportType)
{
	SetWorldTransformKeepingScale(NewLocation, GetComponentQuat());
}

void USceneComponent::SetWorldRotation(const FQuat& NewRotation, bool, FHitResult*, ETeleportType)
{
	SetWorldTransformKeepingScale(GetComponentLocation(), NewRotation);
}

void USceneComponent::SetWorldLocationAndRotation(const FVector& NewLocation, const FQuat& NewRotation, bool, FHitResult*, ETeleportType)
{
	SetWorldTransformKeepingScale(NewLocation, NewRotation);
}

// This base version knows no sockets and ignores the name: world space gives the component's own
// transform, any other space the identity.
FTransform USceneComponent::GetSocketTransform(FName, ERelativeTransformSpace TransformSpace) const
{
	return TransformSpace == RTS_World ? GetComponentTransform() : FTransform();
}

void USceneComponent::DestroyComponent(bool bPromoteChildren)
{
	// A copy again, since each child removes itself from AttachChildren as it is attached
	// elsewhere. This has to come before DetachFromComponent, which clears the AttachParent that
	// promoted children are given. Without promotion they become roots; either way they keep their
	// world location and rotation.
	for (USceneComponent* Child : TArray<USceneComponent*>(AttachChildren))
	{
		Child->AttachToComponent(bPromoteChildren ? AttachParent : nullptr, FAttachmentTransformRules::KeepWorldTransform);
	}
	DetachFromComponent();
	UActorComponent::DestroyComponent(bPromoteChildren);
}
