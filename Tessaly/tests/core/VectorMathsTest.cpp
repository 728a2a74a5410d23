#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "core/VectorMaths.h"

namespace
{

using Tessaly::Quaternion;
using Tessaly::Rotator;
using Tessaly::Vector;

constexpr float Tolerance = 1e-4f;
const float Half = std::sqrt(0.5f);

void ExpectQuaternionNear(const Quaternion& expected, const Quaternion& actual)
{
    EXPECT_NEAR(expected.x, actual.x, Tolerance);
    EXPECT_NEAR(expected.y, actual.y, Tolerance);
    EXPECT_NEAR(expected.z, actual.z, Tolerance);
    EXPECT_NEAR(expected.w, actual.w, Tolerance);
}

// q and -q are the same rotation.
void ExpectSameRotation(const Quaternion& expected, const Quaternion& actual)
{
    const float dot = expected.x * actual.x + expected.y * actual.y + expected.z * actual.z + expected.w * actual.w;
    EXPECT_NEAR(std::fabs(dot), 1.0f, Tolerance);
}

void ExpectRotatorNear(const Rotator& expected, const Rotator& actual)
{
    EXPECT_NEAR(expected.Yaw, actual.Yaw, Tolerance);
    EXPECT_NEAR(expected.Pitch, actual.Pitch, Tolerance);
    EXPECT_NEAR(expected.Roll, actual.Roll, Tolerance);
}

const Rotator RoundTripRotators[] = {
    {0, 0, 0},     {30, 20, 10},     {-170, 45, 120},  {90, -60, -30},  {179, 89, -179},
    {-45, -89, 5}, {135, 10, 170},   {12.5f, -33, 77}, {-90, 0, 90},    {60, 70, -150},
};

TEST(RotationMaths, RotatorToQuaternionTurnsYawAboutYAndPitchAgainstX)
{
    const struct
    {
        Rotator rotator;
        Quaternion expected;
    } cases[] = {
        {{0, 0, 0}, Quaternion()},
        {{90, 0, 0}, Quaternion(Half, 0, Half, 0)},
        {{0, 90, 0}, Quaternion(Half, -Half, 0, 0)},
        {{0, 0, 90}, Quaternion(Half, 0, 0, -Half)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.rotator.Yaw << ", " << c.rotator.Pitch << ", " << c.rotator.Roll);
        ExpectQuaternionNear(c.expected, Tessaly::RotatorToQuaternion(c.rotator));
    }
}

TEST(RotationMaths, QuaternionToRotatorRecoversTheAngles)
{
    ExpectRotatorNear({0, 0, 0}, Tessaly::QuaternionToRotator(Quaternion()));
    for (const Rotator& r : RoundTripRotators)
    {
        SCOPED_TRACE(testing::Message() << r.Yaw << ", " << r.Pitch << ", " << r.Roll);
        const Quaternion q = Tessaly::RotatorToQuaternion(r);
        // Near the poles yaw and roll share one axis and single precision loses the fourth place.
        if (std::fabs(r.Pitch) < 85.0f)
            ExpectRotatorNear(r, Tessaly::QuaternionToRotator(q));
        ExpectSameRotation(q, Tessaly::RotatorToQuaternion(Tessaly::QuaternionToRotator(q)));
    }
}

TEST(RotationMaths, ConstructorTakesWFirst)
{
    const Quaternion q(1, 0, 0, 0);
    EXPECT_EQ(0.0f, q.x);
    EXPECT_EQ(0.0f, q.y);
    EXPECT_EQ(0.0f, q.z);
    EXPECT_EQ(1.0f, q.w);

    const Quaternion r(4, 1, 2, 3);
    EXPECT_EQ(1.0f, r.x);
    EXPECT_EQ(2.0f, r.y);
    EXPECT_EQ(3.0f, r.z);
    EXPECT_EQ(4.0f, r.w);
}

TEST(RotationMaths, IdentityIsNeutralOnEitherSide)
{
    const Quaternion q = Tessaly::RotatorToQuaternion({30, 20, 10});
    ExpectQuaternionNear(q, Quaternion() * q);
    ExpectQuaternionNear(q, q * Quaternion());
}

TEST(RotationMaths, ProductAppliesTheRightOperandFirst)
{
    // A quarter turn about X, then one about Y, sends X to -Z.
    const Quaternion aboutX = Quaternion::FromAxisAngle(std::numbers::pi_v<float> / 2, {1, 0, 0});
    const Quaternion aboutY = Quaternion::FromAxisAngle(std::numbers::pi_v<float> / 2, {0, 1, 0});
    const Vector image = Tessaly::RotateVector(aboutY * aboutX, {1, 0, 0});
    EXPECT_NEAR(0.0f, image.x, Tolerance);
    EXPECT_NEAR(0.0f, image.y, Tolerance);
    EXPECT_NEAR(-1.0f, image.z, Tolerance);
}

TEST(RotationMaths, FromAxisAngleKeepsTheAxisLength)
{
    const float pi = std::numbers::pi_v<float>;
    const Quaternion q = Quaternion::FromAxisAngle(pi, {0, 2, 0});
    EXPECT_EQ(0.0f, q.x);
    EXPECT_FLOAT_EQ(2.0f, q.y);
    EXPECT_EQ(0.0f, q.z);
    EXPECT_EQ(std::cos(pi / 2), q.w);
}

TEST(RotationMaths, RotateVectorMapsUnitAxesToMatrixRows)
{
    const Vector axes[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (const Rotator& r : RoundTripRotators)
    {
        SCOPED_TRACE(testing::Message() << r.Yaw << ", " << r.Pitch << ", " << r.Roll);
        const Quaternion q = Tessaly::RotatorToQuaternion(r);
        const Tessaly::Matrix4 m = Tessaly::QuaternionToMatrix(q);
        for (int row = 0; row < 3; ++row)
        {
            const Vector image = Tessaly::RotateVector(q, axes[row]);
            EXPECT_NEAR(m[row][0], image.x, Tolerance);
            EXPECT_NEAR(m[row][1], image.y, Tolerance);
            EXPECT_NEAR(m[row][2], image.z, Tolerance);
            EXPECT_EQ(0.0f, m[row][3]);
        }
        EXPECT_EQ(0.0f, m[3][0]);
        EXPECT_EQ(0.0f, m[3][1]);
        EXPECT_EQ(0.0f, m[3][2]);
        EXPECT_EQ(1.0f, m[3][3]);
    }
}

TEST(RotationMaths, VectorDifferenceIsComponentWise)
{
    const Vector d = Vector{5, 7, 9} - Vector{1, 2, 3};
    EXPECT_EQ(4.0f, d.x);
    EXPECT_EQ(5.0f, d.y);
    EXPECT_EQ(6.0f, d.z);
}

}
