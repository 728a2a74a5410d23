#include <cmath>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/settings/RecordingTable.h"
#include "persistence/JsonWrite.h"
#include "persistence/RecordingJson.h"
#include "support/FbxNodeTree.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "takes/TakeSamples.h"
#include "takes/export/ExportTask.h"

using namespace Tessaly;
using TessalyTest::AsDouble;
using TessalyTest::AsDoubles;
using TessalyTest::FbxDocumentView;
using TessalyTest::FbxTreeNode;

namespace
{

constexpr double MillimetresPerInch = 25.4;
constexpr double DegreesPerRadian = 180.0 / M_PI;
constexpr size_t Frames = 3;

// A stopped take of three frames at 38 mm on a sensor of that width by 13.5 mm, with that lens.
std::unique_ptr<Recording> TakeWithLens(const LensProfile& lens, float sensorWidth = 24.0f)
{
    std::unique_ptr<Recording> take = TessalyTest::NewTake("Lens");
    take->OutputFormat.Width = sensorWidth;
    take->OutputFormat.Height = 13.5f;
    take->Lens = lens;
    for (size_t i = 0; i < 2 * Frames; ++i)
    {
        take->LastTime = static_cast<double>(i / 2) / 60.0;
        take->AddTrackingKeyFrame({static_cast<float>(i), 0.0f, 0.0f}, Quaternion(), static_cast<double>(i) / 120.0, {});
        if (i % 2 == 0)
        {
            CameraFrameValues values;
            values.FocalLength = 38.0f;
            values.FocusDistance = 200.0f;
            take->AddMainUpdateKeyFrame(values);
        }
    }
    take->Stop(1);
    take->ID = 9;
    return take;
}

const Recording& AddTake(TessalyTest::TakeStores& stores, std::unique_ptr<Recording> take)
{
    EXPECT_TRUE(stores.Project.Recordings().AddRecording(take));
    return *stores.Project.Recordings().GetRecording(9);
}

// The take as its file reads back with these members of the file's lens changed.
std::unique_ptr<Recording> ReadWithFileLens(const Recording& take, const nlohmann::json& lens,
                                            const GlobalSettings& global)
{
    const std::string image = take.Save();
    nlohmann::json document = RecordingToJSON(take);
    const std::string head = image.substr(0, image.size() - DumpDocument(document).size());
    document["Lens"].update(lens);
    return std::make_unique<Recording>(head + DumpDocument(document), global);
}

// Frames 0 to Frames - 1 as FBX into the folder.
ReviewExportSettings FbxInto(const TessalyTest::TempFolder& folder)
{
    ReviewExportSettings settings;
    settings.Type = ExportType::FBX;
    settings.FilePath = String(folder.Path().c_str());
    settings.FrameEnd = Frames - 1;
    return settings;
}

LensProfile Anamorphic(float squeeze)
{
    LensProfile lens;
    lens.LensType = 1;
    lens.SqueezeRatio = squeeze;
    return lens;
}

LensProfile OwnFocalLength(LensProfile lens, Vector2 fxFy)
{
    lens.UseAdvanced = 1;
    lens.UseLensFocalLength = 1;
    lens.FxFyCurvePair.DefaultValue = fxFy;
    return lens;
}

// The camera of an exported file, read back.
struct ReadCamera
{
    double FilmWidth = 0.0;  // millimetres
    double FilmHeight = 0.0; // millimetres
    double Squeeze = 0.0;
    std::vector<double> FocalLengths;

