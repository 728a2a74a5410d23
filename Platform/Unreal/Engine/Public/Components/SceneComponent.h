// USceneComponent: a component with a transform relative to the component it is attached to.
// The world transform is the relative transform composed with the parent's (or the parent's
// socket's) world transform, so moving a parent moves its children. As in the engine, a set that
// changes nothing (within the engine's tolerance for location and rotation) is no move: nothing
// is told of it.
#pragma once

#include "Components/ActorComponent.h"

#include "SceneComponent.generated.h"

struct FHitResult;

// Why a component's world transform changed: its own move, or its parent's.
enum class EUpdateTransformFlags : int32
{
	None = 0x0,
	SkipPhysicsUpdate = 0x1,
	PropagateFromParent = 0x2,
	OnlyUpdateIfUsingSocket = 0x4,
};

UCLASS()
class ENGINE_API USceneComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	DECLARE_EVENT_ThreeParams(USceneComponent, FTransformUpdated, USceneComponent*, EUpdateTransformFlags, ETeleportType);
	// After every change of the world transform, its own or a parent's.
	FTransformUpdated TransformUpdated;

	// Before registration (in a constructor): the parent to attach to.
	void SetupAttachment(USceneComponent* InParent, FName InSocketName = NAME_None);
	bool AttachToComponent(USceneComponent* Parent, const FAttachmentTransformRules& AttachmentRules, FName InSocketName = NAME_None);
	void DetachFromComponent();
	USceneComponent* GetAttachParent() const { return AttachParent; }
	FName GetAttachSocketName() const { return AttachSocketName; }
	const TArray<USceneComponent*>& GetAttachChildren() const { return AttachChildren; }

	FVector GetRelativeLocation() const { return RelativeLocation; }
	FRotator GetRelativeRotation() const { return RelativeRotation; }
	FVector GetRelativeScale3D() const { return RelativeScale3D; }
	FTransform GetRelativeTransform() const { return FTransform(RelativeRotation, RelativeLocation, RelativeScale3D); }
	void SetRelativeLocation(const FVector& NewLocation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	void SetRelativeRotation(const FRotator& NewRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	void SetRelativeRotation(const FQuat& NewRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	void SetRelativeScale3D(const FVector& NewScale3D);
	void SetRelativeTransform(const FTransform& NewTransform, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);

	FTransform GetComponentTransform() const;
	FVector GetComponentLocation() const { return GetComponentTransform().GetLocation(); }
	FQuat GetComponentQuat() const { return GetComponentTransform().GetRotation(); }
	FRotator GetComponentRotation() const { return GetComponentQuat().Rotator(); }
	void SetWorldLocation(const FVector& NewLocation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	void SetWorldRotation(const FQuat& NewRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	void SetWorldLocationAndRotation(const FVector& NewLocation, const FQuat& NewRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);

	// A plain scene component has no sockets; meshes have theirs.
	virtual bool DoesSocketExist(FName /*InSocketName*/) const { return false; }
	virtual TArray<FName> GetAllSocketNames() const { return {}; }
	// Without that socket, the component's own transform.
	virtual FTransform GetSocketTransform(FName InSocketName, ERelativeTransformSpace TransformSpace = RTS_World) const;

	void DestroyComponent(bool bPromoteChildren = false) override;

	// Whether it renders; a hidden component's children may still show.
	bool IsVisible() const { return bVisible; }
	void SetVisibility(bool bNewVisibility) { bVisible = bNewVisibility; }

	EComponentMobility::Type Mobility = EComponentMobility::Movable;

protected:
	// After every change of its world transform, its own or a parent's.
	virtual void OnUpdateTransform(EUpdateTransformFlags /*UpdateTransformFlags*/, ETeleportType /*Teleport*/ = ETeleportType::None) {}

private:
	// Each false, changing nothing, when the value is already the component's.
	bool InternalSetRelativeLocationAndRotation(const FVector& NewLocation, const FRotator& NewRotation);
	bool InternalSetRelativeScale3D(const FVector& NewScale3D);
	// Tells this component and everything attached below it that their world transforms moved.
	void NotifyTransformUpdated(EUpdateTransformFlags UpdateTransformFlags = EUpdateTransformFlags::None);

	// The world transform the relative transform is relative to.
	FTransform GetParentTransform() const;
	void SetWorldTransformKeepingScale(const FVector& NewLocation, const FQuat& NewRotation);

	USceneComponent* AttachParent = nullptr;
	FName AttachSocketName;
	TArray<USceneComponent*> AttachChildren;
	FVector RelativeLocation = FVector::ZeroVector;
	FRotator RelativeRotation = FRotator::ZeroRotator;
	FVector RelativeScale3D = FVector::OneVector;
	bool bVisible = true;
};
