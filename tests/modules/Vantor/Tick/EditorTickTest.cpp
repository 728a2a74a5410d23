// The editor behaviour's frame against the real core: the core's lines in the frame they were
// queued, the first tick's work once the asset registry has loaded, the one-shot switches, the
// redraw and play-in-editor bookkeeping and the bindings refresh.
#include "AssetRegistry/AssetRegistryModule.h"
#include "Behaviour/VirtualCameraBehaviour.h"
#include "EditorModuleSession.h"
#include "HAL/IConsoleManager.h"
#include "LogCapture.h"
#include "TickableEditorObject.h"
#include "VantorFunctions.h"

#include "Tessaly/API/CamApi.h"
#include "Tessaly/API/CtrlApi.h"
#include "Tessaly/API/PkgApi.h"
#include "Tessaly/API/LogApi.h"
#include "Tessaly/API/RecApi.h"

#include <functional>

namespace
{
	// Ticks with the editor's tickables, before the editor behaviour when made before it.
	class FEditorTickProbe final : public FTickableEditorObject
	{
	public:
		// Editor tickables register themselves when constructed, so where a probe is declared
		// relative to the behaviour decides whether it runs before or after it within a frame.
		explicit FEditorTickProbe(std::function<void()> InOnTick) : OnTick(MoveTemp(InOnTick)) {}
		void Tick(float /*DeltaTime*/) override { OnTick(); }
		// Always, so the probe runs in each editor frame without being asked whether it is
		// tickable.
		ETickableTickType GetTickableTickType() const override { return ETickableTickType::Always; }
		TStatId GetStatId() const override { return TStatId(); }

	private:
		std::function<void()> OnTick;
	};

	IAssetRegistry& EditorTickAssetRegistry()
	{
		return FModuleManager::LoadModuleChecked<FAssetRegistryModule>(TEXT("AssetRegistry")).Get();
	}

	// Fills in an asset identifier by hand. It also serves for cameras, as both use the same type;
	// identifier 0 with a path gives an asset known by path alone.
	FVantorAssetIdentifier EditorTickLensId(uint32 Identifier, const TCHAR* Path)
	{
		FVantorAssetIdentifier Id;
		Id.Identifier.Identifier = Identifier;
		Id.AssetPath = FText::FromString(Path);
		return Id;
	}
}

using FEditorTick = FEditorModuleSession;

TEST_F(FEditorTick, CoreLinesQueuedDuringAFrameAreInTheEngineLogOfThatFrame)
{
	bool bRefused = false;
	bool bLoggedInFrame = false;
	// Made before both probes because they capture it by reference; locals are destroyed in
	// reverse order, so the probes go first.
	FLogCapture Log;
	const FString Refusal(TEXT("Cannot delete equipped lens profile!"));
	// One probe asks the core to do something it refuses, before the behaviour's tick; the
	// other looks at the log after it, in the same frame.
	FEditorTickProbe Before([&] {
		// Asks until the core has refused once, then stays quiet, so one refusal is what gets
		// looked for.
		if (bRefused) return;
		// The lens equipped at this moment is read from the camera settings, since the equipped
		// one is what the core refuses to delete.
		const Tessaly::AssetIdentifier Equipped = [] {
			Tessaly::CameraSettings Settings;
			Tessaly::API::CAM_GetCameraSettings(&Settings);
			return Settings.LensProfile;
		}();
		bRefused = !Tessaly::API::PKG_DeleteLensProfile(Equipped);
	});
	// Must stand between the two probes: it creates the behaviour, and the order of creation gives
	// the tick order Before, behaviour, After.
	FVirtualCameraBehaviour::GetInstance();
	FEditorTickProbe After([&] {
		// The line has to carry the category, the warning level, the "Core: " prefix and the
		// refusal text all at once, so a similar message from elsewhere does not count.
		if (bRefused && !bLoggedInFrame) bLoggedInFrame = Log.Lines().ContainsByPredicate([&](const FLogCapture::FLine& Line) {
			return Line.Category == TEXT("VantorLog") && Line.Verbosity == ELogVerbosity::Warning && Line.Text.StartsWith(TEXT("Core: ")) && Line.Text.Contains(Refusal);
		});
	});
	Frame->Run(0.1f);
	Frame->Run(0.1f);
	ASSERT_TRUE(bRefused);
	EXPECT_TRUE(bLoggedInFrame);
}

