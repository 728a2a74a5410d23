// The operator window's "Camera Position" section: the platform target chosen in the level's
// actors and their components and sockets, the platform mode and the controls it disables, the
// home moved to the selection, the camera selected in the level and the camera pan, each read
// back from the core and its settings files.
#include "OperatorWindow/OperatorWindowTargetSession.h"

#include "LogCapture.h"
#include "Reflection/ComponentSockets.h"
#include "Selection.h"
#include "Styles/QuillStyles.h"
#include "VantorBlueprintFunctionLibrary.h"
#include "VantorFunctions.h"
#include "Viewports/PluginViewport.h"
#include "Widgets/Images/SImage.h"

#include "Tessaly/API/RecApi.h"

namespace
{
	// The tests reach the row's chooser, component list and actor picker through this caption, so
	// it has to match the window's text exactly.
	const TCHAR* const PlatformRow = TEXT("Platform Target");
	const TCHAR* const RotationToolTip = TEXT("Mirror the rotation of the platform target");

	// Adds to the target session what these tests share: the stored platform settings, a builder
	// for targets and the enabled or lit state of the section's controls.
	class FOperatorCameraPosition : public FOperatorTargetSession
	{
	protected:
		// Reads the file anew at each call, so the result is a snapshot: run frames after a change
		// before asking. An absent key yields a JSON null, which then fails the comparison instead
		// of throwing.
		nlohmann::json Platforming() { return ReadSettings(ProjectSettingsFile())["Platforming"]; }

		static FPlatformTarget TargetOn(AActor* Actor, const TCHAR* Component, FName Socket = NAME_None)
		{
			// The type follows from the socket alone: Root without a socket gives a Component
			// target, Track with the socket Cart gives a Socket target.
			FPlatformTarget Target;
			Target.Actor = Actor;
			Target.Component = Component;
			Target.Socket = Socket;
			Target.Type = Socket == NAME_None ? EUPlatformType::Component : EUPlatformType::Socket;
			return Target;
		}

		// The button of that caption, found by its tooltip.
		bool IsEnabled(const FString& Caption)
		{
			// FindChecked halts on a caption that is not in this table, so a misspelt one cannot
			// pass for a disabled button.
			static const TMap<FString, FString> ToolTips = {
				{TEXT("Camera to Home"), TEXT("Reset the Camera's offset to the location of Home")},
				{TEXT("Home to Selected"), TEXT("Set Home Location to Selected Object")},
				{TEXT("Reset Home"), TEXT("Set Home Location to World Origin")},
				{TEXT("Select Camera"), TEXT("Select the Vantor virtual camera in the world outliner")},
			};
			return ButtonWithToolTip(ToolTips.FindChecked(Caption))->IsEnabled();
		}
		bool IsHomeFieldEnabled() { return Around(TEXT("Home Location"), TEXT("SSpinBox<float>"))->IsEnabled(); }

		// The rotation toggle shows its lit form.
		bool IsRotationLit()
		{
			// Takes the first image inside the button; the index relies on the button holding at
			// least one.
			const TSharedRef<SWidget> Image = SlateTest::FindWidgetsOfType(ButtonWithToolTip(RotationToolTip), TEXT("SImage"))[0];
			// Judged by what was painted last, so a frame has to run between a change and this
			// check. An image that painted nothing counts as unlit.
			const TArray<const FSlateDrawElement*> Drawn = SlateTest::LastPaintedElements(*Image);
			const FSlateBrush& On = *QuillStyles::Get().GetBrush(TEXT("Quill.Zero.Platforming"), ".On");
			return !Drawn.IsEmpty() && Drawn[0]->GetBrush().GetResourceName() == On.GetResourceName() && Drawn[0]->GetBrush().TintColor == On.TintColor;
		}
	};
}

