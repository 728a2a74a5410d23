// Writes a project's take files for the editor benches, as real take files made with the core's
// own objects: in a process of its own, since the editor bench runs the core as its library.
// vantor-bench-take-files <Recordings folder> <count>
#include "RecordedTake.h"

#include <cstdlib>
#include <cstdio>

int main(int argc, char** argv)
{
	if (argc != 3)
	{
		std::fprintf(stderr, "usage: %s <folder> <count>\n", argv[0]);
		return 2;
	}
	VantorBench::WriteTakeFiles(argv[1], std::atoi(argv[2]), 2048);
	return 0;
}
