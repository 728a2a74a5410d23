/*
 * Builds the marker for the home position, an icon with two arrows above a movable root, and tells
 * the listener of OnHomeActorMoved when it is moved or edited in the editor. The behaviour holds
 * one home actor; PostActorCreated compares each new one with it and queues a second for cleanup.
 */
#include "Camera/VantorHomeActor.h"

#include "UObject/ConstructorHelpers.h"
#include "VantorRuntimeBehaviour.h"

#define LOCTEXT_NAMESPACE "SpriteCategory"

namespace
{
	const FName SpriteCategoryName(TEXT("Vantor Home Actor"));

	// Shared by both arrows, so that they have the same colour, sprite category and scaling on
	// screen.
	void ShowAsSprite(UArrowComponent* Arrow, USceneComponent* Parent)
	{
		Arrow->ArrowColor = FColor(255, 255, 255);
		Arrow->bTreatAsASprite = true;
		Arrow->SpriteInfo.Category = SpriteCategoryName;
		Arrow->SpriteInfo.DisplayName = LOCTEXT("Vantor Home Actor", "Vantor Home Actor");
		Arrow->SetupAttachment(Parent);
		Arrow->bIsScreenSizeScaled = true;
	}
}

AVantorHomeActor::AVantorHomeActor()
{
	// The icon is looked up once per process.
	struct FConstructorStatics
	{
		ConstructorHelpers::FObjectFinderOptional<UTexture2D> Icon{TEXT("/Vantor/Textures/VantorIcon")};
	};
	static FConstructorStatics ConstructorStatics;

	USceneComponent* Scene = CreateDefaultSubobject<USceneComponent>(TEXT("SceneComponent"));
	Scene->Mobility = EComponentMobility::Movable;
	RootComponent = Scene;

	SpriteComponent = CreateEditorOnlyDefaultSubobject<UBillboardComponent>(TEXT("SpriteComponent0"));
	SpriteComponent->Sprite = ConstructorStatics.Icon.Get();
	SpriteComponent->SpriteInfo.Category = SpriteCategoryName;
	SpriteComponent->SpriteInfo.DisplayName = LOCTEXT("Vantor Home Actor", "Vantor Home Actor");
	SpriteComponent->SetupAttachment(RootComponent);
	// The icon floats 200 units above the root. The arrows are attached to it rather than to the
	// root, so they move up with it.
	SpriteComponent->SetRelativeLocation(FVector(0.0, 0.0, 200.0));
	SpriteComponent->bIsScreenSizeScaled = true;

	ArrowComponent = CreateEditorOnlyDefaultSubobject<UArrowComponent>(TEXT("ForwardArrow"));
	ShowAsSprite(ArrowComponent, SpriteComponent);

	DownArrowComponent = CreateEditorOnlyDefaultSubobject<UArrowComponent>(TEXT("DownArrow"));
	ShowAsSprite(DownArrowComponent, SpriteComponent);
	DownArrowComponent->SetRelativeScale3D(FVector(1.5, 1.5, 1.5));
	// An arrow points along its forward axis; a pitch of -90 degrees turns it straight down.
	DownArrowComponent->SetRelativeRotation(FRotator(-90.0, 0.0, 0.0));
}

AVantorHomeActor::~AVantorHomeActor()
{
	OnHomeActorMoved.Unbind();
}

// A copy of the system's home actor (pasted or duplicated in the editor) is removed at the next
// tick; the behaviour keeps the first.
void AVantorHomeActor::PostActorCreated()
{
	// The behaviour may already hold this very actor, so only a different one marks this as a
	// copy.
	const TWeakObjectPtr<AVantorHomeActor> Existing = FVantorRuntimeBehaviour::GetInstance()->GetHomeActor();
	if (Existing.IsValid() && Existing.Get() != this)
	{
		FVantorRuntimeBehaviour::GetInstance()->AddActorToCleanup(this);
		// A copy skips the base class's step, since it is about to be removed.
		return;
	}
	AActor::PostActorCreated();
}

#if WITH_EDITOR
void AVantorHomeActor::PostEditChangeProperty(FPropertyChangedEvent& PropertyChangedEvent)
{
	// The base class goes first, so that the listener sees the actor with the edit applied.
	AActor::PostEditChangeProperty(PropertyChangedEvent);
	OnHomeActorMoved.ExecuteIfBound(this);
}

// The editor calls this during a drag as well as at its end. bFinished is not tested, so the
// listener follows the whole drag and should be cheap to run.
void AVantorHomeActor::PostEditMove(bool bFinished)
{
	AActor::PostEditMove(bFinished);
	OnHomeActorMoved.ExecuteIfBound(this);
}
#endif

#undef LOCTEXT_NAMESPACE