TEST_F(FOperatorCameraPosition, TheListShowsEachComponentWithItsSocketsAndAPickStoresIt)
{
	// Rows count from 0 with None first: Root 1, A 2, B 3, Mesh 4, C 5. A component is indented by
	// three dashes per level below the root and a socket by six more than its component, so Mesh
	// at level 1 has three and its socket C has nine.
	AActor* Rig = SpawnRig(TEXT("Rig"), {{TEXT("Root"), {TEXT("A"), TEXT("B")}}, {TEXT("Mesh"), {TEXT("C")}}});
	AActor* Bare = SpawnRig(TEXT("Bare"), {});
	// Set before the window opens, so the first list is already built from a stored target and not
	// from a pick.
	UVCamFunctions::SetPlatformTarget(TargetOn(Rig, TEXT("Root")));
	OpenOperatorWindow();
	EXPECT_EQ(ComponentMenu(PlatformRow),
		(TArray<FString>{TEXT("None"), TEXT("Root"), TEXT("------A"), TEXT("------B"), TEXT("---Mesh"), TEXT("---------C")}));

	struct FCase
	{
		int32 Row;
		const char* Asset;
		const char* SubName;
		const char* SubSubName;
		const TCHAR* Face;
	};
	// A socket is stored as S with its component in SubName and itself in SubSubName; a component
	// is stored as C with None in SubSubName. Row 4 comes after the socket row 3, so it also shows
	// that picking a component clears the earlier socket.
	const FCase Cases[] = {{3, "S", "Root", "B", TEXT("------B")}, {4, "C", "Mesh", "None", TEXT("---Mesh")}, {5, "S", "Mesh", "C", TEXT("---------C")}};
	for (const FCase& Case : Cases)
	{
		PickComponentRow(PlatformRow, Case.Row);
		const nlohmann::json Target = Platforming()["PlatformTarget"];
		EXPECT_EQ(Target["Asset"], Case.Asset) << Case.Row;
		EXPECT_EQ(Target["Name"], "Rig") << Case.Row;
		EXPECT_EQ(Target["SubName"], Case.SubName) << Case.Row;
		EXPECT_EQ(Target["SubSubName"], Case.SubSubName) << Case.Row;
		EXPECT_EQ(ComponentFace(PlatformRow), Case.Face) << Case.Row;
	}

	// An actor without components leaves None as the one row, which also shows that the rows of
	// Rig were dropped.
	PickActor(PlatformRow, *Bare);
	EXPECT_EQ(ComponentMenu(PlatformRow), TArray<FString>{TEXT("None")});
}

TEST_F(FOperatorCameraPosition, TheSecondOfTwoSocketsOfOneNameOnTwoComponentsIsTheSecondComponents)
{
	// Both sockets are named Grip and sit at the same depth, so rows 3 and 5 read exactly alike. A
	// pick resolved by its text or by the socket's name would end at Body.
	AActor* Rig = SpawnRig(TEXT("Rig"), {{TEXT("Root"), {}}, {TEXT("Body"), {TEXT("Grip")}}, {TEXT("Arm"), {TEXT("Grip")}}});
	UVCamFunctions::SetPlatformTarget(TargetOn(Rig, TEXT("Root")));
	OpenOperatorWindow();
	ASSERT_EQ(ComponentMenu(PlatformRow),
		(TArray<FString>{TEXT("None"), TEXT("Root"), TEXT("---Body"), TEXT("---------Grip"), TEXT("---Arm"), TEXT("---------Grip")}));
	PickComponentRow(PlatformRow, 5);
	EXPECT_EQ(UVCamFunctions::GetPlatformTarget().Component, FName(TEXT("Arm")));
	EXPECT_EQ(Platforming()["PlatformTarget"]["SubName"], "Arm");
	EXPECT_EQ(Platforming()["PlatformTarget"]["SubSubName"], "Grip");
	// The way back from target to row has to use the component too: looking for Grip alone would
	// give 3.
	EXPECT_EQ(GetSocketIndexOfTarget(UVCamFunctions::GetPlatformTarget()), 5);
}

