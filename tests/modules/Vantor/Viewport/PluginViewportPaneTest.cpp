// The plug-in viewport as the user opens it: Shift+X in the level editor's viewport tab, whose
// window lays out, paints and routes the pane; its client in game view locked to the camera
// actor, and its capture viewport, the off-screen view a take's video is recorded from.
#include "Behaviour/VirtualCameraBehaviour.h"
#include "Camera/VantorVirtualCameraActor.h"
#include "PluginViewportSession.h"
#include "Framework/Application/SlateApplication.h"
#include "Framework/Docking/TabManager.h"
#include "LevelEditor.h"
#include "Media/TakeVideoProbe.h"
#include "Settings/LevelEditorViewportSettings.h"
#include "SLevelViewport.h"
#include "Slate/SceneViewport.h"
#include "StageActors.h"
#include "UserInput.h"
#include "VantorFunctions.h"
#include "Viewport/SVirtualCameraLevelViewport.h"
#include "Viewports/VirtualCameraViewportClient.h"
#include "Widgets/Docking/SDockTab.h"
#include "Widgets/SViewport.h"

#include "Tessaly/API/VideoApi.h"

#include <filesystem>
#include <set>
#include <vector>

namespace
{
	// A running total for the process, so tests take it beforehand and compare differences.
	int32 SettingsSaves()
	{
		return UE::StandIn::GetNumConfigSaves(ULevelEditorViewportSettings::StaticClass());
	}

	// The colours a viewport last rendered: one for an empty view, many for the level's stage.
	int32 DistinctColours(FSceneViewport& Viewport)
	{
		TArray<FColor> Pixels;
		// A failed read counts as no colours, which fails the callers' "more than 16" checks.
		if (!Viewport.ReadPixels(Pixels)) return 0;
		std::set<uint32> Colours;
		// Packs red, green and blue into one key and leaves alpha out, so pixels that differ only
		// in alpha count as one colour. For example (1, 2, 3) becomes 0x010203.
		for (const FColor& Pixel : Pixels) Colours.insert(uint32(Pixel.R) << 16 | uint32(Pixel.G) << 8 | Pixel.B);
		return static_cast<int32>(Colours.size());
	}
}

// Adds nothing to the session and only gives these tests a suite of their own. They follow the
// pane's client from creation through locking and recording to its release, advancing time by hand
// with Frame->Run, because locking, drawing and clean-up happen on ticks rather than inside the
// calls that lead to them.
class FPluginViewportPane : public FPluginViewportSession
{
};

TEST_F(FPluginViewportPane, ShiftXOpensThePaneInGameViewLockedToTheCameraWithTheSettingSavedOnce)
{
	// Set to true first, so that the false found after the lock must have been written by it.
	GetMutableDefault<ULevelEditorViewportSettings>()->bPreviewSelectedCameras = true;
	const int32 SavesBefore = SettingsSaves();
	const TSharedPtr<SVirtualCameraLevelViewport> Pane = OpenPane();
	ASSERT_TRUE(Pane);
	EXPECT_EQ(FSlateApplication::Get().FindWidgetWindow(Pane.ToSharedRef()), TabWindow()) << "the pane shows in the viewport tab's window";
	const TSharedPtr<FVirtualCameraViewportClient> Client = Pane->GetViewportClient();
	ASSERT_TRUE(Client);
	// Game view is on from the start, before any tick. The show flags in force are the game's,
	// while the editor's set is kept aside in LastEngineShowFlags.
	EXPECT_TRUE(Client->IsInGameView());
	EXPECT_TRUE(Client->EngineShowFlags.Game);
	EXPECT_FALSE(Client->EngineShowFlags.Grid);
	EXPECT_TRUE(Client->LastEngineShowFlags.Editor) << "the editor's flags are kept for when the game view ends";
	EXPECT_EQ(Client->GetEditorViewportWidget(), Pane->GetLevelViewport());
	// The camera actor comes with the registration; the next editor tick locks the client to it.
	Frame->Run(0.1f);
	// Stops the test here if no camera was spawned, since the checks below dereference it.
	ASSERT_NE(Camera(), nullptr);
	EXPECT_EQ(Client->GetActorLock().GetLockedActor(), Camera());
	EXPECT_TRUE(Client->bLockedCameraView);
	EXPECT_EQ(Client->GetViewLocation(), Camera()->GetActorLocation());
	// Exactly one save more than before: locking to a new actor writes the setting once.
	EXPECT_EQ(SettingsSaves(), SavesBefore + 1);
	EXPECT_FALSE(GetDefault<ULevelEditorViewportSettings>()->bPreviewSelectedCameras);
	// Reads the file on disk, which shows that the cleared value was written out and not just
	// changed in memory.
	const std::string Saved = ReadTextFile(FPaths::GeneratedConfigDir() + TEXT("LinuxEditor/EditorPerProjectUserSettings.ini"));
	EXPECT_NE(Saved.find("[/Script/UnrealEd.LevelEditorViewportSettings]"), std::string::npos) << Saved;
	EXPECT_NE(Saved.find("bPreviewSelectedCameras=False"), std::string::npos) << Saved;

	// Further ticks lock to the same actor: nothing is cleared or saved again.
	GetMutableDefault<ULevelEditorViewportSettings>()->bPreviewSelectedCameras = true;
	// The setting was turned back on by hand just above. It serves as a marker: if a tick repeated
	// the whole lock, it would be cleared again and the save count would rise.
	Frame->Run(0.1f);
	Frame->Run(0.1f);
	EXPECT_EQ(SettingsSaves(), SavesBefore + 1);
	EXPECT_TRUE(GetDefault<ULevelEditorViewportSettings>()->bPreviewSelectedCameras);
}

