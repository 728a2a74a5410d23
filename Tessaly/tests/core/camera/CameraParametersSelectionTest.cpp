/*
 * Checks how a choice of lens, output format and camera profile is accepted, refused or repaired.
 * Tests go through the camera's setter, which checks the choice, or write straight to the project
 * store to plant one that needs repair. They then compare the stored selection, the section's
 * change counter, the fires of the change event and the drained log. Changing the lens also
 * touches the lens values, so some tests follow the focal length into the limits of the new lens.
 */
#include <gtest/gtest.h>

#include "core/camera/CameraParametersFixture.h"

namespace
{

using Tessaly::AssetIdentifier;
using Tessaly::CameraSettings;
using Tessaly::ProjectSection;
using namespace TessalyTest;

class CameraParametersSelection : public CameraParametersFixture
{
protected:
    void SetUp() override
    {
        CameraParametersFixture::SetUp();
        // Attached after the base set-up, so a selection made there is not counted in Fires.
        CountFires(Project.OnCameraSettingsChanged, Fires);
    }

    // A user camera listing only the 16:9 film formats 1 and 2.
    AssetIdentifier AddFilmCamera()
    {
        Tessaly::CameraProfile profile;
        profile.Name = "Film Camera";
        // Format 2 is added before 1 on purpose. A fallback to the first listed format gives 2,
        // while one to the lowest number would give 1.
        profile.OutputFormats.Add(2);
        profile.OutputFormats.Add(1);
        return Global.SetCameraProfile({}, profile);
    }

    uint32_t CameraCounter() const { return Project.GetChangeCounter(ProjectSection::Camera); }