TEST_F(FEditorTick, TheFirstTickWaitsForTheAssetRegistryThenEquipsTheDefaultForAMissingLensOnce)
{
	// Identifier 0 with a path that leads nowhere: the case in which the first tick must fall back
	// to the default lens.
	ASSERT_TRUE(UVantorFunctions::SetEquippedLens(EditorTickLensId(0, TEXT("/Game/Missing/Lens"))));
	// Set before the behaviour exists, so that its first tick already finds the registry busy.
	EditorTickAssetRegistry().SetLoadingAssets(true);
	FLogCapture Log;
	FVirtualCameraBehaviour* Behaviour = FVirtualCameraBehaviour::GetInstance();
	Frame->Run(0.1f);
	Frame->Run(0.1f);
	// Two frames have passed and the work is still pending: the one-shot must not be used up while
	// assets load, or the missing lens would never be replaced.
	EXPECT_FALSE(Behaviour->bInitialAssetSyncDone);
	EXPECT_EQ(UVantorFunctions::GetEquippedLens().AssetPath.ToString(), TEXT("/Game/Missing/Lens"));

	EditorTickAssetRegistry().SetLoadingAssets(false);
	Frame->Run(0.1f);
	EXPECT_TRUE(Behaviour->bInitialAssetSyncDone);
	const FString Warning(TEXT("Lens Profile asset was not found at path: AssetPath [/Game/Missing/Lens], Equipping the default lens now."));
	EXPECT_TRUE(Log.Contains(TEXT("VantorLog"), ELogVerbosity::Warning, Warning));
	// The default is the first entry of the core's lens list. Identifier and path are both
	// compared, as either could be left over from the missing lens.
	const FVantorAssetIdentifier Default = UVantorFunctions::GetLensIDByIndex(0);
	EXPECT_EQ(UVantorFunctions::GetEquippedLens().Identifier.Identifier, Default.Identifier.Identifier);
	EXPECT_TRUE(UVantorFunctions::GetEquippedLens().AssetPath.EqualTo(Default.AssetPath));

	// Once: a missing lens equipped later stays.
	ASSERT_TRUE(UVantorFunctions::SetEquippedLens(EditorTickLensId(0, TEXT("/Game/Missing/Lens"))));
	Frame->Run(0.1f);
	EXPECT_EQ(UVantorFunctions::GetEquippedLens().AssetPath.ToString(), TEXT("/Game/Missing/Lens"));
	int32 Warnings = 0;
	for (const FLogCapture::FLine& Line : Log.Lines()) Warnings += Line.Text == Warning ? 1 : 0;
	// Counts over both phases: one warning from the first equip, none from the frame after the
	// second.
	EXPECT_EQ(Warnings, 1);
}

// The camera goes through the same fallback as the lens, here with a registry that is not held in
// its loading state.
TEST_F(FEditorTick, TheFirstTickEquipsTheDefaultForAMissingCamera)
{
	ASSERT_TRUE(UVantorFunctions::SetEquippedCamera(EditorTickLensId(0, TEXT("/Game/Missing/Camera"))));
	FLogCapture Log;
	FVirtualCameraBehaviour::GetInstance();
	Frame->Run(0.1f);
	Frame->Run(0.1f);
	EXPECT_TRUE(Log.Contains(TEXT("VantorLog"), ELogVerbosity::Warning,
		TEXT("Camera Profile asset was not found at path: AssetPath [/Game/Missing/Camera], Equipping the default camera now.")));
	const FVantorAssetIdentifier Default = UVantorFunctions::GetCameraIDByIndex(0);
	EXPECT_EQ(UVantorFunctions::GetEquippedCamera().Identifier.Identifier, Default.Identifier.Identifier);
	EXPECT_TRUE(UVantorFunctions::GetEquippedCamera().AssetPath.EqualTo(Default.AssetPath));
}

TEST_F(FEditorTick, TheFirstTickKeepsAnEquippedLensWithoutPathOrWithAnIdentifier)
{
	// The core equips only lenses it holds: none (no identifier, no path) and one of its own,
	// whose identifier alone names it.
	const FVantorAssetIdentifier None = UVantorFunctions::GetEquippedLens();
	ASSERT_TRUE(None.AssetPath.IsEmpty());
	// The last entry of the list is taken, while the fallback would choose entry 0; with more than
	// one lens, a wrong fallback therefore shows up in the identifier.
	const FVantorAssetIdentifier Own = UVantorFunctions::GetLensIDByIndex(UVantorFunctions::GetNumLenses() - 1);
	ASSERT_NE(Own.Identifier.Identifier, 0u);
	for (const FVantorAssetIdentifier& Equipped : {None, Own})
	{
		// The first tick's work is done once per behaviour, so without a new instance the second
		// round would check nothing. It is reset before equipping, so that the new instance starts
		// with this lens in place.
		FVirtualCameraBehaviour::ResetInstance();
		ASSERT_TRUE(UVantorFunctions::SetEquippedLens(Equipped)) << Equipped.Identifier.Identifier;
		FLogCapture Log;
		FVirtualCameraBehaviour::GetInstance();
		Frame->Run(0.1f);
		Frame->Run(0.1f);
		// Shows that the check really ran; without it, an unchanged lens could just mean that the
		// work was still waiting.
		EXPECT_TRUE(FVirtualCameraBehaviour::GetInstance()->bInitialAssetSyncDone);
		const FVantorAssetIdentifier Kept = UVantorFunctions::GetEquippedLens();
		EXPECT_EQ(Kept.Identifier.Identifier, Equipped.Identifier.Identifier);
		EXPECT_TRUE(Kept.AssetPath.EqualTo(Equipped.AssetPath));
		EXPECT_FALSE(Log.Contains(TEXT("VantorLog"), ELogVerbosity::Warning, TEXT("Equipping the default lens now."))) << Equipped.Identifier.Identifier;
	}
}

