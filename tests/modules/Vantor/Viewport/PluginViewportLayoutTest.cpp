// The plug-in viewport's layout, read from the laid-out tree of the viewport tab's window: the
// picture box fitted to the camera's aspect ratio on black, what lies over it, the HUD's area
// and the overlays button at its top-left corner; and what the pane tells the runtime as it
// opens, goes, is resized and leaves additive recording.
#include "AssetEditor/SCompPreviewImage.h"
#include "Camera/AnamorphicViewExtension.h"
#include "Camera/CameraComponent.h"
#include "CameraMode/Simulcam/SimulcamSetup.h"
#include "CompositingElement.h"
#include "Engine/RendererSettings.h"
#include "Framework/Application/SlateApplication.h"
#include "Interfaces/IPluginManager.h"
#include "PluginViewportSession.h"
#include "SceneViewExtension.h"
#include "Slate/SceneViewport.h"
#include "SlateState.h"
#include "UnrealClient.h"
#include "VantorConfig.h"
#include "VantorFunctions.h"
#include "VantorRuntimeDelegates.h"
#include "Viewport/SVantorOverlayOptions.h"
#include "Viewport/VantorHUDWidget.h"
#include "Viewport/VirtualCameraHUD.h"
#include "Viewports/VirtualCameraViewportClient.h"
#include "WidgetQueries.h"
#include "Widgets/SCanvas.h"

#include <cmath>
#include <limits>

// Runs a real editor session, changes one input (window size, camera shape, runtime mode or a
// broadcast), lets frames pass and then compares widget geometry, visibility and event counts with
// worked values. Cached geometry and visibility are refreshed by frames, so a check placed before
// the next run reads the old layout. The tests share process-wide state: config default objects,
// the runtime singleton and static delegates. What a test changes there has to be put back before
// it ends, or it reaches the tests that follow.
class FPluginViewportLayout : public FPluginViewportSession
{
protected:
	void SetUp() override
	{
		// The base session comes first because it brings up the editor and spawns the stage. The
		// overlap flag is read after that, so TearDown can restore the value this test started
		// with.
		FPluginViewportSession::SetUp();
		ASSERT_TRUE(IPluginManager::Get().MountExplicitlyLoadedPlugin(TEXT("Vantor")));
		bSavedOverlap = GetDefault<UVantorConfig>()->OverlapsHUDWithViewport;
	}

	void TearDown() override
	{
		// The flag lives on the config's default object, which outlives the fixture. It is
		// restored while the session is still up.
		GetMutableDefault<UVantorConfig>()->OverlapsHUDWithViewport = bSavedOverlap;
		FPluginViewportSession::TearDown();
	}

	void RunFrames(int32 Count = 3)
	{
		// Each frame advances 0.1 s, so the default of three covers 0.3 s and gives a change time
		// to pass through tick, layout and paint before anything is measured.
		for (int32 Index = 0; Index < Count; ++Index) Frame->Run(0.1f);
	}

	// The camera the pane looks through, as a sequence's camera cut holds it, with the aspect
	// ratio and constraint of the case.
	void ShapeCamera(SVirtualCameraLevelViewport& Pane, float AspectRatio, bool bConstrained)
	{
		// The first call builds the camera and locks the pane to it. Later calls only change its
		// shape, so a loop over cases keeps one actor and one lock.
		if (!TestCamera)
		{
			AActor* Actor = GEditor->GetEditorWorldContext().World()->SpawnActor<AActor>(FVector::ZeroVector, FRotator::ZeroRotator);
			TestCamera = NewObject<UCameraComponent>(Actor, TEXT("ShapedCamera"));
			// A component made with NewObject is not part of the running world until its actor
			// owns it and it is registered.
			Actor->AddOwnedComponent(TestCamera);
			Actor->AddInstanceComponent(TestCamera);
			TestCamera->RegisterComponent();
			// The cinematic lock takes precedence over the ordinary actor lock, so the plug-in's
			// own camera does not take the view back on later ticks.
			Pane.GetViewportClient()->SetCinematicActorLock(Actor);
		}
		TestCamera->AspectRatio = AspectRatio;
		TestCamera->bConstrainAspectRatio = bConstrained;
	}

