// An editor in Simulcam mode with the plug-in's content mounted, whose plug-in viewport builds
// the level's Composure scene, and what the Simulcam tests read of that scene.
#pragma once

#include "Behaviour/VirtualCameraBehaviour.h"
#include "CameraMode/Simulcam/SimulcamSetup.h"
#include "CompElementEditorModule.h"
#include "CompositingElement.h"
#include "CompositingElements/CompositingElementInputs.h"
#include "CompositingElements/CompositingElementOutputs.h"
#include "CompositingElements/CompositingElementTransforms.h"
#include "Components/SceneCaptureComponent2D.h"
#include "EditorModuleSession.h"
#include "Engine/Blueprint.h"
#include "Engine/Level.h"
#include "Engine/TextureRenderTarget2D.h"
#include "Engine/World.h"
#include "FileHelpers.h"
#include "Interfaces/IPluginManager.h"
#include "Layers/Layer.h"
#include "Layers/LayersSubsystem.h"
#include "LevelEditor.h"
#include "LogCapture.h"
#include "ScopedTransaction.h"
#include "Simulcam/SimulcamLevel.h"
#include "UObject/UObjectIterator.h"
#include "UObject/UnrealType.h"
#include "VantorRuntimeDelegates.h"
#include "Viewports/PluginViewport.h"

#include "Converters/CoreTextConverters.h"
#include "Tessaly/API/MainApi.h"
#include "Tessaly/API/SimulcamApi.h"

#include <nlohmann/json.hpp>

namespace SimulcamScene
{
	// The parent comes first, then its four children in the order the parent lists them, so a loop
	// over the array covers the whole scene.
	inline const TCHAR* const SceneLabels[] = {TEXT("VN_Compositing"), TEXT("VN_Composure_MediaPlate"), TEXT("VN_Composure_Foreground"),
		TEXT("VN_Composure_Background"), TEXT("VN_Composure_Holdout")};

	// The live elements of that label anywhere in memory.
	inline TArray<ACompositingElement*> ElementsLabelled(const TCHAR* Label)
	{
		TArray<ACompositingElement*> Found;
		// The iterator walks loaded objects, not the actors of one world, so an element left in a
		// closed level counts until it is garbage collected. Collect garbage after a map change
		// before asking whether a scene is gone.
		for (TObjectIterator<ACompositingElement> It; It; ++It)
		{
			if (!It->HasAnyFlags(RF_ClassDefaultObject) && It->GetActorLabel().Equals(Label)) Found.Add(*It);
		}
		return Found;
	}

	// Null means none or more than one: a scene built twice fails a test just as a missing one
	// does. Use ElementsLabelled where duplicates are expected.
	inline ACompositingElement* Element(const TCHAR* Label)
	{
		const TArray<ACompositingElement*> Found = ElementsLabelled(Label);
		return Found.Num() == 1 ? Found[0] : nullptr;
	}

	// The capture entries as {kind, layer}, read through the class's reflection.
	inline TArray<TPair<int64, FName>> CaptureEntries(ACompositingElement& Capture)
	{
		TArray<TPair<int64, FName>> Entries;
		const FArrayProperty* List = FindFProperty<FArrayProperty>(Capture.GetClass(), TEXT("CaptureActors"));
		// A class without the list reads like an empty list, so an empty result alone does not
		// tell the two apart.
		if (!List) return Entries;
		const FStructProperty* Entry = CastField<FStructProperty>(List->Inner);
		FScriptArrayHelper Array(List, List->ContainerPtrToValuePtr<void>(&Capture));
		for (int32 Index = 0; Index < Array.Num(); ++Index)
		{
			const uint8* Raw = Array.GetRawPtr(Index);
			// The members are found by position and type, not by name: the enum must be the
			// struct's first property, and the layer is its first name property. A reordered
			// struct breaks this reading.
			const FEnumProperty* Kind = CastField<FEnumProperty>(*TFieldIterator<FProperty>(Entry->Struct));
			const FNameProperty* Layer = *TFieldIterator<FNameProperty>(Entry->Struct);
			Entries.Add({Kind->GetValue(Kind->ContainerPtrToValuePtr<void>(Raw)), Layer->GetPropertyValue_InContainer(Raw)});
		}
		return Entries;
	}

	inline ULayersSubsystem& Layers()
	{
		return *GEditor->GetEditorSubsystem<ULayersSubsystem>();
	}

