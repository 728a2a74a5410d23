// In Simulcam mode a plug-in viewport builds the level's Composure scene: five transient
// elements with their passes and capture entries, the "Foreground" and "Holdout" layers, and the
// level's layer actors stored in "ProjectSettings.cfg" and put back at the next set-up.
#include "Simulcam/SimulcamScene.h"

using namespace SimulcamScene;

TEST_F(FSimulcamScene, APluginViewportInSimulcamBuildsTheFiveElementsWithTheirPassesAndLeavesTheLevelClean)
{
	// Cleared just before the set-up, so a dirty flag at the end of the test can only come from
	// building the scene.
	LevelPackage()->SetDirtyFlag(false);
	OpenPluginViewportInSimulcam();

	EXPECT_TRUE(SceneLog.Contains(TEXT("VantorLog"), ELogVerbosity::Log, TEXT("Setting up Simulcam for Vantor...")));
	EXPECT_TRUE(SceneLog.Contains(TEXT("VantorLog"), ELogVerbosity::Log, TEXT("Simulcam setup done.")));
	for (const TCHAR* const Label : SceneLabels)
	{
		SCOPED_TRACE(TCHAR_TO_UTF8(Label));
		ACompositingElement* Found = Element(Label);
		ASSERT_NE(Found, nullptr);
		EXPECT_TRUE(Found->HasAnyFlags(RF_Transient));
		EXPECT_FALSE(Found->IsListedInSceneOutliner());
		EXPECT_EQ(Found->GetLevel(), EditorWorld()->GetCurrentLevel());
	}
	ACompositingElement* Parent = Element(TEXT("VN_Compositing"));
	ACompositingElement* Plate = Element(TEXT("VN_Composure_MediaPlate"));
	// The order counts: the parent's child list is compared element by element, and the capture
	// checks below take the foreground, background and holdout as indices 1, 2 and 3.
	const TArray<ACompositingElement*> Children = {Plate, Element(TEXT("VN_Composure_Foreground")), Element(TEXT("VN_Composure_Background")), Element(TEXT("VN_Composure_Holdout"))};
	EXPECT_EQ(Parent->GetChildElements(), Children);
	EXPECT_EQ(FVantorRuntimeBehaviour::GetInstance()->GetMainCompositingElement(), Parent);
	EXPECT_EQ(Parent->GetRenderResolution(), FIntPoint(1920, 1080)) << "no editor viewport is active";
	EXPECT_TRUE(FSimulcamSetup::Get().IsSimulcamSetUp());
	EXPECT_EQ(Behaviour->SimulcamWindow.GetMediaPlate(), Plate);
	// Five elements appear but the panel is refreshed once, not once for each. SetUp has already
	// dropped any earlier count.
	EXPECT_EQ(UE::StandIn::TakeCompElementListRefreshes(), 1) << "the Composure panel lists the new elements";

	// The parent renders the assembled layers into the plug-in's render target.
	ASSERT_EQ(Parent->Outputs.Num(), 1);
	const URenderTargetCompositingOutput* Output = Cast<URenderTargetCompositingOutput>(Parent->Outputs[0]);
	ASSERT_TRUE(Output && Output->RenderTarget);
	EXPECT_EQ(Output->RenderTarget->GetPathName(), FString(TEXT("/Vantor/Materials/VN_Output_RT.VN_Output_RT")));
	// The target is a fixed square and does not follow the parent's render resolution of 1920 by
	// 1080 checked above.
	EXPECT_EQ(FIntPoint(Output->RenderTarget->SizeX, Output->RenderTarget->SizeY), FIntPoint(2048, 2048));
	const UCompositingElementMaterialPass* Assemble = Cast<UCompositingElementMaterialPass>(Parent->FindTransformPass(TEXT("AssembleImageLayers")));
	ASSERT_TRUE(Assemble && Assemble->Material.Material);
	EXPECT_EQ(Assemble->Material.Material->GetPathName(), FString(TEXT("/Vantor/Materials/Simulcam/Mat_VN_Composure_Inst.Mat_VN_Composure_Inst")));
	// Each entry ties a material parameter to the pass that feeds it. The values must match the
	// pass names of the parent's inputs exactly, or the parameter finds no image.
	EXPECT_EQ(Assemble->Material.ParamPassMappings.Num(), 2);
	EXPECT_EQ(Assemble->Material.ParamPassMappings.FindRef(TEXT("STMap_1")), FName(TEXT("STMapInput_1")));
	EXPECT_EQ(Assemble->Material.ParamPassMappings.FindRef(TEXT("STMap_2")), FName(TEXT("STMapInput_2")));
	ASSERT_EQ(Parent->Inputs.Num(), 2);
	for (int32 Index = 0; Index < 2; ++Index)
	{
		// Pass names count from one: index 0 must be "STMapInput_1", the name the mapping for
		// "STMap_1" looks up.
		EXPECT_EQ(Parent->Inputs[Index]->PassName, FName(*FString::Printf(TEXT("STMapInput_%d"), Index + 1)));
		EXPECT_FALSE(Parent->Inputs[Index]->bIntermediate);
	}

	// The plate keys, despills and erodes its video, then converts its colours; no sample feed,
	// so its video input is off until a feed arrives.
	const TArray<UCompositingElementTransform*>& Plates = Plate->GetTransformsList();
	// The passes run in list order, so the positions are part of the check. The colour tests also
	// rely on the keyer being the first.
	ASSERT_EQ(Plates.Num(), 4);
	EXPECT_TRUE(Plates[0]->IsA<UMultiPassChromaKeyer>());
	EXPECT_TRUE(Plates[1]->IsA<UMultiPassDespill>());
	EXPECT_TRUE(Plates[2]->IsA<UCompositingElementMaterialPass>());
	EXPECT_TRUE(Plates[3]->IsA<UCompositingOpenColorIOPass>());
	EXPECT_EQ(Plates[3]->PassName, FName(TEXT("OCIO_OutputTransform")));
	const UMediaTextureCompositingInput* Video = Cast<UMediaTextureCompositingInput>(Plate->Inputs[0]);
	ASSERT_NE(Video, nullptr);
	EXPECT_EQ(Video->MediaSource, nullptr);
	EXPECT_FALSE(Video->bEnabled);
	EXPECT_FALSE(Plate->bAutoRun);

	// The captures: the foreground's layer, everything else behind, the holdout's layer.
	const TArray<TPair<int64, FName>> Foreground = {{0, TEXT("Foreground")}};
	const TArray<TPair<int64, FName>> Background = {{1, TEXT("Foreground")}};
	const TArray<TPair<int64, FName>> Holdout = {{0, TEXT("Holdout")}};
	EXPECT_EQ(CaptureEntries(*Children[1]), Foreground);
	EXPECT_EQ(CaptureEntries(*Children[2]), Background);
	EXPECT_EQ(CaptureEntries(*Children[3]), Holdout);
	for (ACompositingElement* Capture : {Children[1], Children[2], Children[3]})
	{
		const USceneCaptureComponent2D* Component = Capture->FindComponentByClass<USceneCaptureComponent2D>();
		ASSERT_NE(Component, nullptr);
		EXPECT_FALSE(Component->bCaptureEveryFrame);
		TArray<FString> Hidden;
		for (const FEngineShowFlagsSetting& Setting : Component->ShowFlagSettings)
		{
			if (!Setting.Enabled) Hidden.Add(Setting.ShowFlagName);
		}
		// Only the background keeps fog and atmosphere, so its list of disabled flags is empty.
		// The other two must switch off exactly these two, in this order.
		EXPECT_EQ(Hidden, Capture == Children[2] ? TArray<FString>() : TArray<FString>({TEXT("Fog"), TEXT("Atmosphere")}));
	}
	// Both layers exist although no actor has been assigned yet, so a user can pick them straight
	// away.
	EXPECT_TRUE(Layers().IsLayer(TEXT("Foreground")));
	EXPECT_TRUE(Layers().IsLayer(TEXT("Holdout")));
	EXPECT_FALSE(LevelPackage()->IsDirty()) << "a clean level stays clean";
}

