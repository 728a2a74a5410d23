#include "Editor.h"
#include "MapChangeBroadcast.h"

#include "CanvasTypes.h"
#include "FileHelpers.h"
#include "GameFramework/PlayerController.h"
#include "LevelEditor.h"
#include "LevelEditorViewport.h"
#include "Modules/ModuleManager.h"
#include "RHI.h"
#include "Selection.h"
#include "UObject/UObjectGlobals.h"

UEditorEngine* GEditor = nullptr;

FEditorDelegates::FOnPIEEvent FEditorDelegates::BeginPIE;
FEditorDelegates::FOnPIEEvent FEditorDelegates::PostPIEStarted;
FEditorDelegates::FOnPIEEvent FEditorDelegates::PrePIEEnded;
FEditorDelegates::FOnPIEEvent FEditorDelegates::EndPIE;
FEditorDelegates::FOnMapChanged FEditorDelegates::MapChange;
FEditorDelegates::FOnAssetsCanDelete FEditorDelegates::OnAssetsCanDelete;

IMPLEMENT_MODULE(FLevelEditorModule, LevelEditor)

void UE::StandIn::BroadcastMapChanged(UWorld* World, EMapChangeType Type)
{
	if (FLevelEditorModule* LevelEditor = FModuleManager::GetModulePtr<FLevelEditorModule>(TEXT("LevelEditor")))
	{
		LevelEditor->OnMapChanged().Broadcast(World, Type);
	}
}

void UEditorEngine::Tick(float DeltaSeconds, bool bIdleMode)
{
	UEngine::Tick(DeltaSeconds, bIdleMode);
	// A tick may add or remove clients.
	const TArray<FLevelEditorViewportClient*> Clients = LevelViewportClients;
	for (FLevelEditorViewportClient* Client : Clients)
	{
		if (LevelViewportClients.Contains(Client)) Client->Tick(DeltaSeconds);
	}
	DrawInvalidatedViewports();
	if (bEndRequested)
	{
		bEndRequested = false;
		EndPlayMap();
	}
	if (bPlayRequested)
	{
		bPlayRequested = false;
		StartPlayInEditorSession();
	}
}

UEditorSubsystem* UEditorEngine::GetEditorSubsystemBase(UClass* SubsystemClass)
{
	for (UEditorSubsystem* Subsystem : EditorSubsystems)
	{
		if (Subsystem->GetClass() == SubsystemClass) return Subsystem;
	}
	return EditorSubsystems.Add_GetRef(NewObject<UEditorSubsystem>(this, SubsystemClass));
}

FWorldContext& UEditorEngine::GetEditorWorldContext()
{
	for (const FWorldContext& Context : GetWorldContexts())
	{
		if (Context.WorldType == EWorldType::Editor) return const_cast<FWorldContext&>(Context);
	}
	return CreateNewWorldContext(EWorldType::Editor);
}

AActor* UEditorEngine::AddActor(ULevel* InLevel, UClass* Class, const FTransform& Transform, bool, EObjectFlags ObjectFlags, bool bSelectActor)
{
	UWorld* World = InLevel ? InLevel->GetWorld() : nullptr;
	if (!World) return nullptr;
	FActorSpawnParameters SpawnParameters;
	SpawnParameters.OverrideLevel = InLevel;
	SpawnParameters.ObjectFlags = ObjectFlags;
	AActor* Actor = World->SpawnActor(Class, Transform, SpawnParameters);
	if (Actor && bSelectActor)
	{
		SelectNone(false, true, false);
		SelectActor(Actor, true, true);
	}
	return Actor;
}

USelection* UEditorEngine::GetSelectedActors() const
{
	if (!SelectedActors) SelectedActors = NewObject<USelection>(const_cast<UEditorEngine*>(this), USelection::StaticClass(), TEXT("SelectedActors"), RF_Transactional);
	return SelectedActors;
}

void UEditorEngine::SelectNone(bool bNoteSelectionChange, bool, bool)
{
	GetSelectedActors()->DeselectAll();
	if (bNoteSelectionChange) NoteSelectionChange();
}