    // The horizontal view a reader computes from the file at a frame: the film back widened by
    // the squeeze over the focal length.
    double HorizontalView(size_t frame) const
    {
        return 2.0 * std::atan(FilmWidth * Squeeze / (2.0 * FocalLengths.at(frame))) * DegreesPerRadian;
    }
};

// The camera of the file the task wrote.
ReadCamera ReadBack(const ExportTask& task, const Recording& take)
{
    EXPECT_EQ(1u, task.GetFilesToBeWritten().size());
    if (task.GetFilesToBeWritten().empty())
        return {};
    const std::filesystem::path& path = task.GetFilesToBeWritten().front();
    std::string error;
    const std::optional<TessalyTest::FbxTree> tree = TessalyTest::ReadFbxTree(path, error);
    EXPECT_TRUE(tree.has_value()) << error;
    if (!tree)
        return {};
    const FbxDocumentView view(*tree);
    const FbxTreeNode* camera =
        view.Object("NodeAttribute", std::string("Vntr_Cam_Rec_") + take.Settings.GetTakeName().c_str());
    EXPECT_NE(camera, nullptr);
    if (camera == nullptr)
        return {};
    const auto value = [camera](const char* name)
    {
        const FbxTreeNode* property = FbxDocumentView::Property(*camera, name);
        EXPECT_NE(property, nullptr) << name;
        return property != nullptr ? AsDouble(property->Values.at(4)) : 0.0;
    };
    ReadCamera read{value("FilmWidth") * MillimetresPerInch, value("FilmHeight") * MillimetresPerInch,
                    value("FilmSqueezeRatio"), {}};
    const double aspect = value("FilmAspectRatio");
    // A reader divides by each of them.
    for (const double film : {read.FilmWidth, read.FilmHeight, read.Squeeze, aspect})
        EXPECT_TRUE(std::isfinite(film) && film > 0.0) << film;
    EXPECT_NEAR(aspect, read.FilmWidth / read.FilmHeight, 1e-6);
    if (const FbxTreeNode* curve = view.Curve(*camera, "FocalLength", "FocalLength"))
        read.FocalLengths = AsDoubles(curve->Find("KeyValueFloat")->Values.at(0));
    return read;
}

}