// The lock rules on a plain level viewport client: a cinematic lock holds whatever is passed;
// without an actor the camera lock goes off only when no lock is left.
TEST_F(FPluginViewportPane, LockingFollowsTheCinematicLockAndTheActorsLife)
{
	UWorld* World = GEditor->GetEditorWorldContext().World();
	AActor* First = World->SpawnActor<AActor>(FVector(100.0, 0.0, 50.0), FRotator::ZeroRotator);
	AActor* Second = World->SpawnActor<AActor>(FVector(0.0, 200.0, 50.0), FRotator::ZeroRotator);
	AActor* Sequence = World->SpawnActor<AActor>(FVector::ZeroVector, FRotator::ZeroRotator);
	// The client is built without a level viewport widget, so the lock rules are tested apart from
	// the pane and its ticks.
	FLevelEditorViewportClient Client(nullptr);
	const int32 SavesBefore = SettingsSaves();

	LockViewportClientToActor(&Client, First);
	EXPECT_EQ(Client.GetActorLock().GetLockedActor(), First);
	// Locking to an actor for the first time clears the preview setting and saves it. This is the
	// one save of the whole test.
	EXPECT_EQ(SettingsSaves(), SavesBefore + 1);

	// While the cinematic lock is on, neither another actor nor null changes anything: the first
	// actor stays locked, the camera lock stays on and nothing is saved.
	Client.SetCinematicActorLock(Sequence);
	LockViewportClientToActor(&Client, Second);
	LockViewportClientToActor(&Client, nullptr);
	EXPECT_EQ(Client.GetActorLock().GetLockedActor(), First) << "a sequence holds the viewport";
	EXPECT_TRUE(Client.bLockedCameraView);
	EXPECT_EQ(SettingsSaves(), SavesBefore + 1);
	Client.SetCinematicActorLock(nullptr);

	// Passing null does not release a lock whose actor is still alive. It only clears the camera
	// flag once no valid lock is left.
	LockViewportClientToActor(&Client, nullptr);
	EXPECT_TRUE(Client.bLockedCameraView) << "the lock on the first actor still holds";
	// Destroying the actor makes the stored lock invalid, so the same null call that did nothing
	// above now turns the camera lock off.
	First->Destroy();
	LockViewportClientToActor(&Client, nullptr);
	EXPECT_FALSE(Client.bLockedCameraView);
	EXPECT_EQ(SettingsSaves(), SavesBefore + 1);
}

TEST_F(FPluginViewportPane, AClientMadeBeforeTheCameraExistsIsLockedByTheFirstTickAfter)
{
	// The test depends on there being no camera yet. With one present, the client could be locked
	// from the start and the order checked here would not show.
	ASSERT_FALSE(FVantorRuntimeBehaviour::GetInstance()->IsVantorCameraActorValid());
	const int32 SavesBefore = SettingsSaves();
	// Built directly instead of through Shift+X, so creation and registration are two steps that
	// can be checked apart.
	const TSharedPtr<FVirtualCameraViewportClient> Client = MakeShared<FVirtualCameraViewportClient>();
	EXPECT_FALSE(Client->GetActorLock().HasValidLockedActor());
	EXPECT_FALSE(Client->bLockedCameraView);
	EXPECT_EQ(SettingsSaves(), SavesBefore);

	// Registration spawns the camera actor, but the lock is left to the next tick. Code that runs
	// between the two must cope with an unlocked client.
	FVantorRuntimeBehaviour::GetInstance()->RegisterViewport(Client);
	ASSERT_NE(Camera(), nullptr);
	EXPECT_FALSE(Client->GetActorLock().HasValidLockedActor()) << "spawning the actor locks nothing by itself";
	Frame->Run(0.1f);
	EXPECT_EQ(Client->GetActorLock().GetLockedActor(), Camera());
	EXPECT_TRUE(Client->bLockedCameraView);
	EXPECT_EQ(SettingsSaves(), SavesBefore + 1);
}

