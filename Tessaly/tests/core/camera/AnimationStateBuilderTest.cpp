#include <optional>

#include <gtest/gtest.h>

#include "core/VectorMaths.h"
#include "core/camera/AnimationStateBuilder.h"
#include "core/camera/CameraStateTrackingFixture.h"

namespace
{

using Tessaly::CameraLensValues;
using Tessaly::Vector2;
using TessalyTest::CameraRig;
using TessalyTest::ExpectNear;

TEST(AnimationStateBuilder, ComposesTheLivePoseInTheGivenPlacement)
{
    CameraRig rig;
    // The tracking's own zero transform is not the one the state is placed in.
    rig.Tracking.SetZeroTransform({100, 0, 0}, Tessaly::Quaternion());
    rig.Sample({});
    rig.Sample({0.01f, 0, 0});
    rig.Tracking.AddPositionOffset({0, 0, 2});

    Tessaly::CameraPlacement placement;
    placement.ZeroPosition = {10, 0, 0};
    placement.ZeroRotation = Tessaly::RotatorToQuaternion({90, 0, 0});
    placement.ComfortTilt = 10;
    CameraLensValues lens{50, 300, 2.8f, 180, 800, 1.5f, Vector2{36, 24}, 1.0f};

    const Tessaly::AnimationState state = Tessaly::ComputeAnimationState(rig.Tracking, placement, lens);
    ExpectNear({12, 0, -1}, state.Position);
    ExpectNear(Tessaly::Quaternion(0.7044160f, -0.0616284f, 0.7044160f, 0.0616284f), state.Rotation);
    ExpectNear({10, 0, 0}, state.ZeroPosition, 0.0f);
    ExpectNear(placement.ZeroRotation, state.ZeroRotation, 0.0f);
    EXPECT_EQ(50.0f, state.FocalLength);
    EXPECT_EQ(300.0f, state.FocusDistance);
    EXPECT_EQ(2.8f, state.FStop);
    EXPECT_NEAR(39.5977505f, state.FieldOfView, 1e-4f);
    EXPECT_EQ(36.0f, state.SensorWidth);
    EXPECT_EQ(24.0f, state.SensorHeight);
    EXPECT_EQ(180.0f, state.ShutterAngle);
    EXPECT_EQ(800, state.ISO);
    EXPECT_EQ(1.5f, state.NDFilterStrength);
}

TEST(AnimationStateBuilder, SensorSizeNeedsAFormatAndFieldOfViewAlsoALens)
{
    const struct
    {
        const char* name;
        float focalLength;
        std::optional<Vector2> filmback;
        std::optional<float> squeeze;
        float sensorWidth, sensorHeight, fieldOfView;
    } cases[] = {
        {"neither", 50, std::nullopt, std::nullopt, 0, 0, 0},
        {"lens without format", 50, std::nullopt, 1.0f, 0, 0, 0},
        {"format without lens", 50, Vector2{36, 24}, std::nullopt, 36, 24, 0},
        {"both", 50, Vector2{36, 24}, 1.0f, 36, 24, 39.598f},
        {"squeezed", 50, Vector2{36, 24}, 2.0f, 36, 24, 71.508f},
        {"no focal length", 0, Vector2{36, 24}, 1.0f, 36, 24, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CameraRig rig;
        CameraLensValues lens;
        lens.FocalLength = c.focalLength;
        lens.Filmback = c.filmback;
        lens.SqueezeRatio = c.squeeze;
        const Tessaly::AnimationState state = Tessaly::ComputeAnimationState(rig.Tracking, {}, lens);
        EXPECT_EQ(c.sensorWidth, state.SensorWidth);
        EXPECT_EQ(c.sensorHeight, state.SensorHeight);
        EXPECT_NEAR(c.fieldOfView, state.FieldOfView, 1e-3f);
    }
}

}