TEST_F(FEditorTick, SlateThrottlingIsOffAfterTheFirstTick)
{
	IConsoleVariable* AllowThrottling = IConsoleManager::Get().FindConsoleVariable(TEXT("Slate.bAllowThrottling"));
	ASSERT_NE(AllowThrottling, nullptr);
	// The starting value is checked so that the "0" below can be put down to the behaviour's tick.
	EXPECT_EQ(AllowThrottling->GetString(), TEXT("1"));
	FVirtualCameraBehaviour* Behaviour = FVirtualCameraBehaviour::GetInstance();
	Frame->Run(0.1f);
	Frame->Run(0.1f);
	EXPECT_EQ(AllowThrottling->GetString(), TEXT("0"));
	EXPECT_TRUE(Behaviour->bSlateThrottlingDisabled);
}

// The lookup is cached for the process, so the variable is gone before the first tick of it.
TEST_F(FEditorTick, AMissingThrottlingVariableIsReportedOnceNotEveryFrame)
{
	IConsoleManager::Get().UnregisterConsoleObject(TEXT("Slate.bAllowThrottling"));
	FLogCapture Log;
	FVirtualCameraBehaviour* Behaviour = FVirtualCameraBehaviour::GetInstance();
	// Several frames, so that a report made in each tick would give more than the single error
	// expected.
	for (int32 Index = 0; Index < 4; ++Index) Frame->Run(0.1f);
	int32 Errors = 0;
	for (const FLogCapture::FLine& Line : Log.Lines())
	{
		// The conditional covers the whole && expression, so a line adds 1 if both level and text
		// match, otherwise 0.
		Errors += Line.Verbosity == ELogVerbosity::Error && Line.Text == TEXT("Unable to find and set Console Variable: Slate.bAllowThrottling") ? 1 : 0;
	}
	EXPECT_EQ(Errors, 1);
	// Stays false because nothing was switched off: the flag records success and not merely an
	// attempt.
	EXPECT_FALSE(Behaviour->bSlateThrottlingDisabled);
}

TEST_F(FEditorTick, InPlayInEditorNothingIsRedrawnAndThePreviousPlayFlagLagsByOneTick)
{
	// What the behaviour's tick sees of the flags, read just before it.
	TArray<TPair<bool, bool>> Seen;
	// Made before the behaviour, so it ticks first and records the pair (playing now, playing at
	// the previous tick) as the behaviour is about to find it.
	FEditorTickProbe Before([&] {
		const FVantorRuntimeBehaviour* Runtime = FVantorRuntimeBehaviour::GetInstance();
		Seen.Add({Runtime->IsInPIE(), Runtime->IsPrevInPIE()});
	});
	FVirtualCameraBehaviour::GetInstance();
	Frame->Run(0.1f);
	Frame->Run(0.1f);
	const int32 RedrawsBefore = GEditor->GetNumRedrawRequests();
	// Makes the equality further down meaningful: redraws do happen outside play, so an unchanged
	// count is not just a count that never moves.
	EXPECT_GT(RedrawsBefore, 0);
	// Drops the records from before play, leaving those taken from the start request on.
	Seen.Reset();

	Frame->StartPlayInEditor();
	// Play does not have to begin in the frame that asks for it, so frames are run until the flag
	// shows it, up to the given limit of 20.
	ASSERT_TRUE(RunFramesUntil([] { return FVantorRuntimeBehaviour::GetInstance()->IsInPIE(); }, 20));
	Frame->Run(0.1f);
	EXPECT_EQ(GEditor->GetNumRedrawRequests(), RedrawsBefore);
	ASSERT_GE(Seen.Num(), 2);
	// Finds the first record with the playing flag set. The two ASSERTs after it keep the indexing
	// in range.
	const int32 First = Seen.IndexOfByPredicate([](const TPair<bool, bool>& Flags) { return Flags.Key; });
	ASSERT_NE(First, INDEX_NONE);
	ASSERT_LT(First + 1, Seen.Num());
	// The first playing tick reads {true, false} and the next {true, true}. This one-tick lag is
	// what lets code notice the moment play begins.
	EXPECT_EQ(Seen[First], (TPair<bool, bool>{true, false}));
	EXPECT_EQ(Seen[First + 1], (TPair<bool, bool>{true, true}));

	Frame->EndPlayInEditor();
	ASSERT_TRUE(RunFramesUntil([] { return !FVantorRuntimeBehaviour::GetInstance()->IsInPIE(); }, 20));
	Frame->Run(0.1f);
	// Redraws must resume after play; the old baseline still serves because the count did not move
	// during play.
	EXPECT_GT(GEditor->GetNumRedrawRequests(), RedrawsBefore);
}