	// Null until the first ShapeCamera call, which uses it as its "already built" test. Each test
	// gets a fresh fixture and so starts from null.
	UCameraComponent* TestCamera = nullptr;

	// The pane in a 1000 x 600 window, laid out again.
	TSharedPtr<SVirtualCameraLevelViewport> OpenPaneIn1000x600()
	{
		const TSharedPtr<SVirtualCameraLevelViewport> Pane = OpenPane();
		// A null result means the pane did not open, so callers assert on it before using the
		// pane.
		if (!Pane) return nullptr;
		RunFrames();
		// OpenPane sizes the window to 1920 x 1080 itself, so the smaller size has to be set after
		// it. The frames on both sides let each size be laid out in turn.
		TabWindow()->Resize(FVector2D(1000.0, 600.0));
		RunFrames();
		return Pane;
	}

	// Reads the geometry cached by the last layout, in local units. It is only current once frames
	// have run after a change.
	static FVector2D PictureBoxSize(const SVirtualCameraLevelViewport& Pane)
	{
		return Pane.GetLevelViewport()->GetCachedGeometry().GetLocalSize();
	}

	static FVector2D HUDSent(const SVirtualCameraLevelViewport& Pane)
	{
		const UVantorHUDWidget* Widget = Pane.GetHUD() ? Cast<UVantorHUDWidget>(Pane.GetHUD()->GetWidget()) : nullptr;
		// A missing HUD or a widget of another class gives (-1, -1). No laid-out size equals that,
		// so the comparison fails with a readable value instead of dereferencing null.
		return Widget ? Widget->GetViewportSize() : FVector2D(-1.0, -1.0);
	}

	bool bSavedOverlap = false;
};

