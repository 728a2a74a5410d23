/*
 * Checks the file names an image export produces: where a sequence's frames go, how they are
 * numbered, which characters are replaced, and how a name already taken gives way to a free one.
 * The sequence and sanitizing tests only compare strings and paths, while the renaming test needs
 * real files, since MakeUniquePath looks at the disk.
 */
#include <fstream>
#include <gtest/gtest.h>

#include "support/TempFolder.h"
#include "takes/export/ImageSequencePaths.h"

using namespace Tessaly;

TEST(ImageSequencePaths, NumbersAHundredFramesFromOneInTheTakesFolder)
{
    // The first and last frame, 0 and 99, are both included, and frame n is written as n + 1,
    // padded to the three digits of 100.
    const std::vector<std::filesystem::path> paths = ImageSequencePaths("/exports", "P_", "Shot", 0, 99, ".png");
    ASSERT_EQ(100u, paths.size());
    EXPECT_EQ(std::filesystem::path("/exports/Shot/P_Shot.001.png"), paths.front());
    EXPECT_EQ(std::filesystem::path("/exports/Shot/P_Shot.010.png"), paths[9]);
    EXPECT_EQ(std::filesystem::path("/exports/Shot/P_Shot.100.png"), paths.back());
}

TEST(ImageSequencePaths, PadsToTheDigitsOfTheLastNumber)
{
    const std::vector<std::filesystem::path> paths = ImageSequencePaths("/e", "", "T", 8, 9, ".jpg");
    EXPECT_EQ((std::vector<std::filesystem::path>{"/e/T/T.09.jpg", "/e/T/T.10.jpg"}), paths);
    EXPECT_TRUE(ImageSequencePaths("/e", "", "T", 10, 9, ".jpg").empty());
}

TEST(ImageSequencePaths, KeepsEveryFileInsideTheChosenFolder)
{
    const struct
    {
        const char* Prefix;
        const char* Take;
        const char* Expected;
    } cases[] = {{"", "Take: one?", "/e/Take_ one_/Take_ one_.1.png"},
                 {"../", "T", "/e/T/.._T.1.png"},
                 {"", "..", "/e/__/...1.png"},
                 {"", "a/../../b", "/e/a_.._.._b/a_.._.._b.1.png"},
                 {"x\\", "<*|\">", "/e/_____/x______.1.png"}};
    // For the take ".." the folder becomes "__", but the file keeps its dots: with the number and
    // extension added its name is "...1.png", which no longer leads upwards.
    for (const auto& c : cases)
    {
        const std::vector<std::filesystem::path> paths = ImageSequencePaths("/e", c.Prefix, c.Take, 0, 0, ".png");
        ASSERT_EQ(1u, paths.size());
        EXPECT_EQ(std::filesystem::path(c.Expected), paths[0]);
        EXPECT_EQ(std::filesystem::path("/e"), paths[0].parent_path().parent_path());
    }
}

TEST(ImageSequencePaths, SanitizesTheNineCharactersControlCharactersAndDotNames)
{
    EXPECT_EQ("a_b_c_d_e_f_g_h_i_j", SanitizeFileName("a\\b/c:d*e?f\"g<h>i|j"));
    EXPECT_EQ("Shot 01.v2", SanitizeFileName("Shot 01.v2"));
    // Control characters go as they do from take file names.
    EXPECT_EQ("a_b_c_d_e", SanitizeFileName("a\tb\nc\x01" "d\x7f" "e"));
    // The length is given because a plain literal would end at its leading zero byte.
    EXPECT_EQ("_x_", SanitizeFileName(std::string("\0x\x1b", 3)));
    EXPECT_EQ("_", SanitizeFileName("."));
    EXPECT_EQ("__", SanitizeFileName(".."));
    EXPECT_EQ("", SanitizeFileName(""));
}

TEST(ImageSequencePaths, RenamesAnExistingFileWithTheNextFreeNumber)
{
    TessalyTest::TempFolder folder;
    const std::filesystem::path path = folder / "take.fbx";
    EXPECT_EQ(path, MakeUniquePath(path));
    // The temporary stream closes at the end of the statement, so the file exists before the next
    // call.
    std::ofstream(path).put('x');
    EXPECT_EQ(folder / "take_2.fbx", MakeUniquePath(path));
    std::ofstream(folder / "take_2.fbx").put('x');
    EXPECT_EQ(folder / "take_3.fbx", MakeUniquePath(path));
}
