// A second editor joining a session whose operator holds a 200 MB project (50 takes of about
// 4 MB, real take files that the joining editor loads): from the moment the joining editor, already started alone, asks to join until the frame
// in which it has written the files into its project and loaded its takes again, both editors
// vantor-editor processes of their own that run their frames meanwhile, against copying the same
// files with cp. The joining editor's start, its first frames included, is not part of the join: it is
// given beside the figure.
#include <benchmark/benchmark.h>

#include "BenchPairs.h"
#include "ChildProcess.h"
#include "MultiUserEditors.h"
#include "RecordedTake.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <unistd.h>

namespace
{
	constexpr int32_t ProjectFiles = 50;
	constexpr std::size_t TakeBytes = 4 * 1024 * 1024;
	// High, so that a frame's wait adds little to what is measured.
	constexpr int EditorFrameRate = 500;
	// An editor's first frames cost several times a later one's.
	constexpr int FirstFrames = 2;

	std::filesystem::path BenchRoot()
	{
		const std::filesystem::path Root = std::filesystem::temp_directory_path() / ("vantor-join-bench-" + std::to_string(::getpid()));
		std::filesystem::remove_all(Root);
		return Root;
	}

	std::filesystem::path TakeFile(const std::filesystem::path& Project, int32_t Index)
	{
		return VantorBench::TakeFileIn(Project / "Recordings", Index);
	}

	void WriteProject(const std::filesystem::path& Project)
	{
		VantorBench::WriteTakeFiles(Project / "Recordings", ProjectFiles, TakeBytes);
	}

	std::uintmax_t ProjectBytes(const std::filesystem::path& Project)
	{
		std::uintmax_t Bytes = 0;
		for (int32_t Index = 0; Index < ProjectFiles; ++Index) Bytes += std::filesystem::file_size(TakeFile(Project, Index));
		return Bytes;
	}

	// Every take file there, as large as the operator's.
	bool HasTheWholeProject(const std::filesystem::path& Project, const std::filesystem::path& Operators)
	{
		std::error_code Error;
		for (int32_t Index = 0; Index < ProjectFiles; ++Index)
			if (std::filesystem::file_size(TakeFile(Project, Index), Error) != std::filesystem::file_size(TakeFile(Operators, Index)) || Error) return false;
		return true;
	}

	double SecondsSince(std::chrono::steady_clock::time_point Start)
	{
		return std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
	}

	// From the joining editor's join to the end of the frame that reloaded its takes, the operator
	// running its frames as an editor left alone does.
	double TimedJoin(const std::filesystem::path& Root, const FSessionServerProcess& Server, FMultiUserEditor& Operator, double& OutStartSeconds)
	{
		std::filesystem::remove_all(Root / "B");
		const auto Started = std::chrono::steady_clock::now();
		FMultiUserEditor Joining(Root, "B", std::string(), false, EditorFrameRate);
		// Its first frames lay out and paint its windows for the first time: its start, not the join.
		if (Joining.IsReady()) Joining.Frames(FirstFrames);
		OutStartSeconds = SecondsSince(Started);
		if (!Joining.IsReady() || Operator.Command("serve", "serving") != "serving") return -1.0;
		const auto Start = std::chrono::steady_clock::now();
		const bool bTaken = Joining.Command("join " + Server.Address(), "join ") == "join joined" &&
			Joining.Command("until RecordingsHaveBeenModifiedMU True", "until ") == "until met";
		const double Seconds = SecondsSince(Start);
		// The line ends the operator's frames.
		Operator.Frames(1);
		const bool bWhole = HasTheWholeProject(Joining.Project, Operator.Project);
		Joining.Quit();
		return bTaken && bWhole ? Seconds : -1.0;
	}

	void JoinOf200MBProjectBySecondEditorProcess(benchmark::State& State)
	{
		const std::filesystem::path Root = BenchRoot();
		FSessionServerProcess Server;
		WriteProject(Root / "A" / "project");
		FMultiUserEditor Operator(Root, "A", Server.Address(), true, EditorFrameRate);
		if (!Server.IsRunning() || !Operator.IsReady())
		{
			State.SkipWithError("no session");
			return;
		}
		double StartSeconds = 0.0;
		for (auto _ : State)
		{
			const double Seconds = TimedJoin(Root, Server, Operator, StartSeconds);
			if (Seconds < 0.0)
			{
				State.SkipWithError("the joining editor did not get the project");
				break;
			}
			State.SetIterationTime(Seconds);
			State.counters["editor_start_s"] = StartSeconds;
		}
		State.SetBytesProcessed(State.iterations() * int64_t(ProjectBytes(Root / "A" / "project")));
		Operator.Quit();
		std::filesystem::remove_all(Root);
	}

	void CopyOf200MBProjectWithCp(benchmark::State& State)
	{
		const std::filesystem::path Root = BenchRoot();
		WriteProject(Root / "A" / "project");
		for (auto _ : State)
		{
			std::filesystem::remove_all(Root / "B");
			std::filesystem::create_directories(Root / "B" / "project");
			const auto Start = std::chrono::steady_clock::now();
			FChildProcess Copy({"/bin/cp", "-r", (Root / "A" / "project" / "Recordings").string(), (Root / "B" / "project").string()});
			const int Status = Copy.CloseAndWait(60.0);
			State.SetIterationTime(SecondsSince(Start));
			if (Status != 0 || !HasTheWholeProject(Root / "B" / "project", Root / "A" / "project")) State.SkipWithError("cp failed");
		}
		State.SetBytesProcessed(State.iterations() * int64_t(ProjectBytes(Root / "A" / "project")));
		std::filesystem::remove_all(Root);
	}
}

[[maybe_unused]] static const bool JoinPair = VantorBenchPair("JoinOf200MBProjectBySecondEditorProcess/iterations:3/manual_time",
	"CopyOf200MBProjectWithCp/iterations:3/manual_time", "multi-user join of a 200 MB project, two editor processes (regression bound 3.5x)");

BENCHMARK(JoinOf200MBProjectBySecondEditorProcess)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(CopyOf200MBProjectWithCp)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

BENCHMARK_MAIN();
