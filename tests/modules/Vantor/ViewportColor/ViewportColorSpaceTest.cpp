// Every plug-in viewport's colour configuration, and its capture viewport's, follows the
// application mode and is applied by every editor tick up to the first asset sync; the walk drops
// viewports that are gone.
#include "AssetRegistry/AssetRegistryModule.h"
#include "Behaviour/VirtualCameraBehaviour.h"
#include "EditorModuleSession.h"
#include "IOpenColorIOModule.h"
#include "Misc/MessageDialog.h"
#include "SLevelViewport.h"
#include "Simulcam/SimulcamLevel.h"
#include "Viewports/PluginViewport.h"

#include "Tessaly/API/MainApi.h"

#include <array>

namespace
{
	// A plug-in viewport as its widget opens it: with its level viewport and capture viewport.
	struct FOpenedPluginViewport
	{
		FOpenedPluginViewport()
		{
			// The member initialisers below have already made the client's holder and the level
			// viewport when this body runs, so both can be joined here.
			Viewport.Client->ParentLevelViewport = LevelViewport;
			Viewport.Client->RecreateCaptureViewport();
			// Registered last, so the viewport joins the active list with its capture viewport
			// already in place.
			Viewport.Register();
		}

		// Const, yet the configuration can be changed: it lives in the display manager, so tests
		// can overwrite it through const viewports.
		FOpenColorIODisplayConfiguration& Display() const { return DisplayOf(Viewport.Client.Get()); }
		FOpenColorIODisplayConfiguration& CaptureDisplay() const { return DisplayOf(Viewport.Client->CaptureViewportClient.Get()); }

		// Configurations are keyed by the client's address. A client without one gets a new entry,
		// so this has no failure to report.
		static FOpenColorIODisplayConfiguration& DisplayOf(const FViewportClient* Client)
		{
			return IOpenColorIOModule::Get().GetDisplayManager().FindOrAddDisplayConfiguration(Client);
		}

		FPluginViewport Viewport;
		TSharedPtr<SLevelViewport> LevelViewport = SNew(SLevelViewport, FAssetEditorViewportConstructionArgs());
	};
}

class FViewportColorSpace : public FEditorModuleSession
{
protected:
	void SetUp() override
	{
		FEditorModuleSession::SetUp();
		// With the alpha channel on, switching to Simulcam asks no question; the test of the
		// cancelled switch turns it off to get the dialog.
		SwitchAlphaChannelSetting(true);
		Behaviour = FVirtualCameraBehaviour::GetInstance();
	}

	// The active list belongs to a shared instance, so what a test registered is taken out here.
	// Index 0 is removed each time because the list moves up, and the loop ends only because every
	// removal shortens it.
	void TearDown() override
	{
		while (!FVantorRuntimeBehaviour::GetInstance()->GetActiveVantorViewports().IsEmpty()) FVantorRuntimeBehaviour::GetInstance()->RemoveVantorViewport(0);
		FEditorModuleSession::TearDown();
	}

	FVirtualCameraBehaviour* Behaviour = nullptr;
};

TEST_F(FViewportColorSpace, EachViewportAndItsCaptureViewportFollowTheMode)
{
	const std::array<FOpenedPluginViewport, 2> Viewports;
	// Simulcam comes first because the session starts in VirtualCamera, and switching to the
	// current mode changes nothing.
	Behaviour->SetApplicationMode(EUApplicationMode::Simulcam);
	for (const FOpenedPluginViewport& Opened : Viewports)
	{
		EXPECT_FALSE(Opened.Display().bIsEnabled);
		EXPECT_FALSE(Opened.CaptureDisplay().bIsEnabled);
	}
	Behaviour->SetApplicationMode(EUApplicationMode::VirtualCamera);
	for (const FOpenedPluginViewport& Opened : Viewports)
	{
		for (const FOpenColorIODisplayConfiguration* Display : {&Opened.Display(), &Opened.CaptureDisplay()})
		{
			EXPECT_TRUE(Display->bIsEnabled);
			EXPECT_EQ(Display->ColorConfiguration.DestinationColorSpace.ColorSpaceName, FString(TEXT("Output - Rec.709")));
		}
	}
}

