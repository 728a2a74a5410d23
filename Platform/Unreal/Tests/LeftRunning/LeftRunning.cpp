// Ends without shutting the editor frame down, as a test program that stops halfway does: the
// frame, its render thread, queued work, an unused dialog answer and a tickable object that a
// static holds are all still there when the process exits.
#include "Async/Async.h"
#include "EditorFrame.h"
#include "Misc/MessageDialog.h"
#include "RenderingThread.h"
#include "TickableEditorObject.h"

#include <memory>

namespace
{
	class FLeftTickable final : public FTickableEditorObject
	{
	public:
		void Tick(float) override {}
		ETickableTickType GetTickableTickType() const override { return ETickableTickType::Always; }
		TStatId GetStatId() const override { RETURN_QUICK_DECLARE_CYCLE_STAT(FLeftTickable, STATGROUP_Tickables); }
	};

	// Made before the engine's registries are first used, so destroyed after them unless they
	// outlive the process.
	std::unique_ptr<FLeftTickable> HeldByAStatic;
	// Never shut down. Held where the leak checker sees it: an optimiser may drop a store to a
	// file-local pointer that nothing reads.
	FEditorFrame* volatile Frame = nullptr;
}

int main()
{
	Frame = new FEditorFrame;
	Frame->Run(0.1f);
	HeldByAStatic = std::make_unique<FLeftTickable>();
	Frame->Run(0.1f);
	AsyncTask(ENamedThreads::GameThread, [] {});
	UE::StandIn::ScriptDialogAnswer(EAppReturnType::Yes);
	ENQUEUE_RENDER_COMMAND(Left)([](FRHICommandListImmediate&) {});
	return 0;
}
