#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "core/FileImage.h"
#include "takes/ByteReader.h"
#include "takes/KeyFrameList.h"
#include "takes/KeyFrames.h"

using namespace Tessaly;

namespace
{

using Times = KeyFrameList<double>;
constexpr size_t TimesBlock = Times::BlockSize;

Times Counting(size_t count, double from = 0.0)
{
    Times list;
    for (size_t i = 0; i < count; ++i)
        list.push_back(from + static_cast<double>(i));
    return list;
}

}

// Around every boundary of the growing first block and of the full ones: what was appended reads
// back by index and by iterator, a copy and the list written and read again are equal, and the
// list read from a file grows on from where it ended.
TEST(KeyFrameList, AppendedCopiedAndReadBackAroundItsBlockBoundaries)
{
    for (const size_t count :
         {size_t{0}, size_t{1}, size_t{16}, size_t{17}, TimesBlock - 1, TimesBlock, TimesBlock + 1, 3 * TimesBlock + 5})
    {
        const Times list = Counting(count);
        ASSERT_EQ(list.size(), count);
        for (size_t i = 0; i < count; ++i)
            ASSERT_EQ(list[i], static_cast<double>(i)) << count;
        EXPECT_EQ(static_cast<size_t>(list.end() - list.begin()), count);
        const auto atOrBelowHalf = static_cast<std::ptrdiff_t>(count == 0 ? 0 : count / 2 + 1);
        EXPECT_EQ(std::upper_bound(list.begin(), list.end(), count / 2.0) - list.begin(), atOrBelowHalf) << count;

        Times copy = list;
        EXPECT_EQ(copy, list) << count;

        FileImage image;
        AppendList(image, list);
        const std::string bytes = image.Join();
        EXPECT_EQ(bytes.size(), sizeof(uint64_t) + count * sizeof(double));
        ByteReader in(bytes);
        Times read{7.0};
        ASSERT_TRUE(in.ReadList(read));
        EXPECT_EQ(read, list) << count;
        for (size_t i = 0; i < TimesBlock + 3; ++i)
            read.push_back(static_cast<double>(count + i));
        EXPECT_EQ(read, Counting(count + TimesBlock + 3)) << count;
    }
}

// What the frame thread appends never moves what is already there: a reader's reference stays
// good, and a take recorded for hours is never copied whole to grow.
TEST(KeyFrameList, AppendingNeverMovesWhatItHolds)
{
    KeyFrameList<CameraKeyFrameV2> frames;
    frames.push_back(CameraKeyFrameV2{});
    for (size_t i = 1; i < KeyFrameList<CameraKeyFrameV2>::BlockSize; ++i)
        frames.push_back(CameraKeyFrameV2{});
    const CameraKeyFrameV2* first = &frames.front();
    for (size_t i = 0; i < 20 * KeyFrameList<CameraKeyFrameV2>::BlockSize; ++i)
        frames.push_back(CameraKeyFrameV2{});
    EXPECT_EQ(&frames.front(), first);
    EXPECT_LE(frames.capacity() - frames.size(), KeyFrameList<CameraKeyFrameV2>::BlockSize);

    frames.clear();
    EXPECT_TRUE(frames.empty());
    EXPECT_EQ(frames.capacity(), 0u);
}
