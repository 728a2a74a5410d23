/*
 * Calls the tracking functions of UVantorFunctions and checks what arrives in the core through its
 * TRACK_ and CAM_ calls, and what reads back. Much of it concerns the change of axes between
 * engine and core, which has to hold in both directions for offsets, locks and scaling. The rest
 * covers the life of a tracker: a mode is chosen, the tracker is connected, updated and shut down,
 * and the mode cannot change while it runs. The core's state is shared between tests, so the
 * fixture resets it.
 */
#include "Behaviour/EditorSession.h"

#include "VantorFunctions.h"

#include "Tessaly/API/CamApi.h"
#include "Tessaly/API/TrackApi.h"

using namespace Tessaly::API;

namespace
{
	// Each test starts with no tracker running, no offsets and the core's default scale.
	class FTrackingFunctions : public FEditorSession
	{
	protected:
		void SetUp() override
		{
			FEditorSession::SetUp();
			// The shutdown has to come first: the core refuses a new tracking mode while a tracker
			// is running, and the assert below would fail.
			TRACK_Shutdown();
			ASSERT_TRUE(UVantorFunctions::SetTrackingMode(EUTrackingMode::None));
			UVantorFunctions::SetTrackingToWorldUnits(100.0f);
			UVantorFunctions::SetAxisInputSettings(FAxisInputSettings());
			UVantorFunctions::ResetCameraToZero();
		}

		void TearDown() override
		{
			TRACK_Shutdown();
			FEditorSession::TearDown();
		}

		Tessaly::Vector CameraPosition()
		{
			// The offset shows in the camera state after a frame has run, so one frame of 1/30 s
			// comes before the read.
			Frame->Run(1.0f / 30.0f);
			Tessaly::AnimationState State;
			CAM_GetCameraState(&State);
			return State.Position;
		}
	};

	TEST_F(FTrackingFunctions, InputOffsetInGlobalSpaceReachesTheCoreInItsAxisOrder)
	{
		UVantorFunctions::AddInputOffset(FVector(10.0, 0.0, 0.0), EUSpace::Global, false);

		const Tessaly::Vector Position = CameraPosition();
		EXPECT_FLOAT_EQ(Position.x, 0.0f);
		EXPECT_FLOAT_EQ(Position.y, 0.0f);
		// The engine's X is the core's Z, so 10 units along X arrive as (0, 0, 10).
		EXPECT_FLOAT_EQ(Position.z, 10.0f);
	}

	TEST_F(FTrackingFunctions, RotationOffsetReachesTheCoreAsYawPitchRoll)
	{
		for (EUSpace Space : {EUSpace::Global, EUSpace::Local})
		{
			// FRotator takes pitch, yaw, roll in that order: pitch is 10, yaw 20 and roll 30.
			// Three different values make a swapped pair show up in the core's fields.
			UVantorFunctions::SetRotationOffset(FRotator(10.0, 20.0, 30.0), Space);
			Tessaly::Rotator Offset;
			if (Space == EUSpace::Global) TRACK_GetGlobalRotationOffset(&Offset);
			else TRACK_GetLocalRotationOffset(&Offset);
			EXPECT_FLOAT_EQ(Offset.Yaw, 20.0f);
			EXPECT_FLOAT_EQ(Offset.Pitch, 10.0f);
			EXPECT_FLOAT_EQ(Offset.Roll, 30.0f);
			EXPECT_EQ(UVantorFunctions::GetRotationOffset(Space), FRotator(10.0, 20.0, 30.0));
		}
		UVantorFunctions::ResetCameraRotation(false);
		EXPECT_EQ(UVantorFunctions::GetRotationOffset(EUSpace::Global), FRotator::ZeroRotator);
	}

