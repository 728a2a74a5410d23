/*
 * Checks how the per-user and project folders are derived from environment variables and a project
 * path, and which strings count as file paths. Tests that touch the environment create a
 * ScopedFolderVariables before the first change, since the variables are shared by the whole
 * process and would otherwise leak into later tests. They then set variables, call FileSystem and
 * compare both the returned paths and what exists on disk. Tests of failures drain the log just
 * before the call, so that the single line they count comes from that call.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/FileSystem.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;
namespace FileSystem = Tessaly::FileSystem;

namespace
{

// Any of these that a test changes is restored by position: saved[i] belongs to
// FolderVariables[i]. A variable a test sets but that is not listed here would keep its value
// after the test.
const char* const FolderVariables[] = {"appdata", "APPDATA", "XDG_CONFIG_HOME", "HOME"};

// Sets or clears the variables that pick the per-user folder and puts them back afterwards.
class ScopedFolderVariables
{
public:
    ScopedFolderVariables()
    {
        for (const char* name : FolderVariables)
        {
            // The value is copied into a string at once because a later setenv or unsetenv may
            // invalidate the pointer from getenv. An empty optional means "not set", which is kept
            // apart from "set to an empty string".
            const char* value = std::getenv(name);
            saved.push_back(value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    ~ScopedFolderVariables()
    {
        for (size_t i = 0; i < saved.size(); ++i)
            Set(FolderVariables[i], saved[i]);
    }
    // A copy would write the saved values back a second time when it ends, over whatever was set
    // in between.
    ScopedFolderVariables(const ScopedFolderVariables&) = delete;
    ScopedFolderVariables& operator=(const ScopedFolderVariables&) = delete;

    static void Set(const char* name, const std::optional<std::string>& value)
    {
        // An empty string is set as such and not cleared, which the precedence cases with ""
        // depend on.
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }

private:
    std::vector<std::optional<std::string>> saved;
};

}

TEST(FileSystemFolders, UserFolderFollowsVariablePrecedence)
{
    TessalyTest::TempFolder temp;
    const std::string lower = (temp / "lower").string();
    const std::string upper = (temp / "upper").string();
    const std::string xdg = (temp / "xdg").string();
    const std::string home = (temp / "home").string();
    struct Case
    {
        std::optional<std::string> appdata, APPDATA, xdgConfigHome;
        fs::path expectedRoot;
    };
    // The order is appdata, APPDATA, XDG_CONFIG_HOME, then HOME with ".config" appended. An empty
    // value is passed over like a missing one: {"", upper, xdg} gives upper, not a path relative
    // to nothing.
    const Case cases[] = {
        {lower, upper, xdg, lower},
        {std::nullopt, upper, xdg, upper},
        {"", upper, xdg, upper},
        {std::nullopt, std::nullopt, xdg, xdg},
        {std::nullopt, std::nullopt, std::nullopt, temp / "home" / ".config"},
        {std::nullopt, std::nullopt, "", temp / "home" / ".config"},
    };
    ScopedFolderVariables restore;
    // HOME is set for every case, so the first four also show that it does not win over the
    // others.
    setenv("HOME", home.c_str(), 1);
    for (const Case& c : cases)
    {
        ScopedFolderVariables::Set("appdata", c.appdata);
        ScopedFolderVariables::Set("APPDATA", c.APPDATA);
        ScopedFolderVariables::Set("XDG_CONFIG_HOME", c.xdgConfigHome);
        const fs::path expected = c.expectedRoot / "Corvel" / "Vantor";
        EXPECT_EQ(FileSystem::GetAppDataFolder(), expected);
        // Nothing in the test creates this folder, so its existence shows that GetAppDataFolder
        // made it, parents included.
        EXPECT_TRUE(fs::is_directory(expected)) << expected;
    }
}

TEST(FileSystemFolders, NoFolderVariableGivesEmptyPathAndOneLine)
{
    ScopedFolderVariables restore;
    for (const char* name : FolderVariables)
        unsetenv(name);
    TessalyTest::DrainLog();
    EXPECT_TRUE(FileSystem::GetAppDataFolder().empty());
    const auto lines = TessalyTest::DrainLog();
    // An assertion that stops the test, because lines[0] below must not be read from an empty
    // list.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Level, Tessaly::Level::Error);
}

TEST(FileSystemFolders, FolderSetCreatesUserFolderWithItsParents)
{
    TessalyTest::TempFolder temp;
    ScopedFolderVariables restore;
    setenv("appdata", (temp / "Roaming").c_str(), 1);
    const Tessaly::FolderSet folders = FileSystem::MakeFolderPaths("ProjectA", "");
    EXPECT_EQ(folders.UserFolder, temp / "Roaming" / "Corvel" / "Vantor");
    EXPECT_TRUE(fs::is_directory(temp / "Roaming" / "Corvel" / "Vantor"));
    // The project folder is only worked out here; it is not created along with the user folder.
    EXPECT_FALSE(fs::exists(folders.ProjectFolder));
}

TEST(FileSystemFolders, UncreatableUserFolderIsReportedNotThrown)
{
    TessalyTest::TempFolder temp;
    // The unnamed stream closes at the end of the statement, so the file is in place before the
    // call. A regular file cannot hold subfolders, so creating "Corvel" beneath it must fail.
    std::ofstream(temp / "blocker") << "a file, not a folder";
    ScopedFolderVariables restore;
    setenv("appdata", (temp / "blocker").c_str(), 1);
    TessalyTest::DrainLog();
    // The path is returned even though it could not be created; the failure shows only in the log.
    EXPECT_EQ(FileSystem::GetAppDataFolder(), temp / "blocker" / "Corvel" / "Vantor");
    const auto lines = TessalyTest::DrainLog();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Level, Tessaly::Level::Error);
    EXPECT_NE(lines[0].Text.find("Could not create folder: " + (temp / "blocker" / "Corvel" / "Vantor").string()),
              std::string::npos);
}

TEST(FileSystemFolders, ProjectFolderIsAbsolutePathElseUserFolderAndName)
{
    TessalyTest::TempFolder temp;
    ScopedFolderVariables restore;
    setenv("appdata", temp.Path().c_str(), 1);
    const fs::path user = temp / "Corvel" / "Vantor";
    const fs::path shoot = temp / "Shoot" / "ProjectA";
    struct Case
    {
        std::string projectPath;
        fs::path expected;
    };
    // Only an absolute path is used as it stands. "D:/Shoot/ProjectA" has no leading slash and so
    // is relative on a POSIX system; it is replaced as a whole by the user folder and the project
    // name, not appended to it.
    const Case cases[] = {
        {shoot.string(), shoot},
        {"", user / "ProjectA"},
        {"ProjectA", user / "ProjectA"},
        {"D:/Shoot/ProjectA", user / "ProjectA"},
    };
    for (const Case& c : cases)
    {
        const Tessaly::FolderSet folders = FileSystem::MakeFolderPaths("ProjectA", c.projectPath.c_str());
        EXPECT_EQ(folders.ProjectFolder, c.expected) << c.projectPath;
        EXPECT_EQ(folders.UserFolder, user);
        EXPECT_TRUE(folders.ProjectName == "ProjectA");
    }
    EXPECT_FALSE(fs::exists(shoot));
}

TEST(FileSystemFolders, ValidFilePathIsAbsoluteWithExtension)
{
    // The rules match std::filesystem::path: "name." has the extension ".", while ".hidden", "."
    // and ".." have none, and a trailing slash leaves an empty file name.
    const std::pair<const char*, bool> cases[] = {
        {"/p/GlobalSettings.cfg", true},
        {"/p/name.", true},
        {"/p/archive.tar.gz", true},
        {"GlobalSettings.cfg", false},
        {"/p/notes", false},
        {"/p/.hidden", false},
        {"/p/..", false},
        {"/p/.", false},
        {"/p/folder/", false},
        {"", false},
    };
    for (const auto& [path, valid] : cases)
        EXPECT_EQ(FileSystem::IsValidFilePath(path), valid) << path;
}
