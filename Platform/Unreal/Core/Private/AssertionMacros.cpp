/*
 * Reports failed checks on stderr: an assertion then ends the process, while an ensure returns
 * false and lets the caller carry on.
 */
#include "Misc/AssertionMacros.h"

#include <cstdio>
#include <cstdlib>

void FDebug::AssertFailed(const char* Expression, const char* File, int32 Line, const char* Message)
{
	std::fprintf(stderr, "Assertion failed: %s [File:%s] [Line: %d] %s\n", Expression, File, Line, Message);
	// abort need not flush stdio buffers, so this comes first.
	std::fflush(stderr);
	std::abort();
}

bool FDebug::EnsureFailed(const char* Expression, const char* File, int32 Line, const char* Message)
{
	std::fprintf(stderr, "Ensure condition failed: %s [File:%s] [Line: %d] %s\n", Expression, File, Line, Message);
	return false;
}
