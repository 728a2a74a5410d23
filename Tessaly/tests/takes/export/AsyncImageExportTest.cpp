/*
 * Runs the image encoder on real files in a temporary folder. A test builds one path per frame,
 * creates the encoder with the frame count and those paths, hands over the frames in order from
 * index 0, waits until it is done and then looks at the result, the progress, the log and the
 * files. Encoding goes on in worker threads after a frame is handed over, so files may be read
 * only after the wait or after the encoder is destroyed. Frames are plain colours computed from
 * their index, which shows whether a picture landed under the right name.
 */
#include <gtest/gtest.h>
#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>
#include <thread>

#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "takes/export/AsyncImageExport.h"
#include "takes/export/ImageSequencePaths.h"

using namespace Tessaly;

namespace
{

// The type in the settings and the extension in the paths are given separately, so a test has to
// choose a matching pair.
constexpr uint8_t PNG = 1;
constexpr uint8_t JPG = 2;

ReviewExportSettings Settings(uint8_t type)
{
    ReviewExportSettings settings;
    settings.Type = type;
    settings.ImageSettings.JPGQuality = 95;
    return settings;
}

// A BGRA frame of one colour that tells its index: red = index, green 100, blue 200.
std::vector<uint8_t> Frame(int width, int height, uint32_t index)
{
    std::vector<uint8_t> pixels;
    pixels.reserve(static_cast<size_t>(width) * height * 4);
    // The bytes go in as blue, green, red, alpha. The index is cut to 8 bits, so it tells frames
    // apart only up to 255; the largest one used here is 200.
    for (int i = 0; i < width * height; ++i)
        pixels.insert(pixels.end(), {200, 100, static_cast<uint8_t>(index), 255});
    return pixels;
}

// The view only points into the vector, which must stay alive and keep its size until the frame
// has been handed over.
ImageBuffer View(std::vector<uint8_t>& pixels, int width, int height)
{
    return ImageBuffer{pixels.data(), static_cast<uint16_t>(width), static_cast<uint16_t>(height), 0, ImageFormat::BGRA, 0};
}

// Call this only once the encoder has all its frames or has failed: the loop has no time limit,
// and an encoder that still expects a frame is not done.
void WaitUntilDone(const AsyncImageExport& encoder)
{
    while (!encoder.IsDone())
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

}

TEST(AsyncImageExport, CountsWorkersFromTheLimitAndTheHardware)
{
    // The expected counts follow from the hardware threads less two, raised to at least 4, then
    // capped by the limit, with 1 as the lowest result. So 8 threads give 6, 4 threads give 4
    // rather than 2, a limit of 2 gives 2 and a limit of 0 gives 1.
    const struct
    {
        uint8_t Max;
        unsigned Hardware;
        uint32_t Expected;
    } cases[] = {{16, 8, 6}, {16, 12, 10}, {16, 4, 4}, {16, 1, 4}, {16, 0, 4}, {0, 8, 1}, {2, 8, 2}, {255, 64, 62}};
    for (const auto& c : cases)
        EXPECT_EQ(c.Expected, AsyncImageExport::WorkerCount(c.Max, c.Hardware)) << int(c.Max) << " " << c.Hardware;
}

TEST(AsyncImageExport, WritesAHundredPngFilesOpenCvReadsWithTheirColours)
{
    TessalyTest::TempFolder folder;
    // The range includes both ends, so 0 to 99 makes 100 paths. The colon and the question mark in
    // the name come out as underscores in the folder and file names below.
    const std::vector<std::filesystem::path> paths = ImageSequencePaths(folder.Path(), "", "Take: 1?", 0, 99, ".png");
    // Emptying the log first makes sure that the line found below was written by this encoder.
    TessalyTest::DrainLog();
    AsyncImageExport encoder(Settings(PNG), 100, paths);
    const std::string spawned =
        "Spawning " + std::to_string(AsyncImageExport::WorkerCount(16, std::thread::hardware_concurrency())) +
        " Threads for encoding images";
    EXPECT_TRUE(TessalyTest::HasLine(TessalyTest::DrainLog(), spawned, Level::Info));

    for (uint32_t i = 0; i < 100; ++i)
    {
        std::vector<uint8_t> pixels = Frame(32, 18, i);
        ASSERT_TRUE(encoder.ProvideExportFrame(i, View(pixels, 32, 18)));
        // The caller's buffer is free as soon as the frame is handed over.
        std::fill(pixels.begin(), pixels.end(), 0);
    }
    EXPECT_EQ(100u, encoder.GetFramesReceived());
    WaitUntilDone(encoder);
    EXPECT_EQ(ImageExportResult::Written, encoder.GetResult());
    EXPECT_EQ(100u, encoder.GetProgress().FramesDone);

    const std::filesystem::path takeFolder = folder / "Take_ 1_";
    EXPECT_EQ(100, std::distance(std::filesystem::directory_iterator(takeFolder), std::filesystem::directory_iterator()));
    for (const uint32_t i : {0u, 41u, 99u})
    {
        char name[32];
        // File numbers start at 1 while frame indices start at 0: frame 41 is in the file numbered
        // 042.
        std::snprintf(name, sizeof(name), "Take_ 1_.%03u.png", i + 1);
        const cv::Mat read = cv::imread((takeFolder / name).string(), cv::IMREAD_UNCHANGED);
        ASSERT_FALSE(read.empty()) << name;
        EXPECT_EQ(32, read.cols);
        EXPECT_EQ(18, read.rows);
        // The arguments are row, then column, so this is the middle of the 32 x 18 picture. OpenCV
        // gives the channels in the order blue, green, red, alpha, the order Frame wrote them in.
        EXPECT_EQ(cv::Vec4b(200, 100, static_cast<uint8_t>(i), 255), read.at<cv::Vec4b>(9, 16)) << name;
    }
}

TEST(AsyncImageExport, WritesJpegFilesOfTheFrameSize)
{
    TessalyTest::TempFolder folder;
    const std::vector<std::filesystem::path> paths = ImageSequencePaths(folder.Path(), "", "Shot", 0, 2, ".jpg");
    AsyncImageExport encoder(Settings(JPG), 3, paths);
    for (uint32_t i = 0; i < 3; ++i)
    {
        std::vector<uint8_t> pixels = Frame(64, 48, 100 * i);
        ASSERT_TRUE(encoder.ProvideExportFrame(i, View(pixels, 64, 48)));
    }
    WaitUntilDone(encoder);
    EXPECT_EQ(ImageExportResult::Written, encoder.GetResult());
    for (uint32_t i = 0; i < 3; ++i)
    {
        const cv::Mat read = cv::imread(paths[i].string(), cv::IMREAD_COLOR);
        ASSERT_FALSE(read.empty()) << paths[i];
        EXPECT_EQ(64, read.cols);
        EXPECT_EQ(48, read.rows);
        const cv::Vec3b pixel = read.at<cv::Vec3b>(24, 32);
        // JPEG is lossy, so the colours are compared within 4 steps of 255 instead of exactly.
        EXPECT_NEAR(200, pixel[0], 4);
        EXPECT_NEAR(100, pixel[1], 4);
        EXPECT_NEAR(100 * i, pixel[2], 4);
    }
}

TEST(AsyncImageExport, RefusesFramesOutOfSequence)
{
    TessalyTest::TempFolder folder;
    const std::vector<std::filesystem::path> paths = ImageSequencePaths(folder.Path(), "", "T", 0, 3, ".png");
    AsyncImageExport encoder(Settings(PNG), 4, paths);
    std::vector<uint8_t> pixels = Frame(8, 8, 1);
    for (uint32_t i = 0; i < 3; ++i)
        ASSERT_TRUE(encoder.ProvideExportFrame(i, View(pixels, 8, 8)));
    TessalyTest::DrainLog();
    // A refused frame changes nothing: the count stays at 3, and frame 3 is still accepted
    // afterwards.
    EXPECT_FALSE(encoder.ProvideExportFrame(5, View(pixels, 8, 8)));
    EXPECT_TRUE(TessalyTest::HasLine(TessalyTest::DrainLog(), "Invalid frame provided: 5 expected: 3", Level::Error));
    EXPECT_EQ(3u, encoder.GetFramesReceived());
    EXPECT_TRUE(encoder.ProvideExportFrame(3, View(pixels, 8, 8)));
    // With all four frames received the encoder refuses more, whatever the index, and reports this
    // with a message of its own.
    EXPECT_FALSE(encoder.ProvideExportFrame(4, View(pixels, 8, 8)));
    EXPECT_TRUE(TessalyTest::HasLine(TessalyTest::DrainLog(), "Invalid Frame provided while export was finished.", Level::Error));
    WaitUntilDone(encoder);
    EXPECT_EQ(ImageExportResult::Written, encoder.GetResult());
}

TEST(AsyncImageExport, RefusesAFrameItCannotRead)
{
    TessalyTest::TempFolder folder;
    AsyncImageExport encoder(Settings(PNG), 1, ImageSequencePaths(folder.Path(), "", "T", 0, 0, ".png"));
    // UYVY takes two bytes per pixel, so the buffer has the full size for its format and the
    // refusal is about the format alone.
    std::vector<uint8_t> pixels(8 * 8 * 2);
    const ImageBuffer uyvy{pixels.data(), 8, 8, 0, ImageFormat::UYVY, 0};
    TessalyTest::DrainLog();
    EXPECT_FALSE(encoder.ProvideExportFrame(0, uyvy));
    EXPECT_EQ(0u, encoder.GetFramesReceived());
    // The encoder still waits for its only frame here, so its destructor has to end the workers
    // without it.
    EXPECT_FALSE(encoder.IsDone());
}

TEST(AsyncImageExport, WritesOneFrameWithTenWorkers)
{
    TessalyTest::TempFolder folder;
    ReviewExportSettings settings = Settings(PNG);
    // Nine of the ten workers never get a frame, and the export has to finish all the same.
    settings.MaxNumExportThreads = 10;
    const std::vector<std::filesystem::path> paths = ImageSequencePaths(folder.Path(), "", "One", 0, 0, ".png");
    AsyncImageExport encoder(settings, 1, paths);
    std::vector<uint8_t> pixels = Frame(16, 16, 7);
    ASSERT_TRUE(encoder.ProvideExportFrame(0, View(pixels, 16, 16)));
    WaitUntilDone(encoder);
    EXPECT_EQ(ImageExportResult::Written, encoder.GetResult());
    EXPECT_TRUE(std::filesystem::exists(paths[0]));
}

TEST(AsyncImageExport, WaitsForRoomWhenTheBudgetIsFull)
{
    TessalyTest::TempFolder folder;
    ReviewExportSettings settings = Settings(PNG);
    settings.MaxExportRamUseMB = 1; // every 1280 x 720 frame (3600 KiB) waits for an empty queue
    const std::vector<std::filesystem::path> paths = ImageSequencePaths(folder.Path(), "", "Big", 0, 5, ".png");
    AsyncImageExport encoder(settings, 6, paths);
    std::vector<uint8_t> pixels = Frame(1280, 720, 3);
    for (uint32_t i = 0; i < 6; ++i)
        ASSERT_TRUE(encoder.ProvideExportFrame(i, View(pixels, 1280, 720)));
    WaitUntilDone(encoder);
    EXPECT_EQ(ImageExportResult::Written, encoder.GetResult());
    for (const std::filesystem::path& path : paths)
        EXPECT_TRUE(std::filesystem::exists(path)) << path;
}

TEST(AsyncImageExport, ReportsFramesWhoseFilesCannotBeWritten)
{
    TessalyTest::TempFolder folder;
    std::vector<std::filesystem::path> paths = ImageSequencePaths(folder.Path(), "", "T", 0, 2, ".png");
    // The second frame's name is taken by a folder.
    std::filesystem::create_directories(paths[1]);
    AsyncImageExport encoder(Settings(PNG), 3, paths);
    std::vector<uint8_t> pixels = Frame(8, 8, 1);
    TessalyTest::DrainLog();
    // Handing over succeeds for the second frame too; that its file cannot be written shows later,
    // in the result, the progress and the log.
    for (uint32_t i = 0; i < 3; ++i)
        ASSERT_TRUE(encoder.ProvideExportFrame(i, View(pixels, 8, 8)));
    WaitUntilDone(encoder);
    EXPECT_EQ(ImageExportResult::Failed, encoder.GetResult());
    const ImageExportProgress progress = encoder.GetProgress();
    // A failed frame counts as done as well, so FramesDone reaches FrameCount and the wait above
    // ends.
    EXPECT_EQ(3u, progress.FramesDone);
    EXPECT_EQ(1u, progress.FramesFailed);
    EXPECT_EQ(3u, progress.FrameCount);
    EXPECT_TRUE(TessalyTest::HasLine(TessalyTest::DrainLog(),
                                     "Frame 1 of the image sequence was not written to " + paths[1].string(), Level::Error));
    EXPECT_TRUE(std::filesystem::is_regular_file(paths[0]));
    EXPECT_TRUE(std::filesystem::is_regular_file(paths[2]));
}

TEST(AsyncImageExport, FailsWithoutAPathForEveryFrame)
{
    // Three frames with one path fail in the constructor: the encoder is done from the start, and
    // refuses frames instead of waiting for them.
    AsyncImageExport encoder(Settings(PNG), 3, {"/tmp/only-one.png"});
    EXPECT_TRUE(encoder.IsDone());
    EXPECT_EQ(ImageExportResult::Failed, encoder.GetResult());
    std::vector<uint8_t> pixels = Frame(8, 8, 1);
    EXPECT_FALSE(encoder.ProvideExportFrame(0, View(pixels, 8, 8)));
}

TEST(AsyncImageExport, StopsWithFramesStillQueued)
{
    TessalyTest::TempFolder folder;
    ReviewExportSettings settings = Settings(PNG);
    settings.MaxNumExportThreads = 1;
    const std::vector<std::filesystem::path> paths = ImageSequencePaths(folder.Path(), "", "T", 0, 19, ".png");
    {
        // The inner scope destroys the encoder right after the last frame is handed over, without
        // a wait, so the files are examined only when its worker has stopped.
        AsyncImageExport encoder(settings, 20, paths);
        std::vector<uint8_t> pixels = Frame(256, 256, 1);
        for (uint32_t i = 0; i < 20; ++i)
            ASSERT_TRUE(encoder.ProvideExportFrame(i, View(pixels, 256, 256)));
    }
    // Every file there is whole: the frame in hand was finished, the queued ones dropped.
    for (const std::filesystem::path& path : paths)
    {
        if (std::filesystem::exists(path))
        {
            EXPECT_FALSE(cv::imread(path.string(), cv::IMREAD_UNCHANGED).empty()) << path;
        }
    }
}
