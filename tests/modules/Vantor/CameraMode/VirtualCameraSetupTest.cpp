// Virtual-camera mode's set-up: the distortion material on the plug-in's camera while a plug-in
// viewport shows the mode, and off it in Simulcam and when the last viewport goes; the
// anamorphic view extension unless the engine squeezes; map changes put the mode on the new
// world's camera, and stop reaching the set-up once the editor module is gone.
#include "Behaviour/VirtualCameraBehaviour.h"
#include "Camera/VantorVirtualCameraActor.h"
#include "CameraMode/VirtualCameraSetup.h"
#include "CineCameraComponent.h"
#include "EditorModuleSession.h"
#include "FileHelpers.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "MovieScene/MetadataSession.h"
#include "SceneViewExtension.h"
#include "Simulcam/SimulcamLevel.h"
#include "VantorConfig.h"
#include "VantorFunctions.h"
#include "VantorRuntimeDelegates.h"
#include "Viewports/PluginViewport.h"

// Drives the mode's set-up through the events that reach it in the editor (entering and leaving
// camera mode, switching application mode, changing maps) and then looks at what the camera and
// the set-up hold. A registered plug-in viewport is the precondition for nearly all of it, so
// SetUp registers one and leaves entering the mode to the tests. The set-up, the behaviours and
// the config are shared by the whole process, which is why TearDown restores the config, leaves
// the mode and returns to virtual-camera mode before the viewport goes.
class FVirtualCameraModeSetup : public FEditorModuleSession
{
protected:
	void SetUp() override
	{
		FEditorModuleSession::SetUp();
		// Registered before any test enters the mode, so that the set-up finds it.
		// DistortionBlendables recognises the camera's instances by this parent.
		Material = RegisterDistortionMaterial();
		SwitchAlphaChannelSetting(true);
		Behaviour = FVirtualCameraBehaviour::GetInstance();
		Viewport.Register();
	}

	void TearDown() override
	{
		GetMutableDefault<UVantorConfig>()->bUseUnrealAnamorphic = true;
		// Sent even if the test has already left the mode or never entered it, so leaving has to
		// be harmless when repeated.
		FVantorRuntimeDelegates::OnExitCameraMode.Broadcast();
		// A test that reloads the editor module leaves a new behaviour.
		FVirtualCameraBehaviour::GetInstance()->SetApplicationMode(EUApplicationMode::VirtualCamera);
		FVantorRuntimeBehaviour::GetInstance()->RemoveVantorViewport(0);
		FEditorModuleSession::TearDown();
	}

	// Counts the camera's blendables that are dynamic instances of the registered material at full
	// weight. Without a camera the answer is 0 too, so a test that expects 0 does not learn from
	// it whether a camera exists.
	int32 DistortionBlendables() const
	{
		const AVantorVirtualCameraActor* Camera = FVantorRuntimeBehaviour::GetInstance()->GetVantorCameraActorReference().Get();
		int32 Count = 0;
		if (!Camera) return Count;
		for (const FWeightedBlendable& Blendable : Camera->GetCineCameraComponent()->PostProcessSettings.WeightedBlendables.Array)
		{
			const UMaterialInstanceDynamic* Instance = Cast<UMaterialInstanceDynamic>(Blendable.Object);
			Count += Instance && Instance->GetParent() == Material && Blendable.Weight == 1.0f ? 1 : 0;
		}
		return Count;
	}

	UMaterial* Material = nullptr;
	// Valid only until the editor module is unloaded, so code that runs after a reload must ask
	// for the instance again.
	FVirtualCameraBehaviour* Behaviour = nullptr;
	FPluginViewport Viewport;
};

TEST_F(FVirtualCameraModeSetup, TheCameraCarriesOneDistortionMaterialInVirtualCameraModeOnly)
{
	FVantorRuntimeDelegates::OnEnterCameraMode.Broadcast();
	// Entered twice with no exit between. A set-up that only added its material would leave two on
	// the camera.
	FVantorRuntimeDelegates::OnEnterCameraMode.Broadcast();
	EXPECT_EQ(DistortionBlendables(), 1) << "entering again replaces the material";
	EXPECT_NE(FVirtualCameraSetup::Get().GetVirtualCameraMaterial(), nullptr);

	// The mode is switched without leaving camera mode, so the switch itself has to take the
	// material off, and the switch back has to put one on.
	Behaviour->SetApplicationMode(EUApplicationMode::Simulcam);
	EXPECT_EQ(DistortionBlendables(), 0);
	EXPECT_EQ(FVirtualCameraSetup::Get().GetVirtualCameraMaterial(), nullptr);
	Behaviour->SetApplicationMode(EUApplicationMode::VirtualCamera);
	EXPECT_EQ(DistortionBlendables(), 1);

	FVantorRuntimeDelegates::OnExitCameraMode.Broadcast();
	EXPECT_EQ(DistortionBlendables(), 0);
	EXPECT_EQ(FVirtualCameraSetup::Get().GetVirtualCameraMaterial(), nullptr);
}

