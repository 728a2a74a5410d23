/*
 * Pins down the starting values of a lens profile, the limits that Sanitize enforces and the
 * difference between assigning and copy-constructing one. Sanitize works in dependent steps: a
 * minimum is settled before its maximum, and the squeeze ratio before the overscan that it limits.
 * Construction stores values as given, so out-of-range input stays in place until Sanitize is
 * called.
 */
#include <limits>

#include <gtest/gtest.h>

#include "Tessaly/LensProfile.h"
#include "support/NotANumber.h"

using TessalyTest::NaN;

TEST(LensProfileDefaults, FarFocusAndZeroNodalRotation)
{
    const Tessaly::LensProfile lens;
    EXPECT_EQ(lens.MaxFocusRange, 10000.0f);
    // All four components are zero, unlike an identity rotation, whose w would be 1.
    const Tessaly::Quaternion& rotation = lens.NodalRotationOffsetCurvePair.DefaultValue;
    EXPECT_EQ(rotation.x, 0.0f);
    EXPECT_EQ(rotation.y, 0.0f);
    EXPECT_EQ(rotation.z, 0.0f);
    EXPECT_EQ(rotation.w, 0.0f);
    EXPECT_EQ(lens.CxCyCurvePair.DefaultValue.x, 0.5f);
    EXPECT_EQ(lens.FxFyCurvePair.DefaultValue.y, 1.0f);
}

TEST(LensProfileDefaults, NamedConstructorSetsOnlyNameRangesAndFocusType)
{
    const Tessaly::LensProfile lens("Zoom 24-70", 24.0f, 70.0f, 2.8f, 16.0f, 1);
    // Compared with a default profile rather than with fixed numbers, so this test keeps holding
    // if those defaults change.
    const Tessaly::LensProfile defaults;
    EXPECT_EQ(lens.Name, "Zoom 24-70");
    EXPECT_EQ(lens.MinFocalLength, 24.0f);
    EXPECT_EQ(lens.MaxFocalLength, 70.0f);
    EXPECT_EQ(lens.MinFStop, 2.8f);
    EXPECT_EQ(lens.MaxFStop, 16.0f);
    EXPECT_EQ(lens.FocusType, 1);
    EXPECT_EQ(lens.BladeCount, defaults.BladeCount);
    EXPECT_EQ(lens.MinFocusRange, defaults.MinFocusRange);
    EXPECT_EQ(lens.MaxFocusRange, defaults.MaxFocusRange);
}

TEST(LensProfileSanitize, ClampsFocalLengthsAndFStops)
{
    struct Case
    {
        uint8_t focusType;
        float minFocal, maxFocal, minFStop, maxFStop;
        float wantMinFocal, wantMaxFocal, wantMinFStop, wantMaxFStop;
    };
    // Focus type 0 forces the maximum focal length down to the minimum, so 35 to 50 becomes 35 to
    // 35. With type 1 the maximum is only raised when it lies below the minimum, as the F-stops
    // are in both types: 2.8 to 1.0 becomes 2.8 to 2.8. Zero, negative and NaN values all end at
    // the floor of 0.01.
    const Case cases[] = {
        {0, 35.0f, 50.0f, 1.4f, 22.0f, 35.0f, 35.0f, 1.4f, 22.0f},
        {1, 50.0f, 35.0f, 1.4f, 22.0f, 50.0f, 50.0f, 1.4f, 22.0f},
        {1, 24.0f, 70.0f, 2.8f, 1.0f, 24.0f, 70.0f, 2.8f, 2.8f},
        {1, 0.0f, 0.0f, 0.0f, 0.0f, 0.01f, 0.01f, 0.01f, 0.01f},
        {1, -5.0f, 0.0f, -1.0f, -1.0f, 0.01f, 0.01f, 0.01f, 0.01f},
        {1, NaN, NaN, NaN, NaN, 0.01f, 0.01f, 0.01f, 0.01f},
    };
    for (const Case& c : cases)
    {
        Tessaly::LensProfile lens("Lens", c.minFocal, c.maxFocal, c.minFStop, c.maxFStop, c.focusType);
        lens.Sanitize();
        EXPECT_EQ(lens.MinFocalLength, c.wantMinFocal) << c.minFocal << " " << c.maxFocal;
        EXPECT_EQ(lens.MaxFocalLength, c.wantMaxFocal) << c.minFocal << " " << c.maxFocal;
        EXPECT_EQ(lens.MinFStop, c.wantMinFStop) << c.minFStop << " " << c.maxFStop;
        EXPECT_EQ(lens.MaxFStop, c.wantMaxFStop) << c.minFStop << " " << c.maxFStop;
    }
}

