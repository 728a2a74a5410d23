// UEditorEngine: the editor's engine, with its editor world and play-in-editor sessions. A play
// session is requested and starts or ends on the next engine tick, as in the editor.
#pragma once

#include "EditorSubsystem.h"
#include "Engine/Engine.h"

#include "EditorEngine.generated.h"

class FLevelEditorViewportClient;
class FViewport;
class USelection;

UCLASS()
class UNREALED_API UEditorEngine : public UEngine
{
	GENERATED_BODY()

public:
	void Tick(float DeltaSeconds, bool bIdleMode) override;

	FWorldContext& GetEditorWorldContext();
	// Places an actor of Class in the level as the editor's placement does: spawned at Transform
	// with ObjectFlags, then made the only selected actor when bSelectActor is set. Null when the
	// spawn fails.
	AActor* AddActor(ULevel* InLevel, UClass* Class, const FTransform& Transform, bool bSilent = false,
		EObjectFlags ObjectFlags = RF_Transactional, bool bSelectActor = true);
	// The selected actors of the level, in the order they were selected.
	USelection* GetSelectedActors() const;
	// Deselects every actor (and, in the editor, BSP surfaces).
	virtual void SelectNone(bool bNoteSelectionChange, bool bDeselectBSPSurfs, bool WarnAboutManyActors = true);
	// Selects or deselects the actor; a hidden one is selected only when bSelectEvenIfHidden.
	virtual void SelectActor(AActor* Actor, bool bInSelected, bool bNotify, bool bSelectEvenIfHidden = false, bool bForceRefresh = false);
	// Tells the editor that the selection changed. Headless the notices are only counted.
	virtual void NoteSelectionChange(bool bNotify = true);
	int32 GetNumSelectionChangeNotices() const { return NumSelectionChangeNotices; }

	// Replaces the editor world with a new unsaved one, "/Temp/Untitled_N".
	UWorld* NewMap();
	// Replaces the editor world with the level of that package ("/Game/Maps/Stage").
	UWorld* LoadMap(const FString& PackageName);

	// Opens an undo transaction: objects that call Modify until EndTransaction join it. Returns
	// the transaction's index.
	int32 BeginTransaction(const FText& Description);
	int32 EndTransaction();
	// Puts every object of the last ended transaction back as it was when it joined, and tells
	// FCoreUObjectDelegates::OnObjectTransacted; false when there is nothing to undo.
	bool UndoTransaction(bool bCanRedo = true);

	// The editor's subsystem of that class, made on first use.
	template <typename TSubsystemClass>
	TSubsystemClass* GetEditorSubsystem()
	{
		return static_cast<TSubsystemClass*>(GetEditorSubsystemBase(TSubsystemClass::StaticClass()));
	}
	UEditorSubsystem* GetEditorSubsystemBase(UClass* SubsystemClass);

	// Every live level viewport client, in the order they were made.
	const TArray<FLevelEditorViewportClient*>& GetLevelViewportClients() const { return LevelViewportClients; }
	void AddLevelViewportClients(FLevelEditorViewportClient* Client) { LevelViewportClients.AddUnique(Client); }
	void RemoveLevelViewportClients(FLevelEditorViewportClient* Client) { LevelViewportClients.Remove(Client); }
	// The viewport the operator works in last.
	FViewport* GetActiveViewport() const { return ActiveViewport; }
	void SetActiveViewport(FViewport* InActiveViewport) { ActiveViewport = InActiveViewport; }
	// The headless editor draws nothing; it counts the requests.
	// Invalidates every level viewport client: each is drawn in the next engine tick.
	void RedrawAllViewports(bool bInvalidateHitProxies = true);
	int32 GetNumRedrawRequests() const { return NumRedrawRequests; }

	void RequestPlaySession();
	void RequestEndPlayMap();
	bool IsPlaySessionInProgress() const { return PlayWorld != nullptr; }

	UPROPERTY()
	UWorld* PlayWorld = nullptr;

	UPROPERTY()
	TArray<UEditorSubsystem*> EditorSubsystems;

	UPROPERTY()
	mutable USelection* SelectedActors = nullptr;

private:
	void StartPlayInEditorSession();
	void EndPlayMap();
	UWorld* ReplaceEditorWorld(const FString& PackageName);

	// After the worlds ticked: the invalidated level viewports with a viewport of some size.
	void DrawInvalidatedViewports();

	TArray<FLevelEditorViewportClient*> LevelViewportClients;
	FViewport* ActiveViewport = nullptr;
	int32 NumRedrawRequests = 0;
	int32 NumSelectionChangeNotices = 0;
	bool bPlayRequested = false;
	bool bEndRequested = false;
	int32 UntitledCount = 0;
};
