/*
 * Checks that starting the core leaves the encoder libraries unloaded and that the first image or
 * video frame brings them in. IsLoaded walks the modules of the running process and compares file
 * names, and the fixture starts the core in a temporary folder. Each test looks before and after
 * encoding, then checks the written file.
 */
#include <link.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Tessaly/API/MainApi.h"
#include "support/FreshProcess.h"
#include "support/TempFolder.h"
#include "takes/RecordingVideoWriter.h"
#include "takes/export/ImageFile.h"

using namespace Tessaly;

namespace
{

// Returning 0 keeps the walk going; any other value would end it and leave later modules unseen.
int CollectModuleName(dl_phdr_info* info, size_t, void* names)
{
    static_cast<std::vector<std::string>*>(names)->emplace_back(info->dlpi_name ? info->dlpi_name : "");
    return 0;
}

// Whether a module whose file name starts with library ("libX.so", any version after it) is loaded.
bool IsLoaded(const std::string& library)
{
    std::vector<std::string> names;
    dl_iterate_phdr(CollectModuleName, &names);
    for (const std::string& name : names)
        if (std::filesystem::path(name).filename().string().starts_with(library))
            return true;
    return false;
}

// The core started for a project, as a host starts it.
class CodecLibrary : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(API::MAIN_Initialize(String("VantorTest"), String((folder / "Project").c_str()), String(), 100.0f));
    }

    TessalyTest::TempFolder folder;
};

TEST_F(CodecLibrary, StartsWithoutTheEncodersAndLoadsThemWithTheFirstImage)
{
    // A library loaded by an earlier test would stay in the process and spoil the checks for
    // absence, so the body needs a process of its own.
    if (TessalyTest::RanInFreshProcess())
        return;
    EXPECT_FALSE(IsLoaded("libTessalyCodecs.so"));
    EXPECT_FALSE(IsLoaded("libopencv_imgcodecs.so"));
    EXPECT_FALSE(IsLoaded("libopencv_videoio.so"));

    // Width 8, height 4 and four bytes per pixel.
    std::vector<uint8_t> pixels(8 * 4 * 4, 0x80);
    const ImageBuffer image{pixels.data(), 8, 4, 0, ImageFormat::RGBA, 0};
    ASSERT_TRUE(WriteImageToDisk(image, folder / "image.png"));
    EXPECT_TRUE(IsLoaded("libTessalyCodecs.so"));
    std::array<char, 8> signature{};
    std::ifstream(folder / "image.png", std::ios::binary).read(signature.data(), signature.size());
    EXPECT_EQ(std::string(signature.data(), signature.size()), "\x89PNG\r\n\x1a\n");
}

TEST_F(CodecLibrary, IsLoadedByTheFirstVideoFrame)
{
    if (TessalyTest::RanInFreshProcess())
        return;
    RecordingVideoWriter writer;
    writer.Arm({folder / "Recordings", 0, 24});
    // Arming alone must not load the encoders; only a frame does.
    EXPECT_FALSE(IsLoaded("libTessalyCodecs.so"));

    std::vector<uint8_t> pixels(32 * 32 * 4, 0x80);
    ASSERT_TRUE(writer.WriteFrame(ImageBuffer{pixels.data(), 32, 32, 0, ImageFormat::BGRA, 0}));
    EXPECT_TRUE(IsLoaded("libTessalyCodecs.so"));
    ASSERT_TRUE(writer.FinishAndMove("1_Take"));
    EXPECT_GT(std::filesystem::file_size(folder / "Recordings" / "1_Take.mp4"), 0u);
}

}