TEST(LensProfileSanitize, ClampsSqueezeThenOverscan)
{
    struct Case
    {
        uint8_t lensType;
        uint8_t distortionMode;
        float squeeze, overscan;
        float wantSqueeze, wantOverscan;
    };
    // Squeeze is held to 1 to 2.5, and overscan to between 1 and twice the resulting squeeze. So 3
    // and 10 become 2.5 and 5, and 1.5 with 4 gives 3. Lens type 0 sets squeeze to 1 first, which
    // cuts an overscan of 3 to 2, and distortion mode 0 sets overscan to 1 whatever the squeeze.
    const Case cases[] = {
        {1, 1, 3.0f, 10.0f, 2.5f, 5.0f},
        {1, 2, 0.5f, 0.5f, 1.0f, 1.0f},
        {1, 1, 2.0f, 3.0f, 2.0f, 3.0f},
        {1, 1, 1.5f, 4.0f, 1.5f, 3.0f},
        {0, 1, 2.0f, 3.0f, 1.0f, 2.0f},
        {0, 0, 2.0f, 3.0f, 1.0f, 1.0f},
        {1, 0, 2.0f, 3.0f, 2.0f, 1.0f},
        {1, 1, NaN, NaN, 1.0f, 1.0f},
    };
    for (const Case& c : cases)
    {
        Tessaly::LensProfile lens;
        lens.LensType = c.lensType;
        lens.DistortionMode = c.distortionMode;
        lens.SqueezeRatio = c.squeeze;
        lens.OverscanFactor = c.overscan;
        lens.Sanitize();
        // The casts make the stream print numbers; a uint8_t would come out as a character.
        EXPECT_EQ(lens.SqueezeRatio, c.wantSqueeze) << int(c.lensType) << int(c.distortionMode) << " " << c.squeeze;
        EXPECT_EQ(lens.OverscanFactor, c.wantOverscan) << int(c.lensType) << int(c.distortionMode) << " " << c.overscan;
    }
}

TEST(LensProfileSanitize, LeavesOtherFieldsAlone)
{
    Tessaly::LensProfile lens;
    // These values are negative, and the maximum also lies below the minimum, yet they pass
    // through unchanged. Sanitize gives no guarantee about focus ranges, blade count or distortion
    // coefficients.
    lens.MinFocusRange = -3.0f;
    lens.MaxFocusRange = -4.0f;
    lens.BladeCount = -1;
    lens.DistortionModel_K1 = 1e9f;
    lens.Sanitize();
    EXPECT_EQ(lens.MinFocusRange, -3.0f);
    EXPECT_EQ(lens.MaxFocusRange, -4.0f);
    EXPECT_EQ(lens.BladeCount, -1);
    EXPECT_EQ(lens.DistortionModel_K1, 1e9f);
}

TEST(LensProfileCopy, AssignmentCutsMapCountsButConstructionCopiesWhole)
{
    Tessaly::LensProfile source;
    // Slot 255 is the last one that a count of 256 covers, so it shows that shortening the count
    // loses none of those entries.
    source.DistortionMapPaths.Items[255] = "/Game/STMap";
    source.DistortionMapPaths.Count = 300;
    source.DistortionMapFocusDistances.Items[255] = 120.0f;
    source.DistortionMapFocusDistances.Count = 300;

    Tessaly::LensProfile assigned;
    // Has to be a separate statement: an initializer written with = would call the copy
    // constructor instead of the assignment operator.
    assigned = source;
    const Tessaly::LensProfile constructed(source);

    EXPECT_EQ(assigned.DistortionMapPaths.Count, 256);
    EXPECT_EQ(assigned.DistortionMapFocusDistances.Count, 256);
    EXPECT_EQ(assigned.DistortionMapPaths.Items[255], "/Game/STMap");
    EXPECT_EQ(assigned.DistortionMapFocusDistances.Items[255], 120.0f);
    // Copy construction carries the count of 300 over as it stands, while assignment limits it to
    // 256.
    EXPECT_EQ(constructed.DistortionMapPaths.Count, 300);
}