	inline UPackage* LevelPackage()
	{
		return EditorWorld()->GetOutermost();
	}
}

// SetUp mounts the plug-in but opens no viewport, so that a test can first prepare its level and
// settings. The test then calls OpenPluginViewportInSimulcam, and TearDown undoes whatever is
// still open.
class FSimulcamScene : public FEditorModuleSession
{
protected:
	void SetUp() override
	{
		FEditorModuleSession::SetUp();
		ASSERT_TRUE(IPluginManager::Get().MountExplicitlyLoadedPlugin(TEXT("Vantor")));
		SwitchAlphaChannelSetting(true);
		Behaviour = FVirtualCameraBehaviour::GetInstance();
		// The result is dropped on purpose: refreshes from before the test must not add to the
		// number a test expects of its own set-up.
		UE::StandIn::TakeCompElementListRefreshes();
	}

	void TearDown() override
	{
		// CloseLastPluginViewport clears the flag, so a viewport a test has already closed is not
		// removed a second time.
		if (bViewportOpen) FVantorRuntimeBehaviour::GetInstance()->RemoveVantorViewport(0);
		Tessaly::API::MAIN_SetApplicationMode(0);
		IPluginManager::Get().UnmountExplicitlyLoadedPlugin(TEXT("Vantor"), nullptr);
		FEditorModuleSession::TearDown();
	}

	// A plug-in viewport opens while the editor is in Simulcam mode.
	void OpenPluginViewportInSimulcam()
	{
		// The viewport is registered before the mode changes, so the switch to Simulcam already
		// finds one open.
		Viewport.Register();
		bViewportOpen = true;
		Behaviour->SetApplicationMode(EUApplicationMode::Simulcam);
	}

	void CloseLastPluginViewport()
	{
		// The viewport goes first, so the exit broadcast reaches its listeners when none is left.
		FVantorRuntimeBehaviour::GetInstance()->RemoveVantorViewport(0);
		bViewportOpen = false;
		FVantorRuntimeDelegates::OnExitCameraMode.Broadcast();
	}

	AActor* SpawnStageActor(const TCHAR* Name)
	{
		FActorSpawnParameters Parameters;
		Parameters.Name = Name;
		return EditorWorld()->SpawnActor<AActor>(FVector::ZeroVector, FRotator::ZeroRotator, Parameters);
	}

	// The level's stored layer actors once the core has written its settings file.
	nlohmann::json StoredActorsOnceWritten(const TFunction<bool(const nlohmann::json&)>& Written)
	{
		const FString Key = EditorWorld()->GetPathName();
		nlohmann::json Level;
		// The file is read afresh on each try. Parsing without exceptions turns a missing or
		// half-written file into a value that is no object, which counts as not written yet.
		RunFramesUntil([&] {
			const nlohmann::json Settings = nlohmann::json::parse(ReadTextFile(FPaths::ProjectDir() / TEXT("ProjectSettings.cfg")), nullptr, false);
			if (!Settings.is_object() || !Settings.contains("SimulcamActors") || !Settings["SimulcamActors"].is_object()) return false;
			const auto Found = Settings["SimulcamActors"].find(TCHAR_TO_UTF8(*Key));
			if (Found == Settings["SimulcamActors"].end()) return false;
			// Kept before the caller's condition is asked, so if the wait ends unmet the caller
			// gets the last state seen, or null if the level never appeared. Callers must check
			// the result themselves.
			Level = *Found;
			return Written(Level);
		});
		return Level;
	}

	// The core's media settings as "ProjectSettings.cfg" holds them once written.
	nlohmann::json StoredMediaOnceWritten(const TFunction<bool(const nlohmann::json&)>& Written)
	{
		nlohmann::json Media;
		RunFramesUntil([&] {
			const nlohmann::json Settings = nlohmann::json::parse(ReadTextFile(FPaths::ProjectDir() / TEXT("ProjectSettings.cfg")), nullptr, false);
			if (!Settings.is_object() || !Settings.contains("SimulcamMedia")) return false;
			Media = Settings["SimulcamMedia"];
			return Written(Media);
		});
		return Media;
	}

	FVirtualCameraBehaviour* Behaviour = nullptr;
	FPluginViewport Viewport;
	// Tells TearDown whether a viewport remains to be removed. A test that registers or removes
	// one directly must set this as well.
	bool bViewportOpen = false;
	FLogCapture SceneLog;
};