// Several camera shapes are run through one open pane, so each case also shows that the layout
// recovers from the one before it.
TEST_F(FPluginViewportLayout, ThePictureKeepsTheCamerasAspectRatioAndTheButtonSitsAtTheHUDAreasTopLeftCorner)
{
	const TSharedPtr<SVirtualCameraLevelViewport> Pane = OpenPaneIn1000x600();
	ASSERT_TRUE(Pane);
	ASSERT_EQ(Pane->GetCachedGeometry().GetLocalSize(), FVector2D(1000.0, 600.0));
	struct FCase
	{
		const char* Name;
		float AspectRatio;
		bool bConstrained;
		bool bOverlap;
		FVector2D Picture;
		FVector2D ButtonPosition;
		FVector2D ButtonSize;
	};
	// The strip between the picture's top edge and the button when the HUD lies beside the
	// picture: 1000 / 24 = 41.67. It equals the button's height, 62.5 x 2/3, so the button's lower
	// edge meets the picture.
	const double Margin = 1000.0 / 24.0;
	// Button positions are measured from the centre of the area. At 2:1 a width of 1000 gives a
	// height of 500, so the picture's corner is (-500, -250). With the HUD beside it the button
	// moves up to -250 - 41.67 = -291.67, and with the HUD over it the button stays at -250.
	// Unconstrained, infinite and zero ratios all give the full 1000 x 600, whose corner is (-500,
	// -300).
	const FCase Cases[] = {
		{"2:1, the HUD beside the picture", 2.0f, true, false, FVector2D(1000.0, 500.0), FVector2D(-500.0, -250.0 - Margin), FVector2D(62.5, 62.5 * 0.6666667)},
		{"2:1, the HUD over the picture", 2.0f, true, true, FVector2D(1000.0, 500.0), FVector2D(-500.0, -250.0), FVector2D(62.5, 62.5 * 0.6666667)},
		{"unconstrained", 2.0f, false, false, FVector2D(1000.0, 600.0), FVector2D(-500.0, -300.0 - Margin), FVector2D(62.5, 62.5 * 0.6666667)},
		// Mend: a format of zero height gives no ratio; the picture fills the pane.
		{"infinite ratio", std::numeric_limits<float>::infinity(), true, false, FVector2D(1000.0, 600.0), FVector2D(-500.0, -300.0 - Margin), FVector2D(62.5, 62.5 * 0.6666667)},
		{"zero ratio", 0.0f, true, false, FVector2D(1000.0, 600.0), FVector2D(-500.0, -300.0 - Margin), FVector2D(62.5, 62.5 * 0.6666667)},
	};
	for (const FCase& Case : Cases)
	{
		ShapeCamera(*Pane, Case.AspectRatio, Case.bConstrained);
		GetMutableDefault<UVantorConfig>()->OverlapsHUDWithViewport = Case.bOverlap;
		// Camera shape and overlap flag are both set before the frames, so a single layout pass
		// sees the whole case.
		RunFrames();
		EXPECT_EQ(Pane->GetViewSize(), Case.Picture) << Case.Name;
		EXPECT_EQ(PictureBoxSize(*Pane), Case.Picture) << Case.Name;
		// The view size, the laid-out box and the size passed to the HUD widget must agree, or the
		// HUD would be drawn to a different scale than the picture.
		EXPECT_EQ(HUDSent(*Pane), Case.Picture) << Case.Name;
		const SCanvas::FSlot* Button = Pane->GetOverlayButtonSlot();
		ASSERT_NE(Button, nullptr);
		EXPECT_NEAR(Button->GetPosition().X, Case.ButtonPosition.X, 0.01) << Case.Name;
		EXPECT_NEAR(Button->GetPosition().Y, Case.ButtonPosition.Y, 0.01) << Case.Name;
		EXPECT_NEAR(Button->GetSize().X, Case.ButtonSize.X, 0.01) << Case.Name;
		EXPECT_NEAR(Button->GetSize().Y, Case.ButtonSize.Y, 0.01) << Case.Name;
	}

	// A zero-sized area moves nothing and sends nothing.
	const FVector2D Sent = HUDSent(*Pane);
	const FVector2D Position = Pane->GetOverlayButtonSlot()->GetPosition();
	// Calls the layout directly with an empty geometry, without a frame in between, so the values
	// compared below can only have been changed by this call.
	Pane->UpdateLayout(FGeometry::MakeRoot(FVector2D::ZeroVector));
	EXPECT_EQ(Pane->GetHUDSize(), Sent);
	EXPECT_EQ(HUDSent(*Pane), Sent);
	EXPECT_EQ(Pane->GetOverlayButtonSlot()->GetPosition(), Position);
}