TEST_F(FPluginViewportPane, TheCaptureViewportIsOneCollapsedWidgetEnabledOnlyInNormalExecution)
{
	const TSharedPtr<SVirtualCameraLevelViewport> Pane = OpenPane();
	ASSERT_TRUE(Pane);
	const TSharedPtr<FVirtualCameraViewportClient> Client = Pane->GetViewportClient();
	const TSharedPtr<FLevelEditorViewportClient> CaptureClient = Client->CaptureViewportClient;
	const TSharedPtr<FSceneViewport> CaptureViewport = Client->CaptureSceneViewport;
	// The pane has already made its capture viewport, so this second call must hand back the same
	// widget and leave client and scene viewport as they were.
	const TSharedRef<SWidget> Widget = Client->CreateCaptureViewport();
	EXPECT_EQ(&Widget.Get(), static_cast<SWidget*>(Client->CaptureViewportWidget.Get())) << "the pane's widget, made once";
	EXPECT_EQ(Client->CaptureViewportClient, CaptureClient);
	EXPECT_EQ(Client->CaptureSceneViewport, CaptureViewport);
	ASSERT_TRUE(CaptureViewport && CaptureClient);
	// Client, scene viewport and widget refer to one another in both directions. The widget and
	// the scene viewport hold weak references to each other, hence the Pin calls. All four links
	// must be right for the view to draw and be sized.
	EXPECT_EQ(CaptureViewport->GetClient(), static_cast<FViewportClient*>(CaptureClient.Get()));
	EXPECT_EQ(CaptureClient->Viewport, static_cast<FViewport*>(CaptureViewport.Get()));
	EXPECT_EQ(Client->CaptureViewportWidget->GetViewportInterface().Pin(), StaticCastSharedPtr<ISlateViewport>(CaptureViewport));
	EXPECT_EQ(CaptureViewport->GetViewportWidget().Pin(), Client->CaptureViewportWidget);
	EXPECT_TRUE(CaptureClient->IsVisible()) << "drawn though its widget is collapsed";
	EXPECT_TRUE(CaptureClient->EngineShowFlags.Game);

	// Collapsed: it takes no space and is never painted, so it keeps the size it was not given.
	Frame->Run(0.1f);
	EXPECT_EQ(Widget->GetFrameVisibility(), EVisibility::Collapsed);
	// The size comes from painting, and a collapsed widget is not painted, so it is still zero
	// after a frame.
	EXPECT_EQ(CaptureViewport->GetSizeXY(), FIntPoint(0, 0));
	const FSlateWindowElementList* Elements = FSlateApplication::Get().GetDrawBuffer().FindWindowElementList(*TabWindow());
	ASSERT_NE(Elements, nullptr);
	int32 PaneViewports = 0;
	for (const FSlateDrawElement& Element : Elements->GetDrawElements())
	{
		// Checks each element in the window's draw list for the capture widget and counts the
		// viewport elements on the way, so a second painted viewport would show up even under
		// another widget.
		EXPECT_NE(Element.GetPaintingWidget(), &Widget.Get());
		if (Element.GetElementType() == FSlateDrawElement::EElementType::ET_Viewport) ++PaneViewports;
	}
	EXPECT_EQ(PaneViewports, 1) << "only the level viewport is painted";
	EXPECT_FALSE(Client->CaptureViewportWidget->ShouldRenderDirectly());

	// Shown for a moment, it paints without gamma correction and blending.
	Widget->SetVisibility(EVisibility::Visible);
	Frame->Run(0.1f);
	// The element list is fetched again because the frame just run has painted the window anew.
	Elements = FSlateApplication::Get().GetDrawBuffer().FindWindowElementList(*TabWindow());
	const FSlateDrawElement* Painted = Elements->GetDrawElements().FindByPredicate([&Widget](const FSlateDrawElement& Element) {
		return Element.GetPaintingWidget() == &Widget.Get() && Element.GetElementType() == FSlateDrawElement::EElementType::ET_Viewport;
	});
	ASSERT_NE(Painted, nullptr);
	EXPECT_TRUE(EnumHasAllFlags(Painted->GetDrawEffects(), ESlateDrawEffect::NoGamma | ESlateDrawEffect::NoBlending));
	Widget->SetVisibility(EVisibility::Collapsed);

	// A modal window runs its own frames: meanwhile the capture widget is disabled.
	EXPECT_TRUE(Widget->IsEnabled());
	// Starts as true, so the check below also fails if the scripted callback never runs.
	bool bEnabledDuringModal = true;
	// The script has to be set before the modal window is added, because AddModalWindow does not
	// return until that window is done.
	UE::StandIn::ScriptModalWindow([&](const TSharedRef<SWindow>&) { bEnabledDuringModal = Widget->IsEnabled(); });
	FSlateApplication::Get().AddModalWindow(SNew(SWindow).ClientSize(FVector2D(200.0, 100.0)), nullptr);
	EXPECT_FALSE(bEnabledDuringModal);
	EXPECT_TRUE(Widget->IsEnabled());
}