	TEST_F(FTrackingFunctions, AxisLocksMapByTheAxisRule)
	{
		FAxisInputSettings Settings;
		// One location lock and one rotation lock are enough to tell the rules apart: locations
		// change axis on the way to the core, so X becomes Z, while roll stays roll.
		Settings.AxisLock.bLocationX = true;
		Settings.AxisLock.bRotationRoll = true;
		Settings.JoystickSpeed = 3.0f;
		UVantorFunctions::SetAxisInputSettings(Settings);

		Tessaly::AxisInputSettings Core;
		TRACK_GetAxisInputSettings(&Core);
		EXPECT_EQ(Core.LocationX, 0);
		EXPECT_EQ(Core.LocationY, 0);
		EXPECT_EQ(Core.LocationZ, 1);
		EXPECT_EQ(Core.RotationRoll, 1);
		EXPECT_EQ(Core.RotationYaw, 0);
		const FAxisInputSettings Read = UVantorFunctions::GetAxisInputSettings();
		EXPECT_TRUE(Read.AxisLock.bLocationX && Read.AxisLock.bRotationRoll);
		// The way back has to undo the change of axes, so the four locks that were not set must
		// still read as open.
		EXPECT_FALSE(Read.AxisLock.bLocationY || Read.AxisLock.bLocationZ || Read.AxisLock.bRotationYaw || Read.AxisLock.bRotationPitch);
		EXPECT_FLOAT_EQ(Read.JoystickSpeed, 3.0f);
	}

	TEST_F(FTrackingFunctions, SettingTheJoystickSpeedKeepsTheAxisLocks)
	{
		FAxisInputSettings AllLocked;
		// All six locks are set, so a speed setter that wrote fresh settings instead of changing
		// the current ones would lose at least one and fail below.
		AllLocked.AxisLock = {true, true, true, true, true, true};
		UVantorFunctions::SetAxisInputSettings(AllLocked);

		UVantorFunctions::SetJoystickInputSpeed(2.0f);

		const FAxisInputSettings Read = UVantorFunctions::GetAxisInputSettings();
		EXPECT_FLOAT_EQ(Read.JoystickSpeed, 2.0f);
		const FAxisLockSettings& Lock = Read.AxisLock;
		EXPECT_TRUE(Lock.bLocationX && Lock.bLocationY && Lock.bLocationZ && Lock.bRotationYaw && Lock.bRotationPitch && Lock.bRotationRoll);
	}

	TEST_F(FTrackingFunctions, ScalingFactorsCrossByTheAxisRule)
	{
		FScalingSettings Settings;
		Settings.Space = EUSpace::Global;
		// Different factors let each axis be followed: X 2 goes to the core's Z, Y 3 to its X and
		// Z 4 to its Y.
		Settings.Scaling = FVector(2.0, 3.0, 4.0);
		UVantorFunctions::SetScalingSettings(Settings);

		// The core's X is the engine's right, its Y up, its Z forward.
		Tessaly::ScalingSettings Core;
		TRACK_GetScalingSettings(&Core);
		// The core holds the space as a number: 2 is Global here, and the 1 set further down reads
		// back as LocalUpAligned.
		EXPECT_EQ(Core.Space, 2);
		EXPECT_FLOAT_EQ(Core.X, 3.0f);
		EXPECT_FLOAT_EQ(Core.Y, 4.0f);
		EXPECT_FLOAT_EQ(Core.Z, 2.0f);
		EXPECT_EQ(UVantorFunctions::GetScalingSettings().Scaling, FVector(2.0, 3.0, 4.0));

		// What the peers set in the core's axes reads in the engine's.
		const Tessaly::ScalingSettings FromPeer{1, 5.0f, 6.0f, 7.0f};
		TRACK_SetScalingSettings(&FromPeer);
		// The reverse of the mapping above: the core's Z 7 is the engine's X, its X 5 the engine's
		// Y and its Y 6 the engine's Z.
		EXPECT_EQ(UVantorFunctions::GetScalingSettings().Scaling, FVector(7.0, 5.0, 6.0));
		EXPECT_EQ(UVantorFunctions::GetScalingSettings().Space, EUSpace::LocalUpAligned);
		// This fixture's SetUp does not reset the scaling, so the test puts the defaults back
		// itself.
		UVantorFunctions::SetScalingSettings(FScalingSettings());
	}

	TEST_F(FTrackingFunctions, CustomTrackerStartsMovesTheCameraAndStops)
	{
		ASSERT_TRUE(UVantorFunctions::SetTrackingMode(EUTrackingMode::Custom));
		ASSERT_TRUE(UVantorFunctions::ConnectTracking());
		// Only Stopped is ruled out, so the test does not depend on which running state follows
		// the connect.
		EXPECT_NE(UVantorFunctions::GetTrackerConnectionState(), EUTrackerConnectionState::Stopped);

		EXPECT_TRUE(UVantorFunctions::UpdateCustomTracker(FVector(1.0, 2.0, 3.0), FRotator::ZeroRotator, FTimecode(), FFrameRate(25, 1)));
		FVector Location;
		FRotator Rotation;
		EXPECT_TRUE(UVantorFunctions::GetTrackingTransform(Location, Rotation));
		EXPECT_EQ(Location, FVector(1.0, 2.0, 3.0));

		UVantorFunctions::ShutdownTracking();
		EXPECT_EQ(UVantorFunctions::GetTrackerConnectionState(), EUTrackerConnectionState::Stopped);
		// Once the tracker is shut down, an update is refused by its return value.
		EXPECT_FALSE(UVantorFunctions::UpdateCustomTracker(FVector::ZeroVector, FRotator::ZeroRotator, FTimecode(), FFrameRate(25, 1)));
	}

