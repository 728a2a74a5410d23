#include <benchmark/benchmark.h>

#include "BenchPairs.h"

#include "Core/CoreHelper.h"

#include "Tessaly/API/LogApi.h"
#include "Tessaly/API/PkgApi.h"

#include <vector>

namespace
{
	constexpr int LinesPerPass = 1000;

	// 1,000 core warnings: each refused deletion of the equipped lens queues one.
	void QueueCoreLines()
	{
		Tessaly::AssetIdentifier EquippedLens;
		EquippedLens.ID = 1;
		for (int Line = 0; Line < LinesPerPass; ++Line) Tessaly::API::PKG_DeleteLensProfile(EquippedLens);
	}

	// What the host needs at least: every line popped into a buffer of its size.
	void PlainCoreLogDrain(benchmark::State& State)
	{
		std::vector<char> Buffer;
		for (auto _ : State)
		{
			State.PauseTiming();
			QueueCoreLines();
			State.ResumeTiming();
			while (const uint32_t Size = Tessaly::API::LOG_GetNextMessageSize())
			{
				Buffer.resize(Size);
				uint32_t Length = Size;
				uint8_t Level = 0;
				Tessaly::API::LOG_GetNextMessage(Buffer.data(), &Length, &Level);
				benchmark::DoNotOptimize(Buffer.data());
			}
		}
		State.SetItemsProcessed(State.iterations() * LinesPerPass);
	}

	// The same lines written into the engine log as "Core: " lines.
	void ForwardedToTheEngineLog(benchmark::State& State)
	{
		for (auto _ : State)
		{
			State.PauseTiming();
			QueueCoreLines();
			State.ResumeTiming();
			ForwardCoreLogMessages();
		}
		State.SetItemsProcessed(State.iterations() * LinesPerPass);
	}
}

BENCHMARK(PlainCoreLogDrain);
BENCHMARK(ForwardedToTheEngineLog);

VANTOR_BENCH_PAIR(ForwardedToTheEngineLog, PlainCoreLogDrain, "core log forwarded to the engine log");