// The test follows one set of actors through storing, undo, a reload of the level and the loss of
// an actor. Later steps depend on what the earlier ones left in the settings file.
TEST_F(FSimulcamScene, LayerActorsAreStoredPerLevelUndoneWithTheTransactionAndPutBackAtTheNextSetUp)
{
	AActor* A = SpawnStageActor(TEXT("StageA"));
	AActor* B = SpawnStageActor(TEXT("StageB"));
	AActor* C = SpawnStageActor(TEXT("StageC"));
	OpenPluginViewportInSimulcam();
	ASSERT_TRUE(FSimulcamSetup::Get().IsSimulcamSetUp());
	{
		// The transaction closes at the end of this block, so the single undo below takes back
		// both layer assignments together.
		const FScopedTransaction Transaction(FText::FromString(TEXT("Assign Simulcam layers")));
		Layers().AddActorsToLayer({A, B}, TEXT("Foreground"));
		Layers().AddActorToLayer(C, TEXT("Holdout"));
	}
	// The holdout is assigned last, so waiting for its entry avoids reading a file that holds only
	// the foreground actors.
	const nlohmann::json Stored = StoredActorsOnceWritten([](const nlohmann::json& Level) { return Level.contains("HoldoutActor_0"); });
	// Entries are numbered within each layer: A and B become 0 and 1 of the foreground, and C
	// starts again at 0 for the holdout.
	EXPECT_EQ(Stored["ForegroundActor_0"], TCHAR_TO_UTF8(*A->GetPathName()));
	EXPECT_EQ(Stored["ForegroundActor_1"], TCHAR_TO_UTF8(*B->GetPathName()));
	EXPECT_EQ(Stored["HoldoutActor_0"], TCHAR_TO_UTF8(*C->GetPathName()));

	ASSERT_TRUE(GEditor->UndoTransaction());
	EXPECT_TRUE(Layers().GetActorsFromLayer(TEXT("Foreground")).IsEmpty());
	// After the undo the level's entry may be empty or no object at all. Both count as nothing
	// stored, here and in the check that follows.
	const nlohmann::json Undone = StoredActorsOnceWritten([](const nlohmann::json& Level) { return !Level.is_object() || !Level.contains("HoldoutActor_0"); });
	EXPECT_FALSE(Undone.is_object() && Undone.contains("ForegroundActor_0")) << Undone.dump();

	// Assigned again, then the level is opened anew (another one between) with the plug-in
	// viewport still open.
	Layers().AddActorsToLayer({A, B}, TEXT("Foreground"));
	Layers().AddActorToLayer(C, TEXT("Holdout"));
	ASSERT_TRUE(FEditorFileUtils::SaveCurrentLevel());
	// Only the wait matters here, so the result is dropped: the assignments must be on disk before
	// the level is left.
	StoredActorsOnceWritten([](const nlohmann::json& Level) { return Level.is_object() && Level.contains("HoldoutActor_0"); });
	GEditor->LoadMap(TEXT("/Game/Maps/Other"));
	// The search by label covers all loaded objects, so the old level's elements have to be
	// collected before the test can expect none.
	CollectGarbage();
	GEditor->LoadMap(TEXT("/Game/Maps/Stage"));
	EXPECT_TRUE(ElementsLabelled(TEXT("VN_Compositing")).IsEmpty()) << "the old level's scene went with it";
	// The same names in the same level give the same path names. The stored entries are paths, so
	// they match these new objects although the original actors are gone.
	AActor* ReloadedA = SpawnStageActor(TEXT("StageA"));
	AActor* ReloadedB = SpawnStageActor(TEXT("StageB"));
	AActor* ReloadedC = SpawnStageActor(TEXT("StageC"));
	// Spawning the three actors may have marked the level, so the flag is cleared to let the check
	// below see the set-up's effect alone.
	LevelPackage()->SetDirtyFlag(false);
	FVantorRuntimeDelegates::OnEnterCameraMode.Broadcast();
	// The order is compared too: entry 0 brings back A before entry 1 brings back B.
	EXPECT_EQ(Layers().GetActorsFromLayer(TEXT("Foreground")), TArray<AActor*>({ReloadedA, ReloadedB}));
	EXPECT_EQ(Layers().GetActorsFromLayer(TEXT("Holdout")), TArray<AActor*>({ReloadedC}));
	EXPECT_FALSE(LevelPackage()->IsDirty());

	// An actor deleted meanwhile is skipped at the next set-up.
	EditorWorld()->DestroyActor(ReloadedB);
	// B's stored path now leads to no actor. The set-up must pass over it and still leave A in the
	// layer, listed once.
	FVantorRuntimeDelegates::OnEnterCameraMode.Broadcast();
	EXPECT_EQ(Layers().GetActorsFromLayer(TEXT("Foreground")), TArray<AActor*>({ReloadedA}));
}