	TEST_F(FTrackingFunctions, TrackingModeRefusedWhileATrackerRuns)
	{
		ASSERT_TRUE(UVantorFunctions::SetTrackingMode(EUTrackingMode::Custom));
		ASSERT_TRUE(UVantorFunctions::ConnectTracking());

		EXPECT_FALSE(UVantorFunctions::SetTrackingMode(EUTrackingMode::Vicon));
		EXPECT_TRUE(Log.Contains(TEXT("VantorLog"), ELogVerbosity::Warning, TEXT("Attempting to set tracking mode when a tracker is already active.")));
		// The refused call must leave the earlier mode in place, not just return false.
		EXPECT_EQ(UVantorFunctions::GetTrackingMode(), EUTrackingMode::Custom);
	}

	TEST_F(FTrackingFunctions, LiveLinkScaleFollowsTheModeOnlyWhenTheCoreTakesIt)
	{
		// Refused while a tracker runs: the other trackers keep their scale.
		ASSERT_TRUE(UVantorFunctions::SetTrackingMode(EUTrackingMode::Custom));
		// Connecting makes the core refuse the next mode. The scale must then stay at 100, which
		// shows that it changes only after the core has accepted Live Link.
		ASSERT_TRUE(UVantorFunctions::ConnectTracking());
		EXPECT_FALSE(UVantorFunctions::SetTrackingMode(EUTrackingMode::LiveLink));
		EXPECT_FLOAT_EQ(UVantorFunctions::GetTrackingToWorldUnits(), 100.0f);
		UVantorFunctions::ShutdownTracking();

		ASSERT_TRUE(UVantorFunctions::SetTrackingMode(EUTrackingMode::LiveLink));
		EXPECT_FLOAT_EQ(UVantorFunctions::GetTrackingToWorldUnits(), 1.0f);

		// Leaving Live Link gives the other trackers their scale back.
		ASSERT_TRUE(UVantorFunctions::SetTrackingMode(EUTrackingMode::Custom));
		EXPECT_FLOAT_EQ(UVantorFunctions::GetTrackingToWorldUnits(), 100.0f);
	}

	TEST_F(FTrackingFunctions, ViveTrackerIndexIsNoneWithoutAConnectedViveTracker)
	{
		// 65535, the largest 16-bit value, means that there is no active Vive tracker.
		EXPECT_EQ(UVantorFunctions::GetActiveViveTrackerIndex(), 65535);
		EXPECT_FALSE(UVantorFunctions::SetActiveViveTrackerIndex(1));
	}

	TEST_F(FTrackingFunctions, ComfortTiltUpOrientationAndPlatformModeReachTheCore)
	{
		UVantorFunctions::SetComfortTilt(12.0f);
		UVantorFunctions::SetUpOrientation(-5.0f);
		UVantorFunctions::SetPlatformMode(EUPlatformMode::Location);
		float Tilt = 0.0f;
		float Up = 0.0f;
		TRACK_GetComfortTilt(&Tilt);
		TRACK_GetUpOrientation(&Up);
		EXPECT_FLOAT_EQ(Tilt, 12.0f);
		EXPECT_FLOAT_EQ(Up, -5.0f);
		EXPECT_FLOAT_EQ(UVantorFunctions::GetComfortTilt(), 12.0f);
		EXPECT_EQ(UVantorFunctions::GetPlatformMode(), EUPlatformMode::Location);
		// SetUp resets none of these three, so they go back to neutral values here for the tests
		// that follow.
		UVantorFunctions::SetComfortTilt(0.0f);
		UVantorFunctions::SetUpOrientation(0.0f);
		UVantorFunctions::SetPlatformMode(EUPlatformMode::None);
	}
}
