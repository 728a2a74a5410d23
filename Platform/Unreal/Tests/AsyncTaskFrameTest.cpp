/*
 * Checks that work which a background task posts to the game thread waits for the next frame and
 * runs once.
 */
#include "Async/Async.h"
#include "CoreGlobals.h"
#include "EditorFrame.h"
#include "HAL/Event.h"

#include <gtest/gtest.h>

#include <atomic>

namespace
{
	TEST(AsyncTaskFrame, GameThreadWorkFromABackgroundTaskRunsInTheNextFramesDrain)
	{
		FEditorFrame Frame;
		FEventRef Queued;
		std::atomic<int32> Runs = 0;
		std::atomic<bool> bOnGameThread = false;
		AsyncTask(ENamedThreads::AnyBackgroundThreadNormalTask, [&] {
			AsyncTask(ENamedThreads::GameThread, [&] {
				bOnGameThread = IsInGameThread();
				++Runs;
			});
			// Triggered after the inner task is queued, so the zero count after the wait means
			// queued but not yet run.
			Queued->Trigger();
		});
		ASSERT_TRUE(Queued->Wait(60000));
		EXPECT_EQ(Runs, 0);
		Frame.Run(0.1f);
		EXPECT_EQ(Runs, 1);
		EXPECT_TRUE(bOnGameThread);
		Frame.Run(0.1f);
		EXPECT_EQ(Runs, 1);
	}
}