TEST_F(FPluginViewportPane, ATakeRecordsItsVideoFromTheCaptureViewportWhateverSizeThePaneHas)
{
	Tessaly::VideoRecordingSettings Video;
	Video.Type = 1;
	Video.FrameRate = 30;
	Video.VideoResolution = 3;
	// The video settings are in place before the take starts, so the recording is set up from
	// them.
	Tessaly::API::VIDEO_SetVideoRecordingSettings(&Video);
	const TSharedPtr<SVirtualCameraLevelViewport> Pane = OpenPane();
	ASSERT_TRUE(Pane);
	const TSharedPtr<FVirtualCameraViewportClient> Client = Pane->GetViewportClient();
	const TSharedPtr<SViewport> Widget = Client->CaptureViewportWidget;
	// The old client is held strongly, so its address cannot be reused and the later inequality is
	// meaningful. The old scene viewport is held weakly, so the test can see it being released.
	const TSharedPtr<FLevelEditorViewportClient> OldClient = Client->CaptureViewportClient;
	const TWeakPtr<FSceneViewport> OldViewport = Client->CaptureSceneViewport;
	const TSharedPtr<FSceneViewport> PaneViewport = Pane->GetLevelViewport()->GetSceneViewport();
	// The picture keeps the camera's 16:9 in the pane less its HUD band: 1600 x 900 of 1920 x 1080.
	EXPECT_TRUE(RunFramesUntil([&PaneViewport] { return PaneViewport->GetSizeXY() == FIntPoint(1600, 900); }, 5)) << PaneViewport->GetSizeXY().X;

	const std::filesystem::path Recordings = std::filesystem::path(TCHAR_TO_UTF8(*FPaths::ProjectDir())) / "Recordings";
	// Videos already in the folder are listed first, so the one this take adds can be told apart
	// from them.
	const std::vector<std::filesystem::path> Before = TakeVideos(Recordings);
	ASSERT_TRUE(UVantorFunctions::StartRecording(false));
	// The media capture is not there as soon as StartRecording returns, so frames run until it
	// exists. Only then does the resize below fall inside the recording.
	ASSERT_TRUE(RunFramesUntil([] { return FVantorRuntimeBehaviour::GetInstance()->GetViewportRecordingMediaCapture() != nullptr; }));
	TabWindow()->Resize(FVector2D(1280.0, 600.0));
	// Ten steps of 1/30 s match the 30 frames per second set above and give the recorder frames at
	// the new pane size.
	for (int32 Index = 0; Index < 10; ++Index) Frame->Run(1.0f / 30.0f);
	// The pane's picture shrinks with the window: 600 x 5/6 = 500 high, and 500 x 16/9 = 888.9,
	// cut to 888. The capture viewport keeps 1280 x 720, since its size does not come from layout.
	EXPECT_EQ(PaneViewport->GetSizeXY(), FIntPoint(888, 500));
	ASSERT_TRUE(Client->CaptureSceneViewport);
	EXPECT_EQ(Client->CaptureSceneViewport->GetSizeXY(), FIntPoint(1280, 720));
	EXPECT_EQ(Client->CaptureViewportClient->GetActorLock().GetLockedActor(), Camera());
	EXPECT_GT(DistinctColours(*Client->CaptureSceneViewport), 16) << "the capture shows the level's stage";
	const FVantorIdentifier Take = UVantorFunctions::StopRecording(false);
	Frame->Run(0.1f);

	const FProbedVideo Probed = ProbeVideo(NewVideoOfTake(Recordings, Before, Take.Identifier));
	// The finished file is measured as well, so the resize in the middle of the take is shown not
	// to have reached the video.
	EXPECT_EQ(FIntPoint(Probed.Width, Probed.Height), FIntPoint(1280, 720));
	EXPECT_GT(Probed.Frames, 0);
	EXPECT_EQ(Client->CaptureViewportWidget, Widget);
	// Stopping replaces the capture client and scene viewport but keeps the widget, which stays in
	// the pane's layout. The new pair starts without an actor lock or fixed size, and the widget
	// must point at the new scene viewport. Pointers kept from before a take are therefore stale
	// after it.
	EXPECT_NE(Client->CaptureViewportClient, OldClient);
	EXPECT_FALSE(OldViewport.IsValid());
	ASSERT_TRUE(Client->CaptureSceneViewport && Client->CaptureViewportClient);
	EXPECT_FALSE(Client->CaptureViewportClient->GetActorLock().HasValidLockedActor());
	EXPECT_FALSE(Client->CaptureSceneViewport->HasFixedSize());
	EXPECT_EQ(Widget->GetViewportInterface().Pin(), StaticCastSharedPtr<ISlateViewport>(Client->CaptureSceneViewport));
}

