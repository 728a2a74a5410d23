#include <cmath>

#include <gtest/gtest.h>

#include "Tessaly/AnimationState.h"
#include "core/camera/FieldOfView.h"

namespace
{

TEST(AnimationState, DefaultHasZeroVectorsIdentityRotationsAndZeroScalars)
{
    const Tessaly::AnimationState state;
    for (const Tessaly::Vector& v : {state.Position, state.ZeroPosition})
    {
        EXPECT_EQ(0.0f, v.x);
        EXPECT_EQ(0.0f, v.y);
        EXPECT_EQ(0.0f, v.z);
    }
    for (const Tessaly::Quaternion& q : {state.Rotation, state.ZeroRotation})
    {
        EXPECT_EQ(0.0f, q.x);
        EXPECT_EQ(0.0f, q.y);
        EXPECT_EQ(0.0f, q.z);
        EXPECT_EQ(1.0f, q.w);
    }
    for (float scalar : {state.FocalLength, state.FocusDistance, state.FStop, state.FieldOfView, state.SensorWidth,
                         state.SensorHeight, state.ShutterAngle, state.NDFilterStrength})
        EXPECT_EQ(0.0f, scalar);
    EXPECT_EQ(0, state.ISO);
}

TEST(AnimationState, FieldOfViewFollowsFilmbackFocalLengthAndSqueeze)
{
    const struct
    {
        float width, focalLength, squeeze, expected;
    } cases[] = {
        {36, 50, 1, 39.598f},
        {36, 50, 2, 71.508f},
        {24.89f, 35, 1, 39.148f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.width << " / " << c.focalLength << " / " << c.squeeze);
        EXPECT_NEAR(c.expected, Tessaly::ComputeFieldOfView(c.width, c.focalLength, c.squeeze), 1e-3f);
    }
}

TEST(AnimationState, FieldOfViewIsZeroWithoutPositiveFocalLength)
{
    for (float focalLength : {0.0f, -50.0f, std::nanf("")})
    {
        SCOPED_TRACE(focalLength);
        EXPECT_EQ(0.0f, Tessaly::ComputeFieldOfView(36, focalLength, 1));
    }
}

}
