/*
 * Checks the plain data snapshot in two respects: what a new one contains, and that copies share
 * no text storage with their source. Texts gives pointers to the same members in the same order
 * for whichever snapshot it is passed, so two snapshots can be compared position by position. The
 * copy test fills these texts with distinct values, copies them in both possible ways, and then
 * overwrites the source to see whether a copy follows.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Tessaly/SnapshotData.h"

namespace
{

using Tessaly::SnapshotData;

// Every text a snapshot carries in its own storage, in a fixed order.
std::vector<String*> Texts(SnapshotData& s)
{
    // The pointers refer into s itself, so they are usable only while s lives. A text member added
    // to the snapshot must be listed here too, or neither test will cover it.
    return {&s.Name,
            &s.SceneLocation.Asset,
            &s.SceneLocation.Scene,
            &s.MasterSequence.MasterSequence.Name,
            &s.MasterSequence.OriginalMasterSequence,
            &s.Camera.LensProfile.AssetPath,
            &s.Camera.CameraProfile.AssetPath,
            &s.Focus.FocusTarget.SubSubName,
            &s.Platforming.PlatformTarget.NameID,
            &s.Lens.Name,
            &s.Lens.DistortionMapPaths.Items[0],
            &s.Lens.AssetIdentifier.AssetPath,
            &s.Sensor.Name,
            &s.CameraProfile.SerialNumber,
            &s.CameraProfile.Manufacturer,
            &s.CameraProfile.AssetIdentifier.AssetPath};
}

// The comparisons are exact because these values are set, not computed. The field name goes into
// the failure message, which would otherwise not tell the rotations apart.
void ExpectIdentity(const Tessaly::Quaternion& q, const char* field)
{
    EXPECT_EQ(q.x, 0.0f) << field;
    EXPECT_EQ(q.y, 0.0f) << field;
    EXPECT_EQ(q.z, 0.0f) << field;
    EXPECT_EQ(q.w, 1.0f) << field;
}

}

TEST(SnapshotData, DefaultsAreEmptyZeroAndIdentity)
{
    SnapshotData snapshot;
    for (String* text : Texts(snapshot))
        EXPECT_EQ(*text, "");
    EXPECT_EQ(snapshot.Camera, Tessaly::CameraSettings{});
    EXPECT_EQ(snapshot.Camera.LensProfile.ID, 0u);
    EXPECT_EQ(snapshot.Camera.OutputFormat, 0u);
    EXPECT_EQ(snapshot.Focus, Tessaly::FocusSettings{});
    EXPECT_EQ(snapshot.Platforming, Tessaly::PlatformSettings{});
    // Goes through operator!= on purpose, where the lines above use operator==.
    EXPECT_FALSE(snapshot.MasterSequence != Tessaly::MasterSequenceSettings{});
    for (const float value : {snapshot.FocalLength, snapshot.FStop, snapshot.ShutterAngle, snapshot.NDFilter,
                              snapshot.ZeroPosition.x, snapshot.CameraPosition.z, snapshot.LocalRotation[0],
                              snapshot.LocalRotation[2], snapshot.GlobalRotation[1], snapshot.GlobalUpOrientation})
        EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(snapshot.ISO, 0);
    EXPECT_EQ(snapshot.MasterSequenceTime, 0.0);
    ExpectIdentity(snapshot.CameraRotation, "CameraRotation");
    ExpectIdentity(snapshot.ZeroRotation, "ZeroRotation");
    ExpectIdentity(snapshot.TrackingRotation, "TrackingRotation");
    EXPECT_EQ(snapshot.AxisLockSettings, Tessaly::AxisLockSettings{});
    // The lens is an exception to the zero defaults: it starts with 6 blades and a largest f-stop
    // of 22.
    EXPECT_EQ(snapshot.Lens.BladeCount, 6);
    EXPECT_EQ(snapshot.Lens.MaxFStop, 22.0f);
    EXPECT_EQ(snapshot.Sensor, Tessaly::OutputFormat{});
    EXPECT_EQ(snapshot.Sensor.ID, 0u);
    EXPECT_EQ(snapshot.CameraProfile.OutputFormats.Count, 0);
}

TEST(SnapshotData, CopiesOwnEveryText)
{
    SnapshotData source;
    const std::vector<String*> sourceTexts = Texts(source);
    // The texts run from "text 0" to "text 15". With a different value in each, a copy that mixes
    // up two members is noticed.
    for (size_t i = 0; i < sourceTexts.size(); ++i)
        *sourceTexts[i] = ("text " + std::to_string(i)).c_str();
    // Puts the first list item in use, so that its text is a real entry of the list when the copy
    // is made.
    source.Lens.DistortionMapPaths.Count = 1;
    source.AxisLockSettings.RotationRoll = 1;
    source.LocalRotation[1] = 12.5f;

    SnapshotData constructed(source);
    // Built empty first so that the next line runs the assignment operator; an initialisation with
    // '=' would run the copy constructor again.
    SnapshotData assigned;
    assigned = source;

    for (SnapshotData* copy : {&constructed, &assigned})
    {
        const std::vector<String*> copyTexts = Texts(*copy);
        for (size_t i = 0; i < sourceTexts.size(); ++i)
        {
            EXPECT_EQ(*copyTexts[i], *sourceTexts[i]) << "text " << i;
            // Equal text alone would also pass if both snapshots pointed to one buffer, so the
            // addresses must differ too.
            EXPECT_NE(copyTexts[i]->c_str(), sourceTexts[i]->c_str()) << "text " << i;
        }
        EXPECT_EQ(copy->AxisLockSettings.RotationRoll, 1);
        EXPECT_EQ(copy->LocalRotation[1], 12.5f);
    }

    for (String* text : sourceTexts)
        *text = "changed";
    const std::vector<String*> assignedTexts = Texts(assigned);
    // The expected text is built anew because the source texts now all read "changed".
    for (size_t i = 0; i < assignedTexts.size(); ++i)
        EXPECT_EQ(*assignedTexts[i], ("text " + std::to_string(i)).c_str()) << "text " << i;
}