TEST_F(FSimulcamScene, ANeverSavedLevelStoresNoLayerActors)
{
	// A new map has a temporary path that will not name the same level again, so actors stored
	// under it could not be put back.
	GEditor->NewMap();
	ASSERT_TRUE(EditorWorld()->GetPathName().StartsWith(TEXT("/Temp/Untitled")));
	OpenPluginViewportInSimulcam();
	ASSERT_TRUE(FSimulcamSetup::Get().IsSimulcamSetUp());
	AActor* A = SpawnStageActor(TEXT("StageA"));
	{
		const FScopedTransaction Transaction(FText::FromString(TEXT("Assign Simulcam layers")));
		Layers().AddActorToLayer(A, TEXT("Foreground"));
	}
	// The core is asked directly, because waiting on the settings file cannot prove that an entry
	// will not be written. Null means it holds nothing for this level.
	EXPECT_EQ(Tessaly::API::SIMULCAM_GetActorSettings(FStringToCoreString(EditorWorld()->GetPathName())), nullptr);
}

TEST_F(FSimulcamScene, ClosingTheLastPluginViewportRemovesTheSceneAndTheForegroundLayerOnly)
{
	// Both starting states are needed: with a clean level alone, a teardown that simply clears the
	// flag would pass, and with a dirty one alone, a teardown that sets it would.
	for (const bool bDirty : {false, true})
	{
		SCOPED_TRACE(bDirty ? "dirty level" : "clean level");
		OpenPluginViewportInSimulcam();
		ASSERT_TRUE(FSimulcamSetup::Get().IsSimulcamSetUp());
		// Set after the scene is built and right before it is closed, so the comparison covers the
		// teardown only.
		LevelPackage()->SetDirtyFlag(bDirty);
		CloseLastPluginViewport();
		for (const TCHAR* const Label : SceneLabels) EXPECT_TRUE(ElementsLabelled(Label).IsEmpty()) << TCHAR_TO_UTF8(Label);
		EXPECT_FALSE(Layers().IsLayer(TEXT("Foreground")));
		// The holdout layer outlives the scene, so the second round's set-up starts with it
		// already in the level.
		EXPECT_TRUE(Layers().IsLayer(TEXT("Holdout")));
		EXPECT_EQ(LevelPackage()->IsDirty(), bDirty);
		// The mode is left so that the next round's switch to Simulcam is a real change again.
		Behaviour->SetApplicationMode(EUApplicationMode::VirtualCamera);
	}

	// The set-up no longer follows the level: a save stores nothing, a new level builds nothing.
	Behaviour->SetApplicationMode(EUApplicationMode::Simulcam);
	AActor* A = SpawnStageActor(TEXT("StageA"));
	Layers().AddActorToLayer(A, TEXT("Foreground"));
	const String Key = FStringToCoreString(EditorWorld()->GetPathName());
	ASSERT_TRUE(FEditorFileUtils::SaveCurrentLevel());
	EXPECT_EQ(Tessaly::API::SIMULCAM_GetActorSettings(Key), nullptr);
	GEditor->NewMap();
	EXPECT_TRUE(ElementsLabelled(TEXT("VN_Compositing")).IsEmpty());
}

