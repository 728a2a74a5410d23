#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "core/FileSystem.h"
#include "devices/bindings/BindingManager.h"
#include "persistence/ProjectDocumentFixture.h"
#include "persistence/Serialization.h"
#include "support/DeepDocument.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace
{

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

void WriteFile(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// The two settings documents where the start-up load finds them.
class SerializationStartUp : public TessalyTest::ProjectDocumentFixture
{
protected:
    fs::path GlobalFile() const { return Tessaly::FileSystem::GetAppDataFolder() / "GlobalSettings.cfg"; }
    fs::path ProjectFile() const { return folder / "Project" / "ProjectSettings.cfg"; }

    void StartUp()
    {
        Tessaly::BindingManager bindings(Global);
        Tessaly::Serialization loaded(String("Project"), String((folder / "Project").c_str()), Global,
                                      {bindings, Project.GetCameraSettings()}, Project, Camera.Live());
    }

    TessalyTest::TempFolder folder;
};

TEST_F(SerializationStartUp, DeeplyNestedFilesAreRefusedAndKeptAsUnreadable)
{
    const std::string globalText = TessalyTest::DeepDocument(TessalyTest::DeepCameraFormats, TessalyTest::FarTooDeep);
    const std::string projectText = TessalyTest::DeepDocument(TessalyTest::DeepChromaKeyParams, TessalyTest::FarTooDeep);
    WriteFile(GlobalFile(), globalText);
    WriteFile(ProjectFile(), projectText);
    TessalyTest::DrainLog();

    StartUp();
    const auto lines = TessalyTest::DrainLog();
    int depthLines = 0;
    for (const Tessaly::LogEntry& line : lines)
        depthLines += line.Text.ends_with(TessalyTest::TooDeepMessage) ? 1 : 0;
    EXPECT_EQ(depthLines, 2);
    EXPECT_EQ(ReadFile(GlobalFile().string() + ".unreadable"), globalText);
    EXPECT_EQ(ReadFile(ProjectFile().string() + ".unreadable"), projectText);
    EXPECT_EQ(ReadFile(GlobalFile()), globalText);
    EXPECT_EQ(ReadFile(ProjectFile()), projectText);
}

TEST_F(SerializationStartUp, RemovesStaleTemporariesOfBothDocuments)
{
    std::ifstream limit("/proc/sys/kernel/pid_max");
    std::string deadProcess;
    limit >> deadProcess;
    ASSERT_FALSE(deadProcess.empty());
    const fs::path staleGlobal = GlobalFile().string() + ".tmp" + deadProcess + "-1";
    const fs::path staleProject = ProjectFile().string() + ".tmp" + deadProcess + "-2";
    WriteFile(staleGlobal, "{\"Scaling\": {");
    WriteFile(staleProject, "{\"Focus\": {");

    StartUp();
    EXPECT_FALSE(fs::exists(staleGlobal));
    EXPECT_FALSE(fs::exists(staleProject));
}

}
