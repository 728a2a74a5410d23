/*
 * Checks the nesting limit of the two settings loaders: a document 64 levels deep is read, one of
 * 65 is refused. The refusal tests fill a store, keep its written text and compare it after each
 * failed load, so a partly applied document would show. Both helpers drain the log, so only one of
 * them can be asked about a given load.
 */
#include <string>

#include <gtest/gtest.h>

#include "persistence/GlobalSettingsDocumentFixture.h"
#include "persistence/ProjectDocumentFixture.h"
#include "support/DeepDocument.h"
#include "support/LogCapture.h"

namespace
{

using TessalyTest::DeepCameraFormats;
using TessalyTest::DeepChromaKeyParams;
using TessalyTest::DeepDocument;
using TessalyTest::FarTooDeep;
using TessalyTest::TooDeepMessage;

void ExpectOnlyTheDepthLine(const char* reader)
{
    const auto lines = TessalyTest::DrainLog();
    // ASSERT leaves only this helper, not the calling test; it keeps lines[0] below from being
    // read from an empty list.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(TessalyTest::HasLine(lines, TooDeepMessage, Tessaly::Level::Error)) << lines[0].Text;
    // rfind with position 0 can match only at the very start, so this checks that the line begins
    // with the loader's name.
    EXPECT_EQ(lines[0].Text.rfind(std::string("[") + reader + "] ", 0), 0u) << lines[0].Text;
}

bool HasDepthLine()
{
    return TessalyTest::HasLine(TessalyTest::DrainLog(), TooDeepMessage, Tessaly::Level::Error);
}

using GlobalSettingsDocumentDepth = TessalyTest::GlobalSettingsDocumentFixture;
using ProjectSettingsDocumentDepth = TessalyTest::ProjectDocumentFixture;

TEST_F(GlobalSettingsDocumentDepth, RefusesDocumentNestedDeeperThan64LevelsAndKeepsTheStore)
{
    TessalyTest::FillEverySection(Settings);
    const std::string before = Written();
    for (const int depth : {65, FarTooDeep})
    {
        EXPECT_FALSE(Load(DeepDocument(DeepCameraFormats, depth))) << depth;
        ExpectOnlyTheDepthLine("LoadGlobalSettings");
        EXPECT_EQ(Written(), before) << depth;
    }
}

TEST_F(GlobalSettingsDocumentDepth, ReadsDocumentNested64LevelsDeep)
{
    EXPECT_TRUE(Load(DeepDocument(DeepCameraFormats, 64)));
    EXPECT_FALSE(HasDepthLine());
}

TEST_F(GlobalSettingsDocumentDepth, BracketsInsideTextsAreNoNesting)
{
    // A hundred brackets exceed the limit if they are counted as structure. They stand in a plain
    // string, after an escaped quote, and in a second string after one that ends in an escaped
    // backslash, so misreading an escape would lose track of where a string ends.
    const std::string brackets(100, '[');
    for (const std::string& text : {"\"" + brackets + "\"", "\"a \\\" quote, then " + brackets + "\"",
                                    "\"a backslash \\\\\", \"Second\": \"" + brackets + "\""})
    {
        EXPECT_TRUE(Load("{\"Scaling\": {\"Name\": " + text + "}}")) << text;
        EXPECT_FALSE(HasDepthLine()) << text;
    }
}

TEST_F(ProjectSettingsDocumentDepth, RefusesDocumentNestedDeeperThan64LevelsAndKeepsTheStore)
{
    TessalyTest::FillSampleProject(Project, 2);
    const std::string before = Written();
    for (const int depth : {65, FarTooDeep})
    {
        EXPECT_FALSE(Load(DeepDocument(DeepChromaKeyParams, depth))) << depth;
        ExpectOnlyTheDepthLine("LoadProjectSettings");
        EXPECT_EQ(Written(), before) << depth;
    }
}

TEST_F(ProjectSettingsDocumentDepth, ReadsDocumentNested64LevelsDeep)
{
    EXPECT_TRUE(Load(DeepDocument(DeepChromaKeyParams, 64)));
    EXPECT_FALSE(HasDepthLine());
}

}
