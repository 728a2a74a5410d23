#include "EditorFrame.h"

#include "AssetRegistry/AssetRegistryModule.h"
#include "Async/TaskGraphInterfaces.h"
#include "Editor.h"
#include "HAL/PlatformTime.h"
#include "Interfaces/IPluginManager.h"
#include "LevelEditor.h"
#include "Misc/CoreDelegates.h"
#include "Misc/PackageName.h"
#include "Modules/ModuleManager.h"
#include "RenderingThread.h"
#include "TickableEditorObject.h"
#include "UObject/UObjectGlobals.h"

FEditorFrame::FEditorFrame()
{
	check(!GEditor);
	// As the engine loop does before any plug-in is mounted: the plug-in manager mounts content
	// through the package names, a module it does not link.
	IPluginManager::Get().SetRegisterMountPointDelegate(IPluginManager::FRegisterMountPointDelegate::CreateStatic(&FPackageName::RegisterMountPoint));
	IPluginManager::Get().SetUnRegisterMountPointDelegate(IPluginManager::FRegisterMountPointDelegate::CreateStatic(&FPackageName::UnRegisterMountPoint));
	GEditor = NewObject<UEditorEngine>(GetTransientPackage());
	GEditor->AddToRoot();
	GEngine = GEditor;
	GEditor->NewMap();
	FModuleManager::Get().LoadModuleChecked(TEXT("AssetRegistry"));
	FModuleManager::Get().LoadModuleChecked(TEXT("LevelEditor"));
	FModuleManager::Get().LoadModuleChecked(TEXT("Settings"));
	StartRenderingThread();
}

FEditorFrame::~FEditorFrame()
{
	FModuleManager::Get().UnloadModulesAtShutdown();
	StopRenderingThread();
	// Leaves no world behind, so that a next session in the process starts from the same names.
	for (const FWorldContext& Context : GEditor->GetWorldContexts())
	{
		if (UWorld* World = Context.World())
		{
			World->RemoveFromRoot();
			World->DestroyWorld();
		}
	}
	GEngine = nullptr;
	GEditor->RemoveFromRoot();
	GEditor->MarkAsGarbage();
	GEditor = nullptr;
	::CollectGarbage();
}

void FEditorFrame::Run(float DeltaSeconds)
{
	Tick(DeltaSeconds);
	EndFrame();
}

void FEditorFrame::Tick(float DeltaSeconds)
{
	UE::StandIn::AdvanceClock(DeltaSeconds);
	FTickableEditorObject::AddPendingObjects();
	GEngine->Tick(DeltaSeconds, false);
	FTickableEditorObject::TickObjects(DeltaSeconds);
	FTaskGraphInterface::Get().ProcessThreadUntilIdle(ENamedThreads::GameThread);
}

void FEditorFrame::EndFrame()
{
	FCoreDelegates::OnEndFrame.Broadcast();
}

void FEditorFrame::StartPlayInEditor()
{
	GEditor->RequestPlaySession();
}

void FEditorFrame::EndPlayInEditor()
{
	GEditor->RequestEndPlayMap();
}

void FEditorFrame::CollectGarbage()
{
	FlushRenderingCommands();
	::CollectGarbage();
}

UWorld* FEditorFrame::GetEditorWorld() const
{
	return GEditor->GetEditorWorldContext().World();
}