TEST_F(FVirtualCameraModeSetup, TheRuntimesLensDistortionGoesIntoTheModesMaterialOnly)
{
	FLensProfileSettings Lens;
	// Sent before the set-up has a material, when there is nothing to write to; it must pass
	// without harm.
	FVantorRuntimeDelegates::OnApplyVirtualCameraLensDistortion.Broadcast(Lens);
	FVantorRuntimeDelegates::OnEnterCameraMode.Broadcast();
	UMaterialInstanceDynamic* Instance = FVirtualCameraSetup::Get().GetVirtualCameraMaterial();
	ASSERT_NE(Instance, nullptr);
	// Setting up may write parameters itself. Clearing the record ties the write found below to
	// the broadcast alone.
	Instance->ParameterWrites.Reset();

	FVantorRuntimeDelegates::OnApplyVirtualCameraLensDistortion.Broadcast(Lens);
	EXPECT_TRUE(Instance->ParameterWrites.ContainsByPredicate([](const UMaterialInstanceDynamic::FParameterWrite& Write) { return Write.Name == FName(TEXT("k1")); }));

	Behaviour->SetApplicationMode(EUApplicationMode::Simulcam);
	// Instance is still the one taken in virtual-camera mode, so this watches whether the old
	// material goes on being written to.
	Instance->ParameterWrites.Reset();
	FVantorRuntimeDelegates::OnApplyVirtualCameraLensDistortion.Broadcast(Lens);
	EXPECT_TRUE(Instance->ParameterWrites.IsEmpty()) << "Simulcam takes the material off the camera";
}

TEST_F(FVirtualCameraModeSetup, TheAnamorphicViewExtensionIsRegisteredOnlyWhileThePluginSqueezes)
{
	// Other extensions may be alive already, so the checks count from this number rather than from
	// zero.
	const int32 LiveBefore = UE::StandIn::GetNumLiveSceneViewExtensions();
	// Set before entering, because the set-up decides on the extension when the mode is entered.
	GetMutableDefault<UVantorConfig>()->bUseUnrealAnamorphic = false;
	FVantorRuntimeDelegates::OnEnterCameraMode.Broadcast();
	EXPECT_TRUE(FVirtualCameraSetup::Get().GetViewExtension().IsValid());
	EXPECT_EQ(UE::StandIn::GetNumLiveSceneViewExtensions(), LiveBefore + 1);
	EXPECT_EQ(DistortionBlendables(), 1);
	FVantorRuntimeDelegates::OnEnterCameraMode.Broadcast();
	// The count stays at one more only if the first extension is really released, not just dropped
	// from the set-up while something else keeps it alive.
	EXPECT_EQ(UE::StandIn::GetNumLiveSceneViewExtensions(), LiveBefore + 1) << "entering again replaces the extension";

	FVantorRuntimeDelegates::OnExitCameraMode.Broadcast();
	EXPECT_FALSE(FVirtualCameraSetup::Get().GetViewExtension().IsValid());
	EXPECT_EQ(UE::StandIn::GetNumLiveSceneViewExtensions(), LiveBefore);

	// Changed while outside the mode, so the next entry starts without an extension and shows the
	// choice being made afresh.
	GetMutableDefault<UVantorConfig>()->bUseUnrealAnamorphic = true;
	FVantorRuntimeDelegates::OnEnterCameraMode.Broadcast();
	EXPECT_FALSE(FVirtualCameraSetup::Get().GetViewExtension().IsValid());
	EXPECT_EQ(UE::StandIn::GetNumLiveSceneViewExtensions(), LiveBefore);
	EXPECT_EQ(DistortionBlendables(), 1) << "the engine's squeeze still takes the distortion material";
}