TEST_F(FOperatorCameraPosition, APickedActorTurnsPlatformingOnAndTheModeRulesTheHomeControls)
{
	AActor* Crane = SpawnRig(TEXT("Crane"), {{TEXT("Base"), {}}}, FVector(300.0, 0.0, 0.0));
	OpenOperatorWindow();
	// Without an actor there is nothing to list or to follow, so both controls start disabled.
	EXPECT_FALSE(ComponentList(PlatformRow)->IsEnabled());
	EXPECT_FALSE(ButtonWithToolTip(RotationToolTip)->IsEnabled());
	// Picking the actor is enough: mode 1 is set and its first component, Base, becomes the target
	// without a pick in the component list.
	PickActor(PlatformRow, *Crane);
	EXPECT_EQ(Platforming()["PlatformMode"], 1);
	EXPECT_EQ(Platforming()["PlatformTarget"]["SubName"], "Base");
	EXPECT_EQ(Platforming()["PlatformTarget"]["Name"], "Crane");
	EXPECT_TRUE(ComponentList(PlatformRow)->IsEnabled());
	EXPECT_TRUE(ButtonWithToolTip(RotationToolTip)->IsEnabled());
	EXPECT_FALSE(IsRotationLit());

	// While a platform is followed, the controls that move the home are locked. Camera to Home
	// stays usable, as it resets the camera's offset and leaves the home alone.
	EXPECT_FALSE(IsHomeFieldEnabled());
	EXPECT_FALSE(IsEnabled(TEXT("Home to Selected")));
	EXPECT_FALSE(IsEnabled(TEXT("Reset Home")));
	EXPECT_TRUE(IsEnabled(TEXT("Camera to Home")));

	// The toggle switches between the two following modes, never off.
	for (const int32 Expected : {2, 1, 2})
	{
		// From mode 1 three clicks give 2, 1 and 2. The odd number matters: the loop ends in mode
		// 2, which the deletion below starts from.
		ASSERT_TRUE(SlateTest::Click(ButtonWithToolTip(RotationToolTip)));
		RunFrames(2);
		EXPECT_EQ(Platforming()["PlatformMode"], Expected);
		EXPECT_EQ(IsRotationLit(), Expected == 2);
	}

	// Deleting the actor under mode 2 turns platforming off at the next drawing.
	Crane->Destroy();
	RunFrames(2);
	EXPECT_EQ(Platforming()["PlatformMode"], 0);
	// With the actor gone the section is back in its first state: the toggle is disabled and the
	// home can be moved again.
	EXPECT_FALSE(ButtonWithToolTip(RotationToolTip)->IsEnabled());
	EXPECT_TRUE(IsEnabled(TEXT("Reset Home")));
}

TEST_F(FOperatorCameraPosition, ChoosingNoneTurnsPlatformingOffAndKeepsTheActor)
{
	AActor* Crane = SpawnRig(TEXT("Crane"), {{TEXT("Base"), {TEXT("Top")}}});
	OpenOperatorWindow();
	PickActor(PlatformRow, *Crane);
	ASSERT_EQ(Platforming()["PlatformMode"], 1);
	// Row 0 is None. It changes the stored type to N and the mode to 0 but leaves the actor in the
	// target, unlike a deletion of the actor.
	PickComponentRow(PlatformRow, 0);
	EXPECT_EQ(Platforming()["PlatformMode"], 0);
	EXPECT_EQ(Platforming()["PlatformTarget"]["Name"], "Crane");
	EXPECT_EQ(Platforming()["PlatformTarget"]["Asset"], "N");
	EXPECT_EQ(UVCamFunctions::GetPlatformTarget().Actor.Get(), Crane);
	EXPECT_EQ(ComponentFace(PlatformRow), TEXT("None"));
}

