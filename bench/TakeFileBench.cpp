// A 60-minute take's file as the project loads and stores it, against the primitives under it:
// the load of the take folder holding it against reading the same file's bytes, and the save of
// the frame that stores a take (its ".rec" and ".meta", and "GlobalSettings.cfg" whose recording
// version went up) against a safe write (write, fsync, rename) of the same three files' bytes.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "BenchCore.h"
#include "BenchPairs.h"
#include "RecordedTake.h"
#include "core/Main.h"
#include "core/settings/GlobalSettings.h"
#include "core/settings/ProjectSettings.h"
#include "core/settings/RecordingTable.h"
#include "persistence/Serialization.h"
#include "support/IdleStoreOwner.h"
#include "takes/RecordingMetaFile.h"
#include "takes/TakeFiles.h"

namespace
{

namespace fs = std::filesystem;

constexpr double SixtyMinutes = 60.0 * 60.0;

std::unique_ptr<Tessaly::Recording> RecordSixtyMinuteTake()
{
    std::unique_ptr<Tessaly::Recording> take = VantorBench::RecordTake("Take", SixtyMinutes, Tessaly::PlatformSettings::NoPlatform);
    VantorBench::DrainLog();
    return take;
}

const Tessaly::Recording& SixtyMinuteTake()
{
    static const std::unique_ptr<Tessaly::Recording> take = [] {
        std::unique_ptr<Tessaly::Recording> recorded = RecordSixtyMinuteTake();
        recorded->ID = 1;
        return recorded;
    }();
    return *take;
}

// The file's bytes as a plain reader takes them: its size, then one read.
std::string ReadBytes(const fs::path& file)
{
    std::string bytes;
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat status{};
    if (descriptor < 0 || ::fstat(descriptor, &status) != 0)
        return bytes;
    bytes.resize(static_cast<size_t>(status.st_size));
    size_t done = 0;
    for (ssize_t count = 1; done < bytes.size() && count > 0; done += static_cast<size_t>(std::max<ssize_t>(count, 0)))
        count = ::read(descriptor, bytes.data() + done, bytes.size() - done);
    ::close(descriptor);
    return bytes;
}

// Write to a temporary beside the file, fsync, rename over it.
bool SafeWrite(const fs::path& file, const std::string& bytes)
{
    const fs::path temporary = file.string() + ".tmp";
    const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (descriptor < 0)
        return false;
    bool written = ::write(descriptor, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) && ::fsync(descriptor) == 0;
    written = ::close(descriptor) == 0 && written;
    return written && ::rename(temporary.c_str(), file.c_str()) == 0;
}

// A project folder whose "Recordings" holds the take's file.
struct TakeFolder
{
    TakeFolder()
    {
        fs::create_directories(Folder / Tessaly::TakeFiles::Folder);
        const std::string image = SixtyMinuteTake().Save();
        SafeWrite(File, image);
    }
    ~TakeFolder() { fs::remove_all(Folder); }

    fs::path Folder = VantorBench::MakeScratchFolder();
    Tessaly::FolderSet Folders{Folder, Folder, String("Bench")};
    fs::path File = Folder / Tessaly::TakeFiles::Folder / (Tessaly::TakeFiles::FileStem(SixtyMinuteTake()) + ".rec");
};

void LoadOfA60MinuteTakeFile(benchmark::State& state)
{
    const TakeFolder folder;
    TessalyTest::IdleStoreOwner owner;
    Tessaly::GlobalSettings global(owner);
    Tessaly::ProjectSettings project(global, owner);
    const Tessaly::TakeFiles files(folder.Folders);
    for (auto _ : state)
    {
        state.PauseTiming();
        project.Recordings().ClearRecordings();
        state.ResumeTiming();
        files.LoadAll(project.Recordings(), global);
        if (project.Recordings().GetNumRecordings() != 1)
            return state.SkipWithError("the take did not load");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(fs::file_size(folder.File)));
}
BENCHMARK(LoadOfA60MinuteTakeFile)->Unit(benchmark::kMillisecond);

void ReadOfTheTakeFilesBytes(benchmark::State& state)
{
    const TakeFolder folder;
    std::string bytes;
    for (auto _ : state)
    {
        // Freed untimed, as the load's take is.
        state.PauseTiming();
        std::string().swap(bytes);
        state.ResumeTiming();
        bytes = ReadBytes(folder.File);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(fs::file_size(folder.File)));
}
BENCHMARK(ReadOfTheTakeFilesBytes)->Unit(benchmark::kMillisecond);

// The core bound to a project that holds the take; each run marks it changed and raises the
// recording version, as a stopped take does, and saves what changed.
void StoreOfA60MinuteTake(benchmark::State& state)
{
    VantorBench::InitializeOnce();
    Tessaly::Main& main = Tessaly::Main::Get();
    std::unique_ptr<Tessaly::Recording> take = RecordSixtyMinuteTake();
    if (!main.Takes().AddRecording(take))
        return state.SkipWithError("the take was refused");
    const uint32_t id = main.Takes().GetRecordingIdAtIndex(main.Takes().GetNumRecordings() - 1);
    main.ForceSaveAll(false);
    for (auto _ : state)
    {
        Tessaly::RecordingSettings next = main.Global().GetRecordingSettings();
        next.Version = static_cast<uint16_t>(next.Version + 1);
        main.Global().SetRecordingSettings(next, false);
        main.Takes().MarkRecordingChanged(id);
        main.ForceSaveAll(false);
    }
    main.Takes().DeleteRecording(id);
    main.ForceSaveAll(false);
    VantorBench::DrainLog();
}
BENCHMARK(StoreOfA60MinuteTake)->Unit(benchmark::kMillisecond);

void SafeWriteOfTheStoredTakesThreeFiles(benchmark::State& state)
{
    VantorBench::InitializeOnce();
    Tessaly::Main& main = Tessaly::Main::Get();
    const Tessaly::Recording& take = SixtyMinuteTake();
    const std::string image = take.Save();
    const std::string meta = Tessaly::WriteRecordingMeta(take, main.Global(), main.Project());
    const std::string settings = Tessaly::Serialization::WriteGlobalSettings(main.Global(), main.GlobalDocumentPeers());
    const fs::path folder = VantorBench::MakeScratchFolder();
    for (auto _ : state)
    {
        const bool written = SafeWrite(folder / "1_Take.rec", image) && SafeWrite(folder / "1_Take.meta", meta) &&
                             SafeWrite(folder / Tessaly::Serialization::GlobalSettingsFile, settings);
        if (!written)
            return state.SkipWithError("a safe write failed");
    }
    fs::remove_all(folder);
}
BENCHMARK(SafeWriteOfTheStoredTakesThreeFiles)->Unit(benchmark::kMillisecond);

}

VANTOR_BENCH_PAIR(LoadOfA60MinuteTakeFile, ReadOfTheTakeFilesBytes, "take load, 60-minute take file");
VANTOR_BENCH_PAIR(StoreOfA60MinuteTake, SafeWriteOfTheStoredTakesThreeFiles, "take save, 60-minute take: .rec, .meta, GlobalSettings.cfg");