TEST_F(FPluginViewportPane, ThePaneFollowsTheWindowsSizeAndClosingItLeavesNoLiveClient)
{
	const TSharedPtr<SVirtualCameraLevelViewport> Pane = OpenPane();
	ASSERT_TRUE(Pane);
	const TSharedPtr<FSceneViewport> PaneViewport = Pane->GetLevelViewport()->GetSceneViewport();
	ASSERT_TRUE(PaneViewport);
	EXPECT_EQ(Pane->GetViewportClient()->Viewport, static_cast<FViewport*>(PaneViewport.Get()));
	// The picture keeps the camera's 16:9 in the pane less its HUD band: 1600 x 900 of 1920 x 1080.
	EXPECT_TRUE(RunFramesUntil([&PaneViewport] { return PaneViewport->GetSizeXY() == FIntPoint(1600, 900); }, 5)) << PaneViewport->GetSizeXY().X;
	// Laid out at its size, it is drawn at the next editor tick.
	Frame->Run(0.1f);
	EXPECT_GT(DistinctColours(*PaneViewport), 16) << "the pane shows the level's stage";
	TabWindow()->Resize(FVector2D(1280.0, 720.0));
	// Resizing the window does not lay it out, so the old size stands until a frame runs. At 1280
	// x 720 the picture then becomes 600 high and 1066 wide.
	EXPECT_EQ(PaneViewport->GetSizeXY(), FIntPoint(1600, 900)) << "until the next layout";
	EXPECT_TRUE(RunFramesUntil([&PaneViewport] { return PaneViewport->GetSizeXY() == FIntPoint(1066, 600); }, 3)) << PaneViewport->GetSizeXY().X;

	// Shift+X in the pane's level viewport turns it back into a level viewport.
	const TWeakPtr<FVirtualCameraViewportClient> Client = Pane->GetViewportClient();
	// The click gives the level viewport keyboard focus, without which the key press would not be
	// routed to it.
	ASSERT_TRUE(SlateTest::Click(Pane->GetLevelViewport().ToSharedRef()));
	SlateTest::PressKey(EKeys::X, FModifierKeysState(true, false, false));
	EXPECT_NE(&LevelEditor().GetActiveViewportInterface()->AsWidget().Get(), static_cast<SWidget*>(Pane.Get()));
	// The weak handle is taken while the pane is alive, so its expiry can be checked after the
	// test gives up its own reference.
	const TWeakPtr<SVirtualCameraLevelViewport> Closed = Pane;
	const_cast<TSharedPtr<SVirtualCameraLevelViewport>&>(Pane).Reset();
	// The runtime removes the pane's entry on a tick, so the list of viewports is only empty after
	// this frame. The scene viewport still held by the test does not keep the pane or its client
	// alive.
	Frame->Run(0.1f);
	EXPECT_FALSE(Closed.IsValid());
	EXPECT_FALSE(Client.IsValid());
	EXPECT_FALSE(FVantorRuntimeBehaviour::GetInstance()->HasActiveViewports());
	EXPECT_TRUE(FVantorRuntimeBehaviour::GetInstance()->GetActiveVantorViewports().IsEmpty());
}