TEST_F(FOperatorCameraPosition, ResetHomeThenAReopenedTabLeavesPlatformingOffAndAnOutsideChangeOnlyRebuildsTheList)
{
	AActor* Crane = SpawnRig(TEXT("Crane"), {{TEXT("Base"), {}}});
	AActor* Dolly = SpawnRig(TEXT("Dolly"), {{TEXT("Track"), {TEXT("Cart")}}});
	OpenOperatorWindow();
	PickActor(PlatformRow, *Crane);
	ASSERT_EQ(Platforming()["PlatformMode"], 1);
	// Platforming turned off from elsewhere, as a Blueprint does; the target keeps its component.
	UVantorFunctions::SetPlatformMode(EUPlatformMode::None);
	RunFrames();
	// The button can be clicked because the mode is off by now. The click must not turn
	// platforming on again, although the target still names an actor and a component.
	ASSERT_TRUE(SlateTest::Click(Shown(TEXT("Reset Home"))));
	RunFrames(2);
	ASSERT_EQ(Platforming()["PlatformMode"], 0);
	EXPECT_EQ(UVCamFunctions::GetPlatformTarget().Actor.Get(), Crane);
	EXPECT_EQ(UVCamFunctions::GetPlatformTarget().Component, FName(TEXT("Base")));

	// The target keeps Crane and Base while the mode is 0. A reopened tab that derived the mode
	// from the target, as a pick does, would switch platforming on here.
	Tab->RequestCloseTab();
	RunFrames(2);
	OpenOperatorWindow();
	RunFrames(3);
	EXPECT_EQ(Platforming()["PlatformMode"], 0);
	EXPECT_EQ(UVantorFunctions::GetPlatformMode(), EUPlatformMode::None);

	// A target set from outside: the list follows at the next drawing, and nothing is stored.
	FPlatformTarget Outside = TargetOn(Dolly, TEXT("Track"), TEXT("Cart"));
	UVCamFunctions::SetPlatformTarget(Outside);
	UVantorFunctions::SetPlatformMode(EUPlatformMode::None);
	// Read before any frame runs, so the last check compares the socket from before the redraw
	// with the one after it.
	const FPlatformTarget Stored = UVCamFunctions::GetPlatformTarget();
	RunFrames(2);
	EXPECT_EQ(ComponentMenu(PlatformRow), (TArray<FString>{TEXT("None"), TEXT("Track"), TEXT("------Cart")}));
	// Track is the root at level 0, so its socket Cart has six dashes.
	EXPECT_EQ(ComponentFace(PlatformRow), TEXT("------Cart"));
	EXPECT_EQ(UVantorFunctions::GetPlatformMode(), EUPlatformMode::None);
	EXPECT_EQ(UVCamFunctions::GetPlatformTarget().Socket, Stored.Socket);
}

TEST_F(FOperatorCameraPosition, HomeToSelectedTakesTheFirstSelectedActor)
{
	AActor* First = SpawnRig(TEXT("First"), {{TEXT("Root"), {}}}, FVector(100.0, 200.0, 300.0));
	AActor* Second = SpawnRig(TEXT("Second"), {{TEXT("Root"), {}}}, FVector(-50.0, 0.0, 10.0));
	AActor* Rootless = SpawnRig(TEXT("Rootless"), {});
	// A start value that differs from every selected actor's location, so a click without effect
	// cannot pass.
	UVantorFunctions::SetZeroLocation(FVector(5.0, 5.0, 5.0));
	OpenOperatorWindow();
	GEditor->SelectNone(false, true, false);
	RunFrames();
	EXPECT_FALSE(IsEnabled(TEXT("Home to Selected")));
	// The selection now holds one object that is not an actor. The button has to stay disabled, so
	// counting the selected objects is not enough.
	GEditor->GetSelectedActors()->Select(NewObject<UObject>(GetTransientPackage(), TEXT("NotAnActor")));
	RunFrames();
	EXPECT_FALSE(IsEnabled(TEXT("Home to Selected")));

	// The order of these two calls decides the result: First is selected first, and its location
	// becomes the home.
	GEditor->SelectActor(First, true, true);
	GEditor->SelectActor(Second, true, true);
	RunFrames();
	ASSERT_TRUE(SlateTest::Click(Shown(TEXT("Home to Selected"))));
	RunFrames(2);
	// Read this way the home is in the engine's axes again, so a wrong exchange made in both
	// directions would cancel out. The file read below shows one direction by itself.
	const FVector Home = UVantorFunctions::GetZeroLocation();
	EXPECT_NEAR(Home.X, 100.0, 1e-3);
	EXPECT_NEAR(Home.Y, 200.0, 1e-3);
	EXPECT_NEAR(Home.Z, 300.0, 1e-3);
	// The core's axes are the engine's exchanged: its Z is the engine's X, its X the engine's Y.
	const nlohmann::json Zero = ReadSettings(ProjectSettingsFile())["ZeroPosition"];
	EXPECT_NEAR(Zero["Z"].get<double>(), 100.0, 1e-3) << Zero.dump();
	EXPECT_NEAR(Zero["X"].get<double>(), 200.0, 1e-3) << Zero.dump();
	EXPECT_NEAR(Zero["Y"].get<double>(), 300.0, 1e-3) << Zero.dump();

	GEditor->SelectNone(false, true, false);
	// An actor without a root component reports the origin as its location, so the home moves from
	// (100, 200, 300) to zero and the click is not refused.
	GEditor->SelectActor(Rootless, true, true);
	RunFrames();
	ASSERT_TRUE(SlateTest::Click(Shown(TEXT("Home to Selected"))));
	RunFrames(2);
	EXPECT_EQ(UVantorFunctions::GetZeroLocation(), FVector::ZeroVector);
}