TEST_F(FViewportColorSpace, SwitchingToTheCurrentModeLeavesTheConfigurationsAlone)
{
	const FOpenedPluginViewport Opened;
	// A marker: applying the VirtualCamera colour would set this to true, so finding it still
	// false shows that nothing was applied.
	Opened.Display().bIsEnabled = false;
	Behaviour->SetApplicationMode(EUApplicationMode::VirtualCamera);
	EXPECT_FALSE(Opened.Display().bIsEnabled);
}

TEST_F(FViewportColorSpace, ACancelledFirstSimulcamStillAppliesTheColour)
{
	const FOpenedPluginViewport Opened;
	Opened.Display().bIsEnabled = false;
	SwitchAlphaChannelSetting(false);
	// The answer is set before the switch, since the dialog is shown and answered inside that
	// call.
	UE::StandIn::ScriptDialogAnswer(EAppReturnType::Cancel);
	Behaviour->SetApplicationMode(EUApplicationMode::Simulcam);
	EXPECT_EQ(UE::StandIn::TakeShownDialogs().Num(), 1);
	// True is the VirtualCamera value; Simulcam's configuration would have left it false, so the
	// colour applied is that of the mode kept.
	EXPECT_TRUE(Opened.Display().bIsEnabled);
}

TEST_F(FViewportColorSpace, TheWalkDropsViewportsThatAreGone)
{
	const FOpenedPluginViewport Kept;
	TSharedPtr<FVirtualCameraViewportClient> Closed = MakeShared<FVirtualCameraViewportClient>();
	// Registered between the two others, so the entry to be dropped has a live one on either side.
	FVantorRuntimeBehaviour::GetInstance()->RegisterViewport(Closed);
	const FOpenedPluginViewport Last;
	Closed.Reset();
	// The list holds weak pointers: the closed client is gone, but its entry stays until a walk
	// removes it.
	ASSERT_EQ(FVantorRuntimeBehaviour::GetInstance()->GetActiveVantorViewports().Num(), 3);
	Kept.Display().bIsEnabled = false;
	Last.Display().bIsEnabled = false;
	ApplyOutputColorSpaceToViewports();
	const TArray<TWeakPtr<FVirtualCameraViewportClient>> Left = FVantorRuntimeBehaviour::GetInstance()->GetActiveVantorViewports();
	// Dropping index 1 moves Last from 2 to 1. A walk that stepped on to 2 regardless would miss
	// it, which the last check would show.
	ASSERT_EQ(Left.Num(), 2);
	EXPECT_EQ(Left[0].Pin(), Kept.Viewport.Client);
	EXPECT_EQ(Left[1].Pin(), Last.Viewport.Client);
	EXPECT_TRUE(Kept.Display().bIsEnabled);
	EXPECT_TRUE(Last.Display().bIsEnabled) << "the entry after the removed one is visited too";
}

TEST_F(FViewportColorSpace, EveryTickUpToTheFirstAssetSyncAppliesTheColourAndNoneAfter)
{
	IAssetRegistry& Registry = FModuleManager::LoadModuleChecked<FAssetRegistryModule>(TEXT("AssetRegistry")).Get();
	FOpenedPluginViewport Opened;
	struct FCase
	{
		const char* Name;
		bool bLoading;
		bool bApplied;
	};
	// The cases run on one session and build on each other. The third and fourth have the same
	// loading state but differ in the result, because the third tick completes the first sync.
	for (const FCase& Case : {FCase{"first tick while loading", true, true}, FCase{"next tick while loading", true, true},
			 FCase{"the tick of the first sync", false, true}, FCase{"after the first sync", false, false}})
	{
		SCOPED_TRACE(Case.Name);
		Registry.SetLoadingAssets(Case.bLoading);
		// Cleared before every tick, so a true found afterwards can only come from that tick.
		Opened.Display().bIsEnabled = false;
		Opened.CaptureDisplay().bIsEnabled = false;
		Frame->Run(0.1f);
		EXPECT_EQ(Opened.Display().bIsEnabled, Case.bApplied);
		EXPECT_EQ(Opened.CaptureDisplay().bIsEnabled, Case.bApplied);
		// Turns true in the third case and has to stay so in the fourth.
		EXPECT_EQ(Behaviour->bInitialAssetSyncDone, !Case.bLoading);
	}
}