// A reader that widens the film back by the squeeze gets the horizontal view the take's review
// has: the core's field of view for a plain or anamorphic lens, and for a lens whose own focal
// length is in use, the view of that focal length (film back width x fx) as the plug-in frames it.
TEST(FbxLensFraming, AReaderGetsTheReviewsHorizontalViewFromTheCamera)
{
    LensProfile filmback = OwnFocalLength(Anamorphic(2.0f), {1.2f, 2.1f});
    filmback.UseLensFilmback = 1;
    filmback.LensFilmbackDimensions = {30.0f, 20.0f};
    LensProfile curve = OwnFocalLength(LensProfile(), {1.2f, 2.1f});
    curve.FxFyCurvePair.PairType = 1;
    const struct
    {
        const char* Name;
        LensProfile Lens;
        double Squeeze;
        double FilmWidth, FilmHeight, FocalLength; // millimetres
        bool Warns;
    } cases[] = {
        {"2x anamorphic", Anamorphic(2.0f), 2.0, 24.0, 13.5, 38.0, false},
        {"1.33x anamorphic", Anamorphic(1.33f), 1.33f, 24.0, 13.5, 38.0, false},
        {"spherical", LensProfile(), 1.0, 24.0, 13.5, 38.0, false},
        {"own focal length", OwnFocalLength(LensProfile(), {1.2f, 2.1f}), 1.0, 24.0, 24.0f * 1.2f / 2.1f,
         24.0f * 1.2f, false},
        {"own focal length, 2x", OwnFocalLength(Anamorphic(2.0f), {1.2f, 2.1f}), 2.0, 24.0, 24.0f * 1.2f / 2.1f,
         24.0f * 1.2f, false},
        {"own focal length and film back", filmback, 2.0, 30.0, 30.0f * 1.2f / 2.1f, 30.0f * 1.2f, false},
        // Neither flag of the advanced calibration alone makes the lens's focal length.
        {"focal length flag without advanced", [] { LensProfile lens = OwnFocalLength(LensProfile(), {1.2f, 2.1f});
                                                    lens.UseAdvanced = 0;
                                                    return lens; }(),
         1.0, 24.0, 13.5, 38.0, false},
        {"fx too small", OwnFocalLength(LensProfile(), {0.0001f, 2.1f}), 1.0, 24.0, 13.5, 38.0, false},
        {"FxFy from a curve asset", curve, 1.0, 24.0, 13.5, 38.0, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        TessalyTest::TakeStores stores;
        const Recording& take = AddTake(stores, TakeWithLens(c.Lens));
        TessalyTest::TempFolder folder;
        ExportContext context{stores.Project.Recordings(), stores.Tracking, {}};
        TessalyTest::DrainLog();
        ExportTask task(context, 9, false, FbxInto(folder));
        ASSERT_EQ(Frames, task.GetNumFrames());
        EXPECT_EQ(c.Warns, TessalyTest::HasLine(TessalyTest::DrainLog(),
                                                "The lens's FxFy is a curve asset only the engine evaluates: the FBX "
                                                "keeps the recorded focal length",
                                                Level::Warning));

        const ReadCamera camera = ReadBack(task, take);
        EXPECT_NEAR(c.FilmWidth, camera.FilmWidth, 1e-5);
        EXPECT_NEAR(c.FilmHeight, camera.FilmHeight, 1e-5);
        EXPECT_FLOAT_EQ(static_cast<float>(c.Squeeze), static_cast<float>(camera.Squeeze));
        ASSERT_EQ(Frames, camera.FocalLengths.size());
        const bool ownFocalLength = c.FocalLength != 38.0;
        for (size_t i = 0; i < Frames; ++i)
        {
            EXPECT_NEAR(c.FocalLength, camera.FocalLengths[i], 1e-5) << i;
            // The review's view of a lens whose own focal length is in use is the plug-in's: the
            // film back over its fx, whatever film back.
            const double review = ownFocalLength
                                      ? 2.0 * std::atan(c.Squeeze / (2.0 * 1.2f)) * DegreesPerRadian
                                      : static_cast<double>(task.GetFrameState(static_cast<uint32_t>(i)).FieldOfView);
            EXPECT_NEAR(review, camera.HorizontalView(i), 1e-3) << i;
        }
    }
}

// The example a crew lines plates up with: a 2x lens on a 24 mm sensor at 38 mm frames 64.55°.
TEST(FbxLensFraming, ATwoTimesAnamorphicTakeAt38MillimetresFrames64Point55Degrees)
{
    TessalyTest::TakeStores stores;
    const Recording& take = AddTake(stores, TakeWithLens(Anamorphic(2.0f)));
    TessalyTest::TempFolder folder;
    ReviewExportSettings settings;
    settings.FilePath = String(folder.Path().c_str());
    settings.FrameEnd = 0;
    ExportContext context{stores.Project.Recordings(), stores.Tracking, {}};
    ExportTask task(context, 9, false, settings);
    const ReadCamera camera = ReadBack(task, take);
    ASSERT_EQ(1u, camera.FocalLengths.size());
    EXPECT_NEAR(64.55, camera.HorizontalView(0), 0.005);
    EXPECT_NEAR(64.55, task.GetFrameState(0).FieldOfView, 0.005);
}

// The camera is squeezed as the plug-in squeezes the view: by an anamorphic lens's squeeze, and
// 1x for any other lens. A film value or focal length a reader would divide by, or that would
// overflow, is not written: the camera keeps the recorded focal length and its default film back,
// each with a warning.
TEST(FbxLensFraming, TheCameraGetsThePlugInsSqueezeAndOnlyFinitePositiveFilmValues)
{
    constexpr const char* NoFocalLength = "gives no usable focal length: the FBX keeps the recorded focal length";
    constexpr const char* NoFilmback = "is no usable size: the FBX camera keeps the default film back";
    constexpr const char* NoSqueeze = "is no usable ratio: the FBX camera is unsqueezed";
    // The film back of a camera that sets none (inches to millimetres).
    constexpr double DefaultWidth = 0.816 * MillimetresPerInch, DefaultHeight = 0.612 * MillimetresPerInch;
    const struct
    {
        const char* Name;
        LensProfile Lens;
        float SensorWidth;
        double Squeeze, FilmWidth, FilmHeight;
        std::vector<const char*> Warnings;
    } cases[] = {
        {"spherical with a squeeze of 2", [] { LensProfile lens;
                                               lens.SqueezeRatio = 2.0f;
                                               return lens; }(),
         24.0f, 1.0, 24.0, 13.5, {}},
        {"fx = fy = 3e38", OwnFocalLength(LensProfile(), {3e38f, 3e38f}), 24.0f, 1.0, 24.0, 13.5, {NoFocalLength}},
        {"fx 1e37, fy 0.001", OwnFocalLength(LensProfile(), {1e37f, 0.001f}), 24.0f, 1.0, 24.0, 13.5,
         {NoFocalLength}},
        {"sensor width 0 with the lens's own focal length", OwnFocalLength(LensProfile(), {1.2f, 2.1f}), 0.0f, 1.0,
         DefaultWidth, DefaultHeight, {NoFocalLength, NoFilmback}},
        {"infinite sensor width", LensProfile(), INFINITY, 1.0, DefaultWidth, DefaultHeight, {NoFilmback}},
        {"anamorphic with a squeeze of 0", Anamorphic(0.0f), 24.0f, 1.0, 24.0, 13.5, {NoSqueeze}},
        {"anamorphic with a squeeze of NaN", Anamorphic(NAN), 24.0f, 1.0, 24.0, 13.5, {NoSqueeze}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        TessalyTest::TakeStores stores;
        const Recording& take = AddTake(stores, TakeWithLens(c.Lens, c.SensorWidth));
        TessalyTest::TempFolder folder;
        TessalyTest::DrainLog();
        ExportTask task({stores.Project.Recordings(), stores.Tracking, {}}, 9, false, FbxInto(folder));
        const std::vector<LogEntry> lines = TessalyTest::DrainLog();
        for (const char* warning : {NoFocalLength, NoFilmback, NoSqueeze})
            EXPECT_EQ(std::find(c.Warnings.begin(), c.Warnings.end(), warning) != c.Warnings.end(),
                      TessalyTest::HasLine(lines, warning, Level::Warning))
                << warning;

        const ReadCamera camera = ReadBack(task, take);
        EXPECT_NEAR(c.FilmWidth, camera.FilmWidth, 1e-5);
        EXPECT_NEAR(c.FilmHeight, camera.FilmHeight, 1e-5);
        EXPECT_EQ(c.Squeeze, camera.Squeeze);
        EXPECT_EQ(std::vector<double>(Frames, 38.0), camera.FocalLengths);
    }
}

// A take file's lens is held to a lens profile's bounds as it is read: its review and its FBX
// frame a spherical lens at 1x and an anamorphic one within 1x to 2.5x.
TEST(FbxLensFraming, ATakeFilesLensIsReviewedAndExportedWithinALensProfilesBounds)
{
    const struct
    {
        const char* Name;
        nlohmann::json Lens;
        float Squeeze;
    } cases[] = {
        {"anamorphic, squeeze 0", {{"LensType", 1}, {"SqueezeRatio", 0.0}}, 1.0f},
        {"anamorphic, squeeze -2", {{"LensType", 1}, {"SqueezeRatio", -2.0}}, 1.0f},
        {"anamorphic, squeeze 3", {{"LensType", 1}, {"SqueezeRatio", 3.0}}, 2.5f},
        {"anamorphic, squeeze 2", {{"LensType", 1}, {"SqueezeRatio", 2.0}}, 2.0f},
        {"spherical, squeeze 2", {{"LensType", 0}, {"SqueezeRatio", 2.0}}, 1.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        TessalyTest::TakeStores stores;
        const Recording& take = AddTake(stores, ReadWithFileLens(*TakeWithLens(LensProfile()), c.Lens, stores.Global));
        EXPECT_EQ(c.Squeeze, take.Lens.SqueezeRatio);
        TessalyTest::TempFolder folder;
        ExportTask task({stores.Project.Recordings(), stores.Tracking, {}}, 9, false, FbxInto(folder));
        ASSERT_EQ(Frames, task.GetNumFrames());

        const ReadCamera camera = ReadBack(task, take);
        EXPECT_FLOAT_EQ(c.Squeeze, static_cast<float>(camera.Squeeze));
        ASSERT_EQ(Frames, camera.FocalLengths.size());
        const double view = 2.0 * std::atan(24.0 * c.Squeeze / (2.0 * 38.0)) * DegreesPerRadian;
        for (size_t i = 0; i < Frames; ++i)
        {
            EXPECT_NEAR(view, task.GetFrameState(static_cast<uint32_t>(i)).FieldOfView, 1e-3) << i;
            EXPECT_NEAR(view, camera.HorizontalView(i), 1e-3) << i;
        }
    }
}