    int Fires = 0;
};

TEST_F(CameraParametersSelection, RefusesWithTheFirstFailedCheck)
{
    const CameraSettings known{{ZoomLens24To70mm, {}}, DslrFormat, {GenericCamera, {}}};
    struct Case
    {
        bool Recording;
        CameraSettings Camera;
        const char* Warning;
    };
    // The second case is wrong in every field and still reports the recording alone, so that check
    // comes before the lookups. The last two cases each have a single unknown identifier.
    const Case cases[] = {
        {true, known, "Cannot change camera while recording."},
        {true, {{99, {}}, 99, {99, {}}}, "Cannot change camera while recording."},
        {false, {{99, {}}, DslrFormat, {GenericCamera, {}}}, "Invalid lens profile provided."},
        {false, {{ZoomLens24To70mm, {}}, DslrFormat, {99, {}}}, "Invalid camera profile provided."},
    };
    for (const Case& c : cases)
    {
        Owner.Recording = c.Recording;
        const CameraSettings before = Project.GetCameraSettings();
        EXPECT_FALSE(Camera.SetCameraSettings(c.Camera)) << c.Warning;
        EXPECT_EQ(before, Project.GetCameraSettings());
        // Draining empties the log, so the next case sees its own lines. Exactly one line is
        // expected, even where several checks would fail.
        const auto lines = DrainLog();
        ASSERT_EQ(1u, lines.size()) << c.Warning;
        EXPECT_TRUE(HasLine(lines, c.Warning, Tessaly::Level::Warning)) << lines[0].Text;
    }
    EXPECT_EQ(0, Fires);
    // The section's count is still the 1 it has after set-up, so no refused call wrote to the
    // store.
    EXPECT_EQ(1u, CameraCounter());
}

TEST_F(CameraParametersSelection, StoresSelectionAndLimitsLensValuesToTheNewLens)
{
    Camera.SetCameraSettings({{ZoomLens24To70mm, {}}, DslrFormat, {GenericCamera, {}}});
    // 50 fits the 24 to 70 zoom, so it is stored as given. It lies outside the fixed 12 of the
    // lens selected next, which forces the new limit to act.
    Camera.SetCameraParameters(4.0f, 50.0f, 180.0f, 600, 0.0f);
    const uint32_t lensValues = Project.GetChangeCounter(ProjectSection::LensValues);

    const CameraSettings prime{{PrimeLens12mm, {}}, DslrFormat, {GenericCamera, {}}};
    EXPECT_TRUE(Camera.SetCameraSettings(prime));
    EXPECT_EQ(prime, Project.GetCameraSettings());
    EXPECT_EQ(12.0f, Camera.GetFocalLength());
    // Limiting 50 to 12 is one counted change of the lens values, on top of the change of the
    // selection itself.
    EXPECT_EQ(lensValues + 1, Project.GetChangeCounter(ProjectSection::LensValues));
    // One fire for the zoom selection at the start and one for the prime.
    EXPECT_EQ(2, Fires);
    EXPECT_TRUE(DrainLog().empty());
}

TEST_F(CameraParametersSelection, ReportsUnknownFormatAndTakesTheNewCamerasFirstFormat)
{
    const AssetIdentifier film = AddFilmCamera();
    struct Case
    {
        AssetIdentifier CameraProfile;
        uint32_t Format;
        uint32_t ExpectedFormat;
        bool Reports;
    };
    // The order of the rows matters, because each starts from the camera the row before left
    // selected. An unknown format is reported but does not refuse the call. On a switch to the
    // film camera, a format it does not list is replaced by its first one, 2. For 99 that comes
    // with a warning, while the known DslrFormat is replaced silently.
    const Case cases[] = {
        {{GenericCamera, {}}, 99, 99, true}, // same camera: the format is not checked against it
        {film, 99, 2, true},
        {film, 1, 1, false},
        {{GenericCamera, {}}, DslrFormat, DslrFormat, false},
        {film, DslrFormat, 2, false},
        {{0, "/Game/Cameras/Custom"}, 99, 99, true}, // an engine asset lists nothing to check
    };
    for (const Case& c : cases)
    {
        EXPECT_TRUE(Camera.SetCameraSettings({{ZoomLens24To70mm, {}}, c.Format, c.CameraProfile}));
        EXPECT_EQ(c.CameraProfile, Project.GetCameraSettings().CameraProfile);
        EXPECT_EQ(c.ExpectedFormat, Project.GetCameraSettings().OutputFormat) << c.CameraProfile.ID << " " << c.Format;
        EXPECT_EQ(c.Reports, HasLine(DrainLog(), "Invalid output format provided.", Tessaly::Level::Warning))
            << c.CameraProfile.ID << " " << c.Format;
    }
}

TEST_F(CameraParametersSelection, AcceptsAndKeepsAnEngineAssetLensWithoutLookup)
{
    const AssetIdentifier asset{0, "/Game/Lenses/Custom"};
    EXPECT_TRUE(Camera.SetCameraSettings({asset, DslrFormat, {GenericCamera, {}}}));
    // The repair must leave the asset identifier alone as well. The single fire expected below is
    // that of the selection, so a rewrite here would show up as a second one.
    Camera.SanitizeCameraSettings();
    EXPECT_EQ(asset, Project.GetCameraSettings().LensProfile);
    EXPECT_EQ(1, Fires);
    EXPECT_TRUE(DrainLog().empty());
}

TEST_F(CameraParametersSelection, SanitizeRepairsWhatNamesMissingPackages)
{
    const AssetIdentifier film = AddFilmCamera();
    // The replacements are read from the store, so the expectations do not depend on which profile
    // happens to come first.
    const AssetIdentifier firstLens = Global.GetLensIDByIndex(0);
    const AssetIdentifier firstCamera = Global.GetCameraIDByIndex(0);
    const uint32_t firstCameraFormat = Global.GetCameraProfile(firstCamera)->OutputFormats.Items[0];
    const AssetIdentifier zoom{ZoomLens24To70mm, {}};
    const AssetIdentifier generic{GenericCamera, {}};
    const AssetIdentifier assetCamera{0, "/Game/Cameras/Custom"};
    struct Case
    {
        const char* Name;
        CameraSettings Selection;
        CameraSettings Expected;
    };
    // A missing camera brings its replacement's first format with it, even though DslrFormat was
    // known. A known format the camera does not list is replaced too, 2 for the film camera. With
    // an engine asset as camera, even the unknown 99 stays.
    const Case cases[] = {
        {"valid", {zoom, DslrFormat, generic}, {zoom, DslrFormat, generic}},
        {"missing lens", {{99, {}}, DslrFormat, generic}, {firstLens, DslrFormat, generic}},
        {"missing format", {zoom, 99, generic}, {zoom, 1, generic}},
        {"format not listed", {zoom, DslrFormat, film}, {zoom, 2, film}},
        {"missing camera", {zoom, DslrFormat, {99, {}}}, {zoom, firstCameraFormat, firstCamera}},
        {"engine asset camera", {zoom, 99, assetCamera}, {zoom, 99, assetCamera}},
    };
    for (const Case& c : cases)
    {
        // Written straight to the store, because the camera's setter would refuse an unknown lens
        // or camera and the broken selection would never be stored.
        Project.SetCameraSettings(c.Selection);
        const uint32_t counter = CameraCounter();
        const bool repairs = !(c.Selection == c.Expected);
        // Planting the selection may have fired the event, so the count restarts just before the
        // repair.
        Fires = 0;
        Camera.SanitizeCameraSettings();
        EXPECT_EQ(c.Expected, Project.GetCameraSettings()) << c.Name;
        EXPECT_EQ(repairs ? 1 : 0, Fires) << c.Name;
        EXPECT_EQ(counter + (repairs ? 1u : 0u), CameraCounter()) << c.Name;

        // A repaired selection must count as valid. The second call leaves the value and the
        // number of fires as they were.
        Camera.SanitizeCameraSettings();
        EXPECT_EQ(c.Expected, Project.GetCameraSettings()) << c.Name;
        EXPECT_EQ(repairs ? 1 : 0, Fires) << c.Name << " again";
    }
}

TEST_F(CameraParametersSelection, SanitizeLimitsLensValuesToTheRepairedLens)
{
    const AssetIdentifier deleted = AddLens(100.0f, 100.0f, 1.0f, 10000.0f);
    SelectLens(deleted);
    // Stores 100 while its lens still exists. Deleting the lens leaves the value behind, outside
    // the range of the lens that replaces it.
    Camera.SetCameraParameters(4.0f, 100.0f, 180.0f, 600, 0.0f);
    ASSERT_TRUE(Global.DeleteLensProfile(deleted));
    // One lens left, so the repair's choice is known.
    Global.ClearLensProfiles();
    const AssetIdentifier remaining = AddLens(24.0f, 70.0f, 1.0f, 10000.0f);
    Fires = 0; // selecting the lens above was set-up

    Camera.SanitizeCameraSettings();
    EXPECT_EQ(remaining, Project.GetCameraSettings().LensProfile);
    // The stored 100 is cut to the top of the 24 to 70 range, so the repair of the lens reaches
    // the lens values too.
    EXPECT_EQ(70.0f, Camera.GetFocalLength());
    EXPECT_EQ(1, Fires);
}

TEST_F(CameraParametersSelection, SanitizeWithoutCameraProfilesKeepsAKnownFormat)
{
    Global.ClearCameraProfiles();
    struct Case
    {
        uint32_t Format;
        uint32_t Expected;
    };
    // With no camera profile left, no list of formats can rule one out. A format the store knows
    // is kept, and 99 falls back to the first format in the store.
    const Case cases[] = {{DslrFormat, DslrFormat}, {99, Global.GetFormatIDByIndex(0)}};
    for (const Case& c : cases)
    {
        Project.SetCameraSettings({{ZoomLens24To70mm, {}}, c.Format, {GenericCamera, {}}});
        Camera.SanitizeCameraSettings();
        // The cleared store has nothing to offer in place of the generic camera, so the identifier
        // falls back to ID 0.
        EXPECT_EQ(0u, Project.GetCameraSettings().CameraProfile.ID);
        EXPECT_EQ(c.Expected, Project.GetCameraSettings().OutputFormat) << c.Format;
    }
}

}
