/*
 * Runs CheckImageExportSettings on settings built afresh for each case and looks at its three
 * outcomes: a width cut down with a warning, a refusal with an error, and settings passed
 * untouched. The log is shared between cases, so the first two tests drain it before each call and
 * then search only what that call wrote.
 */
#include <gtest/gtest.h>

#include "support/LogCapture.h"
#include "takes/export/ImageExportChecks.h"

using namespace Tessaly;

TEST(ImageExportChecks, CapsAnExcessiveWidthWithAWarning)
{
    for (const uint8_t type : {1, 2})
    {
        ReviewExportSettings settings;
        // JPGQuality keeps its default here, so for type 2 the default has to lie in [1, 100] for
        // the check to pass.
        settings.Type = type;
        settings.ImageSettings.Width = 10000;
        TessalyTest::DrainLog();
        EXPECT_TRUE(CheckImageExportSettings(settings));
        EXPECT_EQ(8192, settings.ImageSettings.Width);
        EXPECT_TRUE(TessalyTest::HasLine(TessalyTest::DrainLog(),
                                         "Export image width capped at 8192 - excessively large image lead to crashes. ",
                                         Level::Warning));
    }
}

TEST(ImageExportChecks, RefusesAZeroWidthOrAJpegQualityOutOfRange)
{
    const struct
    {
        uint8_t Type;
        uint16_t Width;
        uint8_t Quality;
        const char* Message;
    } cases[] = {{1, 0, 50, "Trying to do image export with width 0! Aborting export!"},
                 {2, 720, 0, "Trying to do JPG export with invalid quality settings (must be in range [1, 100])! Aborting export!"},
                 {2, 720, 101, "Trying to do JPG export with invalid quality settings (must be in range [1, 100])! Aborting export!"}};
    for (const auto& c : cases)
    {
        ReviewExportSettings settings;
        settings.Type = c.Type;
        settings.ImageSettings.Width = c.Width;
        settings.ImageSettings.JPGQuality = c.Quality;
        TessalyTest::DrainLog();
        EXPECT_FALSE(CheckImageExportSettings(settings));
        const std::vector<LogEntry> lines = TessalyTest::DrainLog();
        EXPECT_TRUE(TessalyTest::HasLine(lines, c.Message, Level::Error));
        ASSERT_FALSE(lines.empty());
        // rfind with position 0 can match only at the start, so 0 means that the line begins with
        // the prefix.
        EXPECT_EQ(0u, lines.front().Text.rfind("[Export] ", 0));
    }
}

TEST(ImageExportChecks, LeavesValidAndOtherExportsAlone)
{
    const struct
    {
        uint8_t Type;
        uint16_t Width;
        uint8_t Quality;
    } cases[] = {{1, 1920, 0}, {2, 8192, 100}, {2, 1, 1}, {0, 0, 0}, {3, 10000, 0}};
    // Type 1 passes with quality 0, types 0 and 3 pass with widths refused or capped for types 1
    // and 2, and 8192, 100 and 1 are limits still allowed.
    for (const auto& c : cases)
    {
        ReviewExportSettings settings;
        settings.Type = c.Type;
        settings.ImageSettings.Width = c.Width;
        settings.ImageSettings.JPGQuality = c.Quality;
        const ReviewExportSettings before = settings;
        EXPECT_TRUE(CheckImageExportSettings(settings));
        EXPECT_EQ(before, settings);
    }
}