TEST_F(FPluginViewportLayout, ThePictureStacksTheViewportTheCaptureTheCompositeTheGuidesAndTheAdditivePanelUnderTheHUDAndTheButton)
{
	const TSharedPtr<SVirtualCameraLevelViewport> Pane = OpenPaneIn1000x600();
	ASSERT_TRUE(Pane);
	const TSharedPtr<SWidget> Picture = Pane->GetLevelViewport()->GetParentWidget();
	ASSERT_TRUE(Picture && Picture->GetType() == TEXT("SOverlay"));
	FChildren* Layers = Picture->GetChildren();
	// The order of children is the paint order, later ones on top. Inserting a layer shifts the
	// indices used below.
	ASSERT_EQ(Layers->Num(), 5);
	EXPECT_EQ(Layers->GetChildAt(0), StaticCastSharedPtr<SWidget>(Pane->GetLevelViewport()).ToSharedRef());
	EXPECT_EQ(Layers->GetChildAt(1)->GetType(), TEXT("SViewport"));
	EXPECT_EQ(Layers->GetChildAt(1)->GetVisibility(), EVisibility::Collapsed);
	// The composite image sits somewhere inside the third layer, so it is searched for by type
	// rather than compared with the layer itself.
	const TArray<TSharedRef<SWidget>> Composite = SlateTest::FindWidgetsOfType(Layers->GetChildAt(2), TEXT("SCompPreviewImage"));
	ASSERT_EQ(Composite.Num(), 1);
	EXPECT_EQ(Composite[0]->GetVisibility(), EVisibility::Collapsed) << "Simulcam is not set up";
	EXPECT_EQ(Layers->GetChildAt(3), StaticCastSharedRef<SWidget>(Pane->GetOverlayOptions()->GetOverlayWidget()));
	const TSharedRef<SWidget> Additive = Layers->GetChildAt(4);
	EXPECT_EQ(SlateTest::FindWidgetsOfType(Additive, TEXT("SAdditiveRecordingSettings")).Num(), 1);
	EXPECT_EQ(Additive->GetVisibility(), EVisibility::Collapsed);

	FVantorRuntimeBehaviour::GetInstance()->SetAdditiveRecordingMode(true);
	// Visibility is compared after a frame, so the panel has had a tick to take up the mode.
	RunFrames(1);
	EXPECT_EQ(Additive->GetVisibility(), EVisibility::Visible) << "while an additive take waits";
	EXPECT_LE(Additive->GetDesiredSize().X, 400.0);
	FVantorRuntimeBehaviour::GetInstance()->SetAdditiveRecordingMode(false);
	RunFrames(1);
	EXPECT_EQ(Additive->GetVisibility(), EVisibility::Collapsed);

	// Over the whole area the HUD, then the canvas of the button; the frame never takes the mouse.
	const TSharedPtr<SWidget> Area = Picture->GetParentWidget()->GetParentWidget()->GetParentWidget()->GetParentWidget()->GetParentWidget();
	// The area is reached by five parent steps up from the picture. Adding or removing a wrapper
	// between them changes that count, and this type check stops the test before it inspects the
	// wrong widget.
	ASSERT_TRUE(Area && Area->GetType() == TEXT("SOverlay"));
	ASSERT_EQ(Area->GetChildren()->Num(), 3);
	EXPECT_EQ(Area->GetChildren()->GetChildAt(1), Pane->GetHUDSlotContent());
	EXPECT_EQ(Area->GetChildren()->GetChildAt(2)->GetType(), TEXT("SCanvas"));
	FChildren* Outer = Pane->GetChildren()->GetChildAt(0)->GetChildren();
	ASSERT_EQ(Outer->Num(), 2);
	// HitTestInvisible keeps the frame painted over the pane while clicks pass to what lies below
	// it.
	EXPECT_EQ(Outer->GetChildAt(1)->GetVisibility(), EVisibility::HitTestInvisible);
	// The button is clicked through all of it.
	const TArray<TSharedRef<SWidget>> Combos = SlateTest::FindWidgetsOfType(Pane->GetOverlayOptions().ToSharedRef(), TEXT("SComboButton"));
	ASSERT_EQ(Combos.Num(), 1);
	// The click is aimed at the combo button while all layers are in place, so a layer that took
	// the mouse would keep the menu from opening.
	ASSERT_TRUE(SlateTest::Click(Combos[0]));
	RunFrames(1);
	EXPECT_TRUE(SlateTest::FindWidgetShowingText(TEXT("Grid (3x3)"))) << "the overlays menu is open";
	// A second click on the combo button toggles the menu shut again, so it does not stay open
	// after the test.
	SlateTest::Click(Combos[0]);
	RunFrames(1);
}

