#include "EditorFrame.h"

#include "AssetRegistry/AssetRegistryModule.h"
#include "Async/TaskGraphInterfaces.h"
#include "Editor.h"
#include "Engine/StaticMesh.h"
#include "Framework/Application/SlateApplication.h"
#include "HAL/PlatformTime.h"
#include "Interfaces/IPluginManager.h"
#include "LevelEditor.h"
#include "Misc/CoreDelegates.h"
#include "Misc/PackageName.h"
#include "Modules/ModuleManager.h"
#include "RenderingThread.h"
#include "TickableEditorObject.h"
#include "UObject/UObjectGlobals.h"

namespace
{
	// The editor's default time between collections.
	constexpr double SecondsBetweenGarbageCollections = 60.0;
}

FEditorFrame::FEditorFrame()
{
	check(!GEditor);
	// As the engine loop does before any plug-in is mounted: the plug-in manager mounts content
	// through the package names, a module it does not link.
	IPluginManager::Get().SetRegisterMountPointDelegate(IPluginManager::FRegisterMountPointDelegate::CreateStatic(&FPackageName::RegisterMountPoint));
	IPluginManager::Get().SetUnRegisterMountPointDelegate(IPluginManager::FRegisterMountPointDelegate::CreateStatic(&FPackageName::UnRegisterMountPoint));
	UE::StandIn::MakeEngineBasicShapes();
	GEditor = NewObject<UEditorEngine>(GetTransientPackage());
	GEditor->AddToRoot();
	GEngine = GEditor;
	GEditor->NewMap();
	FModuleManager::Get().LoadModuleChecked(TEXT("AssetRegistry"));
	// The level editor's viewport tab opens in a window of its own.
	FSlateApplication::Create();
	FModuleManager::Get().LoadModuleChecked(TEXT("LevelEditor"));
	FModuleManager::Get().LoadModuleChecked(TEXT("Settings"));
	FModuleManager::Get().LoadModuleChecked(TEXT("SettingsEditor"));
	// The engine plug-ins the project enables start with the editor.
	FModuleManager::Get().LoadModuleChecked(TEXT("Composure"));
	FModuleManager::Get().LoadModuleChecked(TEXT("ComposureLayersEditor"));
	StartRenderingThread();
}

FEditorFrame::~FEditorFrame()
{
	Exit();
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

void FEditorFrame::Exit()
{
	if (!bExited)
	{
		bExited = true;
		FCoreDelegates::OnPreExit.Broadcast();
		FCoreDelegates::OnExit.Broadcast();
	}
	// What modules queue for the render thread while they shut down runs at once.
	StopRenderingThread();
	// The windows go before the modules whose widgets they hold.
	if (FSlateApplication::IsInitialized())
	{
		FSlateApplication::Shutdown();
	}
	FModuleManager::Get().UnloadModulesAtShutdown();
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
	TickAndPaintSlate(DeltaSeconds);
	FTaskGraphInterface::Get().ProcessThreadUntilIdle(ENamedThreads::GameThread);
	SecondsSinceGarbageCollection += DeltaSeconds;
}

void FEditorFrame::EndFrame()
{
	FCoreDelegates::OnEndFrame.Broadcast();
	ENQUEUE_RENDER_COMMAND(EndFrame)([](FRHICommandListImmediate&) { FCoreDelegates::OnEndFrameRT.Broadcast(); });
	// The engine's frame-end sync, without its frame of lag: the render thread finishes the frame
	// before the clock moves on, so what it reads of the time is this frame's.
	FlushRenderingCommands();
	if (SecondsSinceGarbageCollection >= SecondsBetweenGarbageCollections)
	{
		CollectGarbage();
	}
}

void FEditorFrame::TickAndPaintSlate(float DeltaSeconds)
{
	if (FSlateApplication::IsInitialized())
	{
		FSlateApplication::Get().Tick(DeltaSeconds);
	}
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
	SecondsSinceGarbageCollection = 0.0;
}

UWorld* FEditorFrame::GetEditorWorld() const
{
	return GEditor->GetEditorWorldContext().World();
}
