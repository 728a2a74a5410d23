/*
 * Checks what building a Serialization does with files that already lie on disk. Each test writes
 * documents, snapshots or takes into the folders, calls StartUp and then looks at the files, the
 * log and the project. Unreadable documents must be copied aside, temporaries of dead processes
 * removed, and other files left alone. DeadProcess supplies the process id that makes a
 * temporary's name count as stale.
 */
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "core/FileSystem.h"
#include "devices/bindings/BindingManager.h"
#include "persistence/ProjectDocumentFixture.h"
#include "persistence/Serialization.h"
#include "persistence/SnapshotFile.h"
#include "support/DeepDocument.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "takes/TakeSamples.h"

#include <unistd.h>

namespace
{

namespace fs = std::filesystem;

// A file that cannot be opened reads as empty text, so a match with real content also proves that
// the file exists.
std::string ReadFile(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

void WriteFile(const fs::path& path, const std::string& text)
{
    // Opening a stream does not create folders, so they must exist first.
    fs::create_directories(path.parent_path());
    // The unnamed stream is closed at the end of this statement, so the text is in the file before
    // StartUp runs.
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
        // Declared before the loader that receives it, so it is destroyed after it. Both are gone
        // when StartUp returns, and the tests see only what was left on disk, in the log and in
        // the fixture's objects.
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
    // The depth messages are counted below, so lines from before the start-up must not be among
    // them.
    TessalyTest::DrainLog();

    StartUp();
    const auto lines = TessalyTest::DrainLog();
    int depthLines = 0;
    for (const Tessaly::LogEntry& line : lines)
        depthLines += line.Text.ends_with(TessalyTest::TooDeepMessage) ? 1 : 0;
    // One refusal for each of the two documents.
    EXPECT_EQ(depthLines, 2);
    EXPECT_EQ(ReadFile(GlobalFile().string() + ".unreadable"), globalText);
    EXPECT_EQ(ReadFile(ProjectFile().string() + ".unreadable"), projectText);
    // The refused file also stays in place unchanged; the unreadable one is a copy, not a rename.
    EXPECT_EQ(ReadFile(GlobalFile()), globalText);
    EXPECT_EQ(ReadFile(ProjectFile()), projectText);
}

// A process id above every one the system gives: no such process runs.
std::string DeadProcess()
{
    std::ifstream limit("/proc/sys/kernel/pid_max");
    std::string deadProcess;
    // If the limit cannot be read the text stays empty, which is why callers assert on it before
    // building file names.
    limit >> deadProcess;
    return deadProcess;
}

TEST_F(SerializationStartUp, RemovesStaleTemporariesOfBothDocuments)
{
    const std::string deadProcess = DeadProcess();
    ASSERT_FALSE(deadProcess.empty());
    // A temporary is named after its document, then .tmp, the writer's process id, a dash and a
    // number.
    const fs::path staleGlobal = GlobalFile().string() + ".tmp" + deadProcess + "-1";
    const fs::path staleProject = ProjectFile().string() + ".tmp" + deadProcess + "-2";
    WriteFile(staleGlobal, "{\"Scaling\": {");
    WriteFile(staleProject, "{\"Focus\": {");

    StartUp();
    EXPECT_FALSE(fs::exists(staleGlobal));
    EXPECT_FALSE(fs::exists(staleProject));
}

TEST_F(SerializationStartUp, TakeAndSnapshotWritesCutShortLeaveNothingBehind)
{
    const std::string deadProcess = DeadProcess();
    ASSERT_FALSE(deadProcess.empty());
    const fs::path snapshots = folder / "Project" / "Snapshots";
    const fs::path recordings = folder / "Project" / "Recordings";
    // Whole snapshots under names the store never gives: a write that never finished, and a copy.
    const std::string snapshot = Tessaly::WriteSnapshotFile(3, Tessaly::SnapshotEntry{}, Global);
    const fs::path staleSnapshot = snapshots / ("3.snap.tmp" + deadProcess + "-1");
    const fs::path copiedSnapshot = snapshots / "3 copy.snap";
    const fs::path staleTake = recordings / ("5_Take_v1.rec.tmp" + deadProcess + "-2");
    const fs::path staleMeta = recordings / ("5_Take_v1.meta.tmp" + deadProcess + "-3");
    // A write of this very process may still be under way.
    const fs::path ownTemporary = recordings / ("6_Take_v1.rec.tmp" + std::to_string(::getpid()) + "-4");
    WriteFile(staleSnapshot, snapshot);
    WriteFile(copiedSnapshot, snapshot);
    // The take is complete and would load, so its absence below comes from its name and not from
    // its content.
    WriteFile(staleTake, TessalyTest::RecordedTake(5, 2, 2)->Save());
    WriteFile(staleMeta, "{}");
    WriteFile(ownTemporary, "unfinished");

    StartUp();
    // Both files carry the valid snapshot 3, so finding it would mean that one of them had been
    // loaded.
    EXPECT_EQ(Project.FindSnapshot(3), nullptr);
    EXPECT_EQ(Project.Recordings().GetRecording(5), nullptr);
    EXPECT_FALSE(fs::exists(staleSnapshot));
    EXPECT_FALSE(fs::exists(staleTake));
    EXPECT_FALSE(fs::exists(staleMeta));
    // The copy is not loaded, yet it is not deleted either, as its name is not that of a
    // temporary.
    EXPECT_EQ(ReadFile(copiedSnapshot), snapshot);
    EXPECT_EQ(ReadFile(ownTemporary), "unfinished");
}

}