TEST_F(FEditorTick, AChangeOfTheActionBindingCountAloneRefreshesTheBindingsOnce)
{
	FVirtualCameraBehaviour* Behaviour = FVirtualCameraBehaviour::GetInstance();
	Frame->Run(0.1f);
	Frame->Run(0.1f);
	// Kept so the test can show that the camera bindings did not change and that the action count
	// alone caused the refresh.
	const int32 CameraBindings = Tessaly::API::CTRL_GetNumCameraBindings();
	Tessaly::ActionBinding Binding;
	Binding.Name = String("Fire Event");
	ASSERT_GE(Tessaly::API::CTRL_AddActionBinding(&Binding), 0);
	ASSERT_EQ(Tessaly::API::CTRL_GetNumCameraBindings(), CameraBindings);
	Frame->Run(0.1f);
	// The window holds copies of the core's bindings, so finding the new name there shows that the
	// lists were read again.
	EXPECT_TRUE(Behaviour->BindingsWindow.ActionBindings.ContainsByPredicate(
		[](const TSharedPtr<FActionBindSettings>& Copy) { return Copy->Binding.Name == TEXT("Fire Event"); }));
	EXPECT_EQ(Behaviour->CachedNumActionBindings, Tessaly::API::CTRL_GetNumActionBindings());

	// Unchanged counts: the lists are left as they are.
	Behaviour->BindingsWindow.ActionBindings.Reset();
	Frame->Run(0.1f);
	EXPECT_TRUE(Behaviour->BindingsWindow.ActionBindings.IsEmpty());
}

// No window has made the editor behaviour yet: the module still forwards the core's lines, in
// the frame that queued them.
TEST_F(FEditorTick, CoreLinesReachTheEngineLogInTheirFrameBeforeAnyWindowOpens)
{
	// The case depends on no behaviour existing, and HasInstance asks without creating one,
	// whereas GetInstance would make it.
	ASSERT_FALSE(FVirtualCameraBehaviour::HasInstance());
	Frame->Run(0.1f);
	FLogCapture Log;
	bool bLoggedInFrame = false;
	FEditorTickProbe After([&] {
		// Once seen, the result is kept, so later frames cannot turn it back to false.
		bLoggedInFrame = bLoggedInFrame || Log.Lines().ContainsByPredicate([](const FLogCapture::FLine& Line) {
			return Line.Category == TEXT("VantorLog") && Line.Text.StartsWith(TEXT("Core: ")) && Line.Text.Contains(TEXT("Started recording."));
		});
	});
	Frame->Run(0.1f);
	Tessaly::RecordingSettings Recording;
	Tessaly::API::REC_GetRecordingSettings(&Recording);
	// No pre-roll, so that recording starts at once and its message falls into the very next
	// frame.
	Recording.PreRollSeconds = 0.0f;
	ASSERT_TRUE(Tessaly::API::REC_SetRecordingSettings(&Recording, 0));
	ASSERT_TRUE(Tessaly::API::REC_StartRecording());
	Frame->Run(0.1f);
	EXPECT_TRUE(bLoggedInFrame);
	// A next size of 0 means the core's queue is empty: the lines were taken out and not merely
	// peeked at.
	EXPECT_EQ(Tessaly::API::LOG_GetNextMessageSize(), 0u);
	// Still none, so the forwarding was not done by a behaviour that came into being along the
	// way.
	EXPECT_FALSE(FVirtualCameraBehaviour::HasInstance());
	// Ends the take this test started, so that it does not go on in the core into the session's
	// teardown.
	Tessaly::API::REC_StopRecording();
}
