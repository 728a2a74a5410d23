// AVantorHomeActor: the editor's marker of the tracking origin (the core's zero transform): an
// icon with a forward and a down arrow. Moving or editing it in the editor tells its listener,
// which moves the origin.
#pragma once

#include "Components/ArrowComponent.h"
#include "Components/BillboardComponent.h"
#include "CoreMinimal.h"
#include "GameFramework/Actor.h"

#include "VantorHomeActor.generated.h"

class AVantorHomeActor;

DECLARE_DELEGATE_OneParam(FOnHomeActorMoved, AVantorHomeActor*);

/** An actor that handles the Home transform for Vantor. */
UCLASS(ClassGroup = Custom)
class VANTORRUNTIME_API AVantorHomeActor : public AActor
{
	GENERATED_BODY()

public:
	AVantorHomeActor();
	~AVantorHomeActor() override;

	void PostActorCreated() override;
#if WITH_EDITOR
	void PostEditChangeProperty(FPropertyChangedEvent& PropertyChangedEvent) override;
	void PostEditMove(bool bFinished) override;
#endif

	/** Sprite to show for the actor in the world. */
	UPROPERTY(VisibleAnywhere, Instanced)
	UBillboardComponent* SpriteComponent = nullptr;

	/** Forward arrow to show for the actor in the world. */
	UPROPERTY(VisibleAnywhere, Instanced)
	UArrowComponent* ArrowComponent = nullptr;

	/** Down arrow to show for the actor in the world. */
	UPROPERTY(VisibleAnywhere, Instanced)
	UArrowComponent* DownArrowComponent = nullptr;

	// Executed on every move step and edit in the editor.
	FOnHomeActorMoved OnHomeActorMoved;
};