TEST_F(FPluginViewportLayout, WithSimulcamSetUpTheCompositeCoversAPictureThatIsNotRealtimeUntilSimulcamGoes)
{
	// In Simulcam mode, so that the camera mode keeps the level's compositing.
	GetMutableDefault<URendererSettings>()->bEnableAlphaChannelInPostProcessing = EAlphaChannelMode::AllowThroughTonemapper;
	FVirtualCameraBehaviour::GetInstance()->SetApplicationMode(EUApplicationMode::Simulcam);
	ACompositingElement* Compositing = GEditor->GetEditorWorldContext().World()->SpawnActor<ACompositingElement>(FVector::ZeroVector, FRotator::ZeroRotator);
	// The element is labelled before the pane opens, because opening the pane enters the camera
	// mode that sets compositing up.
	Compositing->SetActorLabel(TEXT("VN_Compositing"));
	const TSharedPtr<SVirtualCameraLevelViewport> Pane = OpenPaneIn1000x600();
	ASSERT_TRUE(Pane);
	// Entering the camera mode set the level's compositing up anew.
	ASSERT_TRUE(FSimulcamSetup::Get().IsSimulcamSetUp());
	EXPECT_FALSE(Pane->GetViewportClient()->IsRealtime());
	const TArray<TSharedRef<SWidget>> Composite = SlateTest::FindWidgetsOfType(Pane.ToSharedRef(), TEXT("SCompPreviewImage"));
	ASSERT_EQ(Composite.Num(), 1);
	EXPECT_EQ(Composite[0]->GetVisibility(), EVisibility::HitTestInvisible);
	const TArray<const FSlateDrawElement*> Drawn = SlateTest::LastPaintedElements(*Composite[0]);
	ASSERT_EQ(Drawn.Num(), 1);
	// One element is expected, drawn with NoGamma so that Slate does not apply its own gamma
	// correction to the image.
	EXPECT_EQ(Drawn[0]->GetDrawEffects(), ESlateDrawEffect::NoGamma);

	FSimulcamSetup::Get().Teardown();
	ASSERT_FALSE(FSimulcamSetup::Get().IsSimulcamSetUp());
	RunFrames(1);
	EXPECT_EQ(Composite[0]->GetVisibility(), EVisibility::Collapsed);
	EXPECT_FALSE(Pane->GetViewportClient()->IsRealtime()) << "realtime stays as made";
	// The application mode and the renderer setting outlive the pane, so both are set back before
	// the session ends.
	FVirtualCameraBehaviour::GetInstance()->SetApplicationMode(EUApplicationMode::VirtualCamera);
	GetMutableDefault<URendererSettings>()->bEnableAlphaChannelInPostProcessing = EAlphaChannelMode::Disabled;
}

TEST_F(FPluginViewportLayout, OpeningDropsTheMetadataExtensionAndRegistersClosingUnregistersAtTheNextTick)
{
	FVantorRuntimeBehaviour* Runtime = FVantorRuntimeBehaviour::GetInstance();
	// Gives the runtime an extension to drop. Without it the check after opening would pass on a
	// pointer that was never set.
	Runtime->AnamorphicViewExtension = FSceneViewExtensions::NewExtension<FAnamorphicViewExtension>();
	int32 Exits = 0;
	int32 AllGone = 0;
	// The lambdas count into locals by reference, so their handles are kept for removal before
	// those locals go out of scope.
	const FDelegateHandle ExitHandle = FVantorRuntimeDelegates::OnExitCameraMode.AddLambda([&Exits] { ++Exits; });
	const FDelegateHandle GoneHandle = FVantorRuntimeDelegates::OnAllVantorViewportsDestroyed.AddLambda([&AllGone] { ++AllGone; });
	TSharedPtr<SVirtualCameraLevelViewport> Pane = OpenPane();
	ASSERT_TRUE(Pane);
	EXPECT_FALSE(Runtime->AnamorphicViewExtension.IsValid());
	EXPECT_TRUE(Runtime->HasActiveViewports());

	RunFrames();
	ASSERT_TRUE(SlateTest::Click(Pane->GetLevelViewport().ToSharedRef()));
	SlateTest::PressKey(EKeys::X, FModifierKeysState(true, false, false));
	// Shift+X has already replaced the pane in the layout, so releasing this reference lets it be
	// destroyed while its runtime entry remains.
	Pane.Reset();
	EXPECT_FALSE(Runtime->HasActiveViewports()) << "at once";
	// The entry count and HasActiveViewports differ here: one stale entry is left, but no live
	// viewport stands behind it. The exit events wait for the tick that removes the entry.
	EXPECT_EQ(Runtime->GetActiveVantorViewports().Num(), 1) << "its entry goes at the next tick";
	EXPECT_EQ(Exits, 0);
	Frame->Run(0.1f);
	EXPECT_TRUE(Runtime->GetActiveVantorViewports().IsEmpty());
	EXPECT_EQ(Exits, 1);
	EXPECT_EQ(AllGone, 1);
	FVantorRuntimeDelegates::OnExitCameraMode.Remove(ExitHandle);
	FVantorRuntimeDelegates::OnAllVantorViewportsDestroyed.Remove(GoneHandle);
}