TEST_F(FVirtualCameraModeSetup, AMapChangeInVirtualCameraModePutsOneMaterialOnTheNewCameraAndASaveChangesNothing)
{
	// With the plug-in squeezing, the set-up holds an extension as well as a material, so the map
	// change has to replace both.
	GetMutableDefault<UVantorConfig>()->bUseUnrealAnamorphic = false;
	FVantorRuntimeDelegates::OnEnterCameraMode.Broadcast();
	// Held weakly, since the map change may destroy the instance and the test must not keep it
	// alive.
	const TWeakObjectPtr<UMaterialInstanceDynamic> First = FVirtualCameraSetup::Get().GetVirtualCameraMaterial();
	ASSERT_TRUE(First.IsValid());

	ASSERT_TRUE(FEditorFileUtils::SaveCurrentLevel());
	EXPECT_EQ(FVirtualCameraSetup::Get().GetVirtualCameraMaterial(), First.Get()) << "a save neither tears down nor sets up";
	EXPECT_EQ(DistortionBlendables(), 1);

	// Taken inside the mode, so it already includes the set-up's extension. An equal count
	// afterwards means one went and one came.
	const int32 LiveBefore = UE::StandIn::GetNumLiveSceneViewExtensions();
	GEditor->LoadMap(TEXT("/Game/Maps/SecondStage"));
	EXPECT_EQ(DistortionBlendables(), 1) << "exactly one on the new world's camera";
	// If the first instance is gone, the weak pointer gives null and this demands a new material.
	// If it still exists, this demands a different one.
	EXPECT_NE(FVirtualCameraSetup::Get().GetVirtualCameraMaterial(), First.Get());
	EXPECT_EQ(UE::StandIn::GetNumLiveSceneViewExtensions(), LiveBefore) << "the old extension went with the old world";
	EXPECT_TRUE(FVirtualCameraSetup::Get().GetViewExtension().IsValid());
	GEditor->NewMap();
	EXPECT_EQ(DistortionBlendables(), 1);
}

TEST_F(FVirtualCameraModeSetup, MapChangesDoNothingInSimulcamModeOrWithoutAPluginViewport)
{
	Behaviour->SetApplicationMode(EUApplicationMode::Simulcam);
	// Confirms that the runtime sees the switch, so that the lack of a reaction below can be put
	// down to the mode.
	ASSERT_EQ(UVantorFunctions::GetApplicationMode(), EUApplicationMode::Simulcam);
	GEditor->LoadMap(TEXT("/Game/Maps/SecondStage"));
	EXPECT_EQ(FVirtualCameraSetup::Get().GetVirtualCameraMaterial(), nullptr);
	EXPECT_EQ(DistortionBlendables(), 0);
	Behaviour->SetApplicationMode(EUApplicationMode::VirtualCamera);
	// With a viewport registered, returning to the mode sets it up without an enter event. The
	// next part needs this material in place.
	ASSERT_EQ(DistortionBlendables(), 1);

	// The viewport goes without the mode being left: the camera keeps what it has, and map
	// changes leave the set-up alone.
	FVantorRuntimeBehaviour::GetInstance()->RemoveVantorViewport(0);
	ASSERT_FALSE(FVantorRuntimeBehaviour::GetInstance()->HasActiveViewports());
	// Noted before the map change, to compare the set-up's pointer afterwards.
	UMaterialInstanceDynamic* Kept = FVirtualCameraSetup::Get().GetVirtualCameraMaterial();
	GEditor->LoadMap(TEXT("/Game/Maps/ThirdStage"));
	EXPECT_EQ(FVirtualCameraSetup::Get().GetVirtualCameraMaterial(), Kept) << "not torn down";
	EXPECT_EQ(DistortionBlendables(), 0) << "not set up on the new world, which has no camera without a viewport";
	// The set-up still holds the material of the earlier world, so it is emptied here instead of
	// being left to the next test.
	FVirtualCameraSetup::Get().Teardown();
}

TEST_F(FVirtualCameraModeSetup, AfterTheEditorModuleShutsDownMapChangesNoLongerReachTheSetup)
{
	FVantorRuntimeDelegates::OnEnterCameraMode.Broadcast();
	UMaterialInstanceDynamic* Kept = FVirtualCameraSetup::Get().GetVirtualCameraMaterial();
	ASSERT_NE(Kept, nullptr);
	FModuleManager::Get().UnloadModule(TEXT("Vantor"));
	// A viewport and virtual-camera mode are what a map change needs to set up again. Both still
	// hold after the unload, so only the missing subscription can explain why nothing happens.
	ASSERT_TRUE(FVantorRuntimeBehaviour::GetInstance()->HasActiveViewports());
	ASSERT_EQ(UVantorFunctions::GetApplicationMode(), EUApplicationMode::VirtualCamera);
	GEditor->LoadMap(TEXT("/Game/Maps/SecondStage"));
	EXPECT_EQ(FVirtualCameraSetup::Get().GetVirtualCameraMaterial(), Kept) << "the torn-down world's event did not reach the set-up";
	EXPECT_EQ(DistortionBlendables(), 0);
	// TearDown asks for the editor's behaviour, so the module has to be back before the test ends.
	ASSERT_NE(FModuleManager::Get().LoadModule(TEXT("Vantor")), nullptr);
}