void UEditorEngine::SelectActor(AActor* Actor, bool bInSelected, bool bNotify, bool bSelectEvenIfHidden, bool)
{
	if (!Actor) return;
	if (bInSelected && Actor->IsTemporarilyHiddenInEditor() && !bSelectEvenIfHidden) return;
	GetSelectedActors()->Select(Actor, bInSelected);
	if (bNotify) NoteSelectionChange();
}

void UEditorEngine::NoteSelectionChange(bool)
{
	++NumSelectionChangeNotices;
}

UWorld* UEditorEngine::NewMap()
{
	UWorld* World = ReplaceEditorWorld(FString::Printf(TEXT("/Temp/Untitled_%d"), ++UntitledCount));
	UE::StandIn::BroadcastMapChanged(World, EMapChangeType::NewMap);
	return World;
}

UWorld* UEditorEngine::LoadMap(const FString& PackageName)
{
	UWorld* World = ReplaceEditorWorld(PackageName);
	UE::StandIn::BroadcastMapChanged(World, EMapChangeType::LoadMap);
	return World;
}

UWorld* UEditorEngine::ReplaceEditorWorld(const FString& PackageName)
{
	FWorldContext& Context = GetEditorWorldContext();
	if (UWorld* Old = Context.World())
	{
		UE::StandIn::BroadcastMapChanged(Old, EMapChangeType::TearDownWorld);
		FEditorDelegates::MapChange.Broadcast(MapChangeEventFlags::WorldTornDown);
		Old->RemoveFromRoot();
		Old->DestroyWorld();
	}
	UWorld* World = UWorld::CreateWorld(EWorldType::Editor, PackageName);
	World->AddToRoot();
	UE::StandIn::NoteLevelPackage(PackageName);
	Context.SetCurrentWorld(World);
	FEditorDelegates::MapChange.Broadcast(MapChangeEventFlags::NewMap);
	return World;
}

void UEditorEngine::RedrawAllViewports(bool bInvalidateHitProxies)
{
	++NumRedrawRequests;
	for (FLevelEditorViewportClient* Client : LevelViewportClients) Client->Invalidate(true, bInvalidateHitProxies);
}

void UEditorEngine::DrawInvalidatedViewports()
{
	// A draw may add or remove clients.
	const TArray<FLevelEditorViewportClient*> Clients = LevelViewportClients;
	for (FLevelEditorViewportClient* Client : Clients)
	{
		if (!LevelViewportClients.Contains(Client) || !Client->NeedsRedraw() || !Client->Viewport) continue;
		const FIntPoint Size = Client->Viewport->GetSizeXY();
		if (Size.X <= 0 || Size.Y <= 0) continue;
		Client->bNeedsRedraw = false;
		FCanvas Canvas(Client->Viewport, nullptr, Client->GetWorld(), GMaxRHIFeatureLevel);
		Client->Draw(Client->Viewport, &Canvas);
	}
}

void UEditorEngine::RequestPlaySession()
{
	bPlayRequested = !PlayWorld;
}

void UEditorEngine::RequestEndPlayMap()
{
	bEndRequested = PlayWorld != nullptr;
}

void UEditorEngine::StartPlayInEditorSession()
{
	FEditorDelegates::BeginPIE.Broadcast(false);
	UWorld* EditorWorld = GetEditorWorldContext().World();
	FString EditorPackage = EditorWorld ? EditorWorld->GetOutermost()->GetName() : FString(TEXT("/Temp/Untitled"));
	FString Folder, Leaf;
	EditorPackage.Split(TEXT("/"), &Folder, &Leaf, ESearchCase::CaseSensitive, ESearchDir::FromEnd);
	PlayWorld = UWorld::CreateWorld(EWorldType::PIE, Folder + TEXT("/UEDPIE_0_") + Leaf);
	CreateNewWorldContext(EWorldType::PIE).SetCurrentWorld(PlayWorld);
	PlayWorld->SpawnActor<APlayerController>(FVector::ZeroVector, FRotator::ZeroRotator);
	FEditorDelegates::PostPIEStarted.Broadcast(false);
}

void UEditorEngine::EndPlayMap()
{
	FEditorDelegates::PrePIEEnded.Broadcast(false);
	FEditorDelegates::EndPIE.Broadcast(false);
	DestroyWorldContext(PlayWorld);
	PlayWorld->DestroyWorld();
	PlayWorld = nullptr;
}
