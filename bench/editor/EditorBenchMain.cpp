#include "BenchProjectHome.h"
#include "EditorBenchSession.h"

// The core runs for a fresh project in a temporary home. The engine log's echo goes to
// /dev/null, so that the figures measure the forwarding, not the terminal.
int main(int argc, char** argv)
{
	return RunBenchmarksInProjectHome(argc, argv, {"vantor-editor-bench", "", true, true, &EndEditorBenchSession, &StartEditorBenchSession});
}
