#include "EditorBenchSession.h"

#include "EditorFrame.h"

FEditorFrame& EditorBenchSession()
{
	static FEditorFrame Frame;
	return Frame;
}