TEST_F(FOperatorCameraPosition, SelectCameraNeedsAPluginViewportAndLeavesOnlyTheCameraSelected)
{
	AActor* Other = SpawnRig(TEXT("Other"), {{TEXT("Root"), {}}});
	OpenOperatorWindow();
	EXPECT_FALSE(IsEnabled(TEXT("Select Camera")));
	FPluginViewport Viewport;
	Viewport.Register();
	// The camera actor appears some time after the viewport is registered, so this waits for it
	// and does not count on a fixed number of frames.
	ASSERT_TRUE(RunFramesUntil([] { return FVantorRuntimeBehaviour::GetInstance()->IsVantorCameraActorValid(); }));
	RunFrames();
	ASSERT_TRUE(IsEnabled(TEXT("Select Camera")));
	// Another actor is selected first, so the button has to replace the selection; adding the
	// camera to it would leave two.
	GEditor->SelectActor(Other, true, true);
	ASSERT_TRUE(SlateTest::Click(Shown(TEXT("Select Camera"))));
	RunFrames();
	USelection* Selected = GEditor->GetSelectedActors();
	EXPECT_EQ(Selected->Num(), 1);
	EXPECT_EQ(Selected->GetTop<AActor>(), UVCamFunctions::GetVantorCameraActor());
	// The runtime behaviour is one shared instance, so the viewport is taken out before the next
	// test.
	FVantorRuntimeBehaviour::GetInstance()->RemoveVantorViewport(0);
}

TEST_F(FOperatorCameraPosition, CameraPanStopsAt180AndWhileRecordingItAndTheChooserAreDisabled)
{
	OpenOperatorWindow();
	// 200 is cut to the limit of 180, while -45 lies within the range and keeps its sign. The pan
	// is stored in the global settings file, not in the project's file that holds the platform and
	// the home.
	TypeInto(TEXT("Camera Pan"), TEXT("200"));
	RunFrames();
	EXPECT_FLOAT_EQ(ReadSettings(GlobalSettingsFile())["Tracking"]["YOrientation"].get<float>(), 180.0f);
	TypeInto(TEXT("Camera Pan"), TEXT("-45"));
	RunFrames();
	EXPECT_FLOAT_EQ(ReadSettings(GlobalSettingsFile())["Tracking"]["YOrientation"].get<float>(), -45.0f);

	// Started through the core's own API and not through the plugin, so the window has to learn of
	// it from the core's state; hence the wait.
	ASSERT_TRUE(Tessaly::API::REC_StartRecording());
	ASSERT_TRUE(RunFramesUntil([] { return UVantorFunctions::IsRecording(); }));
	RunFrames();
	EXPECT_FALSE(SpinBox(TEXT("Camera Pan"))->IsEnabled());
	EXPECT_FALSE(Around(PlatformRow, TEXT("SPlatformChooser"))->IsEnabled());
	// Platforming is off here, so the home controls show the effect of recording alone: it locks
	// the pan and the whole chooser but not the home.
	EXPECT_TRUE(IsEnabled(TEXT("Camera to Home")));
	EXPECT_TRUE(IsEnabled(TEXT("Reset Home")));
	EXPECT_TRUE(IsHomeFieldEnabled());
}
