/*
 * Checks the video that is recorded along with a take, using real files in a temporary folder. The
 * writer is armed with a folder, a container and a frame rate, opens its file under a working
 * name, takes frames, and then either moves the file to the take's name or discards it. A writer
 * that is not armed refuses frames, so each new take has to arm it again. Finished files are read
 * back with other tools to count their frames and check their size.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "support/VideoProbe.h"
#include "takes/RecordingVideoWriter.h"

using namespace Tessaly;
using namespace TessalyTest;

namespace
{

class RecordingVideoWriterTest : public ::testing::Test
{
protected:
    // The folder is not created here, which lets a test check that the writer has not made it
    // either.
    std::filesystem::path Recordings() const { return folder / "Recordings"; }

    void ArmFor(uint8_t format, int32_t frameRate = 24) { writer.Arm({Recordings(), format, frameRate, 1}); }

    // Goes on after a refused frame and returns how many were accepted, so a test can tell a
    // writer that refuses them all from one that refuses some.
    int WriteFrames(const SolidFrame& frame, int count)
    {
        int written = 0;
        for (int i = 0; i < count; ++i)
            written += writer.WriteFrame(frame.Image()) ? 1 : 0;
        return written;
    }

    // Declared before the writer and so destroyed after it: the writer is gone before the folder
    // it writes into.
    TempFolder folder;
    RecordingVideoWriter writer;
};

struct ContainerCase
{
    uint8_t Format;
    const char* Extension;
};

class VideoContainerTest : public RecordingVideoWriterTest, public ::testing::WithParamInterface<ContainerCase>
{
};

TEST_P(VideoContainerTest, WritesEveryFrameAndMovesTheFileBesideTheTake)
{
    ArmFor(GetParam().Format);
    const SolidFrame frame(64, 48, 200, 40, 10);
    ASSERT_EQ(WriteFrames(frame, 12), 12);
    // While frames are being written the file has its working name. Finishing must leave it under
    // the take's name alone.
    EXPECT_TRUE(std::filesystem::exists(Recordings() / (std::string("VantorRecording") + GetParam().Extension)));

    ASSERT_TRUE(writer.FinishAndMove("3_Take_v2"));
    const std::filesystem::path video = Recordings() / (std::string("3_Take_v2") + GetParam().Extension);
    EXPECT_FALSE(std::filesystem::exists(Recordings() / (std::string("VantorRecording") + GetParam().Extension)));
    // Two independent readers have to agree, so that a file which just one of them accepts does
    // not pass.
    EXPECT_EQ(ReadWithOpenCV(video), (VideoFacts{12, 64, 48}));
    EXPECT_EQ(ReadWithFfprobe(video), (VideoFacts{12, 64, 48}));
}

TEST_P(VideoContainerTest, KeepsTheColoursOfTheBgraFrames)
{
    ArmFor(GetParam().Format);
    ASSERT_EQ(WriteFrames(SolidFrame(64, 48, 220, 30, 20), 3), 3);
    ASSERT_TRUE(writer.FinishAndMove("1_Take"));
    const std::vector<int> centre = FirstFrameCentre(Recordings() / (std::string("1_Take") + GetParam().Extension));
    ASSERT_EQ(centre.size(), 3u);
    // Encoding does not keep colours exactly, hence the margin of 12. Red and blue differ by 200,
    // so swapped channels would still fail.
    EXPECT_NEAR(centre[0], 220, 12);
    EXPECT_NEAR(centre[1], 30, 12);
    EXPECT_NEAR(centre[2], 20, 12);
}

// The settings refuse a faster rate, so every rate they keep gets a video.
TEST_P(VideoContainerTest, OpensAtTheHighestFrameRateTheSettingsTake)
{
    ArmFor(GetParam().Format, RecordingVideoWriter::MaximumFrameRate);
    ASSERT_EQ(WriteFrames(SolidFrame(64, 48, 10, 20, 30), 3), 3);
    ASSERT_TRUE(writer.FinishAndMove("2_Take"));
    EXPECT_EQ(ReadWithFfprobe(Recordings() / (std::string("2_Take") + GetParam().Extension)), (VideoFacts{3, 64, 48}));
}

// The name of each case is its extension without the dot, because GoogleTest allows only letters,
// digits and underscores there.
INSTANTIATE_TEST_SUITE_P(EveryContainer, VideoContainerTest,
                         ::testing::Values(ContainerCase{0, ".mp4"}, ContainerCase{1, ".avi"}, ContainerCase{2, ".mov"}),
                         [](const auto& info) { return std::string(info.param.Extension + 1); });

TEST_F(RecordingVideoWriterTest, OpensNoFileWithoutATake)
{
    const SolidFrame frame(32, 32, 1, 2, 3);
    EXPECT_FALSE(writer.Open(frame.Image()));
    EXPECT_FALSE(writer.WriteFrame(frame.Image()));
    EXPECT_FALSE(std::filesystem::exists(Recordings()));
    EXPECT_FALSE(writer.FinishAndMove("1_Take"));
}

TEST_F(RecordingVideoWriterTest, TakesPaddedRows)
{
    ArmFor(0);
    // Each row holds 40 * 4 = 160 bytes of pixels and 32 of padding, 192 in all. Reading the rows
    // as if they were packed would shift the picture from the second row on.
    ASSERT_EQ(WriteFrames(SolidFrame(40, 30, 10, 20, 30, 40 * 4 + 32), 5), 5);
    ASSERT_TRUE(writer.FinishAndMove("2_Take"));
    EXPECT_EQ(ReadWithFfprobe(Recordings() / "2_Take.mp4"), (VideoFacts{5, 40, 30}));
}

TEST_F(RecordingVideoWriterTest, RefusesFramesThatDoNotFitTheVideo)
{
    ArmFor(0);
    ASSERT_EQ(WriteFrames(SolidFrame(32, 32, 1, 2, 3), 2), 2);
    DrainLog();
    EXPECT_EQ(WriteFrames(SolidFrame(64, 32, 1, 2, 3), 3), 0);
    // Three frames of the wrong size give one line in the log, not three.
    EXPECT_EQ(DrainLog().size(), 1u);
    const SolidFrame frame(32, 32, 1, 2, 3);
    ImageBuffer shortRows = frame.Image();
    // A row of 32 pixels needs 32 * 4 = 128 bytes, so a stride of 16 can't hold it.
    shortRows.Stride = 16;
    EXPECT_FALSE(writer.WriteFrame(shortRows));
    ASSERT_TRUE(writer.FinishAndMove("1_Take"));
    // The refused frames neither end the video nor count in it: the two written first are still
    // there.
    EXPECT_EQ(ReadWithOpenCV(Recordings() / "1_Take.mp4").Frames, 2);
}

TEST_F(RecordingVideoWriterTest, DiscardedTakeLeavesNoFileAndNoFramesForTheNext)
{
    ArmFor(1);
    ASSERT_EQ(WriteFrames(SolidFrame(32, 32, 1, 2, 3), 7), 7);
    writer.Discard();
    EXPECT_FALSE(std::filesystem::exists(Recordings() / "VantorRecording.avi"));
    // Discarding also disarms the writer, so a late frame can't start a new file.
    EXPECT_FALSE(writer.WriteFrame(SolidFrame(32, 32, 1, 2, 3).Image()));

    ArmFor(1);
    ASSERT_EQ(WriteFrames(SolidFrame(32, 32, 1, 2, 3), 4), 4);
    ASSERT_TRUE(writer.FinishAndMove("5_Next"));
    // Four frames, not 7 + 4 = 11: nothing is carried over from the discarded take.
    EXPECT_EQ(ReadWithFfprobe(Recordings() / "5_Next.avi").Frames, 4);
}

TEST_F(RecordingVideoWriterTest, WriterThatFailedToOpenReportsFailureForTheWholeTake)
{
    // A file where the recordings folder should be: nothing can be opened inside it.
    std::ofstream(Recordings()) << "not a folder";
    ArmFor(0);
    const SolidFrame frame(32, 32, 1, 2, 3);
    // Emptied so that the next check sees the lines of the failed opening alone. That failure is
    // logged once, and the frames after it are refused without a further line.
    DrainLog();
    EXPECT_FALSE(writer.Open(frame.Image()));
    EXPECT_FALSE(DrainLog().empty());
    EXPECT_EQ(WriteFrames(frame, 3), 0);
    EXPECT_TRUE(DrainLog().empty());
    EXPECT_FALSE(writer.FinishAndMove("1_Take"));
}

TEST_F(RecordingVideoWriterTest, UnknownContainerRecordsNoVideo)
{
    ArmFor(7);
    EXPECT_EQ(WriteFrames(SolidFrame(32, 32, 1, 2, 3), 2), 0);
    EXPECT_FALSE(writer.FinishAndMove("1_Take"));
    // The first half has to come first, because is_empty throws for a path that does not exist.
    EXPECT_TRUE(!std::filesystem::exists(Recordings()) || std::filesystem::is_empty(Recordings()));
}

TEST_F(RecordingVideoWriterTest, FinishWithoutFramesMovesNothing)
{
    ArmFor(0);
    EXPECT_FALSE(writer.FinishAndMove("1_Take"));
    // Finishing disarms the writer even when there was nothing to move.
    EXPECT_FALSE(writer.IsArmed());
}

}
