#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "takes/ByteReader.h"
#include "takes/FileByteReader.h"

using namespace Tessaly;

namespace
{

// The bytes as an open file, read from its start.
int FileOf(const std::string& bytes)
{
    const int descriptor = memfd_create("bytes", MFD_CLOEXEC);
    EXPECT_EQ(::write(descriptor, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    ::lseek(descriptor, 0, SEEK_SET);
    return descriptor;
}

template <typename T>
void Put(std::string& out, const T& value)
{
    out.append(reinterpret_cast<const char*>(&value), sizeof(T));
}

// A u32, a list of count u64 values, a u16 and the rest: read from memory and from the file,
// every list size around the file reader's buffer.
std::string Image(uint64_t count)
{
    std::string image;
    Put(image, uint32_t{0xABCD});
    Put(image, count);
    for (uint64_t i = 0; i < count; ++i)
        Put(image, i * 3 + 1);
    Put(image, uint16_t{77});
    image += "tail";
    return image;
}

}

TEST(FileByteReader, ReadsWhatTheImageReaderReadsForListsOfEverySizeAroundItsBuffer)
{
    constexpr uint64_t Buffer = (uint64_t{64} << 10) / sizeof(uint64_t);
    for (const uint64_t count : {uint64_t{0}, uint64_t{1}, Buffer - 1, Buffer, Buffer + 1, 5 * Buffer + 3})
    {
        const std::string image = Image(count);
        FileByteReader file(FileOf(image), image.size());
        uint32_t head = 0;
        KeyFrameList<uint64_t> list;
        uint16_t after = 0;
        ASSERT_TRUE(file.Read(head) && file.ReadList(list) && file.Read(after)) << count;
        ByteReader memory(image);
        uint32_t memoryHead = 0;
        KeyFrameList<uint64_t> memoryList;
        ASSERT_TRUE(memory.Read(memoryHead) && memory.ReadList(memoryList));
        EXPECT_EQ(head, 0xABCDu);
        EXPECT_EQ(list, memoryList) << count;
        EXPECT_EQ(after, 77);
        EXPECT_EQ(file.Left(), 4u);
        EXPECT_EQ(file.Rest(), "tail");
        EXPECT_FALSE(file.Failed());
    }
}

// A count larger than the file, a file cut short after it was opened and a read past the end
// fail, and every read after them fails too.
TEST(FileByteReader, ACountTheFileCannotHoldOrAFileCutShortFailsAndStaysFailed)
{
    const std::string image = Image(100000);
    struct
    {
        uint64_t Size;       // the size the reader is told
        size_t CutTo;        // the file cut to this after the open
        bool HeadReads;
    } cases[] = {{image.size() - 20, image.size(), true}, {image.size(), 1000, true}, {2, image.size(), false}};
    for (const auto& each : cases)
    {
        const int descriptor = FileOf(image);
        ASSERT_EQ(::ftruncate(descriptor, static_cast<off_t>(each.CutTo)), 0);
        FileByteReader file(descriptor, each.Size);
        uint32_t head = 0;
        KeyFrameList<uint64_t> list{9};
        EXPECT_EQ(file.Read(head), each.HeadReads);
        EXPECT_FALSE(file.ReadList(list));
        EXPECT_TRUE(list.empty());
        EXPECT_TRUE(file.Failed());
        EXPECT_EQ(file.Left(), 0u);
        EXPECT_FALSE(file.Read(head));
        EXPECT_EQ(file.Rest(), "");
    }
}