TEST_F(FSimulcamScene, ASetUpOutsideTheLiveStateFollowsTheLevelOnce)
{
	// With the setting off, a finished set-up does not count as live, so the second call builds a
	// second parent instead of stopping at the first.
	SwitchAlphaChannelSetting(false);
	FSimulcamSetup::Get().Setup();
	FSimulcamSetup::Get().Setup();
	ASSERT_EQ(ElementsLabelled(TEXT("VN_Compositing")).Num(), 2) << "the setting off, nothing is live to stop the second";
	// The viewport is registered and the mode set in the core by hand, without going through
	// OpenPluginViewportInSimulcam. The flag lets TearDown remove the viewport.
	Viewport.Register();
	bViewportOpen = true;
	Tessaly::API::MAIN_SetApplicationMode(1);

	GEditor->NewMap();
	// Two Setup calls must still follow level changes once. If each call had added its own
	// listener, the new level would get two parents.
	EXPECT_EQ(CompositingActorsInCurrentLevel(), 1) << "one set-up for the new level";
}

TEST_F(FSimulcamScene, ALevelClosedWhileMapEventsAreIgnoredLeavesNothingBehindForTheNextCalls)
{
	OpenPluginViewportInSimulcam();
	ASSERT_TRUE(FSimulcamSetup::Get().IsSimulcamSetUp());
	// Without a plug-in viewport the level's close is not followed.
	FVantorRuntimeBehaviour::GetInstance()->RemoveVantorViewport(0);
	// CloseLastPluginViewport is not used because its exit broadcast would tear the scene down.
	// Here the scene has to vanish with its level instead.
	bViewportOpen = false;
	GEditor->LoadMap(TEXT("/Game/Maps/Other"));
	CollectGarbage();
	ASSERT_TRUE(ElementsLabelled(TEXT("VN_Composure_MediaPlate")).IsEmpty());

	// These calls arrive when the elements they work on are already destroyed. They must cope with
	// that, and Setup must then build a fresh scene rather than take the old one for live.
	FSimulcamSetup::Get().UpdateColorConversion();
	FSimulcamSetup::Get().CacheMediaTexture();
	FSimulcamSetup::Get().ApplyStoredSettings();
	FSimulcamSetup::Get().Setup();
	EXPECT_TRUE(FSimulcamSetup::Get().IsSimulcamSetUp());

	// A plate deleted by hand is gone for the colour conversion and the teardown as well.
	ACompositingElement* Plate = Element(TEXT("VN_Composure_MediaPlate"));
	ASSERT_NE(Plate, nullptr);
	EditorWorld()->DestroyActor(Plate);
	// Collected at once, so the plate's object is really gone and not merely marked as destroyed.
	// The local pointer must not be used from here on.
	CollectGarbage();
	FSimulcamSetup::Get().UpdateColorConversion();
	FSimulcamSetup::Get().Teardown();
	EXPECT_FALSE(FSimulcamSetup::Get().IsSimulcamSetUp());
	// The missing plate must not stop the teardown from removing the remaining elements.
	EXPECT_TRUE(ElementsLabelled(TEXT("VN_Compositing")).IsEmpty());
}

TEST_F(FSimulcamScene, AMissingCaptureListOrAShortPlateIsLoggedAndTheRestIsBuilt)
{
	UBlueprint* Capture = LoadObject<UBlueprint>(nullptr, TEXT("/Composure/Blueprints/CompositingElements/BP_CgCaptureCompElement.BP_CgCaptureCompElement"));
	ASSERT_NE(Capture, nullptr);
	// The plain element class has no "CaptureActors" property, so captures made from this
	// blueprint give the set-up no list to fill.
	Capture->GeneratedClass = ACompositingElement::StaticClass();
	OpenPluginViewportInSimulcam();
	EXPECT_TRUE(SceneLog.Contains(TEXT("VantorLog"), ELogVerbosity::Warning, TEXT("Foreground/Background has no Capture Actors variable.")));
	ASSERT_NE(Element(TEXT("VN_Composure_Holdout")), nullptr);
	// The foreground and background lists are filled before the holdout's. The holdout element
	// itself is there, but its entries are not reached.
	EXPECT_TRUE(CaptureEntries(*Element(TEXT("VN_Composure_Holdout"))).IsEmpty()) << "the step ends at the missing list";
	EXPECT_TRUE(FSimulcamSetup::Get().IsSimulcamSetUp());
}