TEST_F(FPluginViewportLayout, LeavingAdditiveRecordingAsksForReviewUnlessATakeRuns)
{
	const TSharedPtr<SVirtualCameraLevelViewport> Pane = OpenPane();
	ASSERT_TRUE(Pane);
	// Collects a word per broadcast, so the comparison checks both how many there were and what
	// they asked for.
	TArray<FString> ReviewModes;
	const FDelegateHandle Handle = FVantorRuntimeDelegates::OnSetReviewMode.AddLambda([&ReviewModes](bool bReview) { ReviewModes.Add(bReview ? TEXT("review") : TEXT("live")); });
	FVantorRuntimeBehaviour::GetInstance()->SetAdditiveRecordingMode(true);
	FVantorRuntimeDelegates::OnToggleAdditiveRecordingHUD.Broadcast(false);
	EXPECT_FALSE(FVantorRuntimeBehaviour::GetInstance()->IsInAdditiveRecordingMode());
	EXPECT_EQ(ReviewModes, TArray<FString>{TEXT("review")});

	FRecordingSettings Settings = UVantorFunctions::GetRecordingSettings();
	// No frame runs between starting the take and the broadcast, so the two seconds of pre-roll
	// cannot elapse and the take is still waiting.
	Settings.PreRollSeconds = 2.0f;
	ASSERT_TRUE(UVantorFunctions::SetRecordingSettings(Settings, false));
	ASSERT_TRUE(UVantorFunctions::StartRecording(false));
	ASSERT_TRUE(UVantorFunctions::IsPreRolling());
	ReviewModes.Empty();
	FVantorRuntimeDelegates::OnToggleAdditiveRecordingHUD.Broadcast(false);
	EXPECT_TRUE(ReviewModes.IsEmpty()) << "not while a take pre-rolls";
	// Ends the waiting take before the session is torn down.
	Tessaly::API::REC_AbortPreRoll();
	FVantorRuntimeDelegates::OnSetReviewMode.Remove(Handle);
}

TEST_F(FPluginViewportLayout, AResizedPaneSizesTheMainCompositingElementAndLeavesUnknownKeysToItsParents)
{
	ACompositingElement* Compositing = GEditor->GetEditorWorldContext().World()->SpawnActor<ACompositingElement>(FVector::ZeroVector, FRotator::ZeroRotator);
	Compositing->SetActorLabel(TEXT("VN_Compositing"));
	int32 Resizes = 0;
	// The event is static and fires for any viewport, so the count is only checked to be above
	// zero.
	const FDelegateHandle Handle = FViewport::ViewportResizedEvent.AddLambda([&Resizes](FViewport*, uint32) { ++Resizes; });
	const TSharedPtr<SVirtualCameraLevelViewport> Pane = OpenPaneIn1000x600();
	ASSERT_TRUE(Pane);
	const TSharedPtr<FSceneViewport> Picture = Pane->GetLevelViewport()->GetSceneViewport();
	TabWindow()->Resize(FVector2D(1280.0, 720.0));
	RunFrames();
	EXPECT_GT(Resizes, 0);
	// The picture gets 5/6 of the pane's height, 720 x 5/6 = 600, and at 16:9 a width of 1066.67,
	// cut to whole pixels as 1066. The compositing element and the brush must follow the same
	// numbers.
	EXPECT_EQ(Picture->GetSizeXY(), FIntPoint(1066, 600));
	EXPECT_EQ(Compositing->GetRenderResolution(), FIntPoint(1066, 600));
	const FSlateBrush* Brush = FVantorRuntimeBehaviour::GetInstance()->SetupViewportRTBrush(false);
	EXPECT_EQ(Brush->GetImageSize(), FVector2f(1066.0f, 600.0f));
	FViewport::ViewportResizedEvent.Remove(Handle);

	// Calls the handler directly, without Slate's routing, so the reply is the pane's own.
	// Unhandled, the key goes on to the parent widgets.
	const FReply Reply = Pane->OnKeyDown(Pane->GetCachedGeometry(), FKeyEvent(EKeys::X, FModifierKeysState(true, false, false)));
	EXPECT_FALSE(Reply.IsEventHandled());
}
