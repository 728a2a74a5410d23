// A pair of benchmarks in one program: the project's path and the baseline it is held against.
// The pair goes into the run's context, where scripts/bench reads it to print the ratio of their
// medians.
#pragma once

#include <benchmark/benchmark.h>

#include <string>

// Project and Baseline are benchmark names as the run reports them (with their arguments, as
// "Name/1000"); Path says in words what the pair measures.
inline bool VantorBenchPair(const char* Project, const char* Baseline, const char* Path)
{
	benchmark::AddCustomContext(std::string("pair ") + Project, std::string(Baseline) + " " + Path);
	return true;
}

#define VANTOR_BENCH_PAIR(Project, Baseline, Path) [[maybe_unused]] static const bool VantorBenchPair_##Project = VantorBenchPair(#Project, #Baseline, Path)
