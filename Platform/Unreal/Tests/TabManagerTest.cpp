/*
 * Checks that invoking a tab runs the spawner registered under its name, gives back the same tab
 * while it is open, and spawns a new one after it was closed.
 */
#include "Framework/Docking/TabManager.h"
#include "Widgets/Docking/SDockTab.h"

#include <gtest/gtest.h>

namespace
{
	TEST(TabManager, SpawnsAClosedTabAndBringsAnOpenOneForward)
	{
		FTabManager Tabs;
		int32 Spawned = 0;
		Tabs.RegisterTabSpawner(TEXT("Viewport"), [&Spawned] {
			++Spawned;
			return MakeShared<SDockTab>();
		});

		TSharedPtr<SDockTab> Open = Tabs.TryInvokeTab(FName(TEXT("Viewport")));
		ASSERT_TRUE(Open);
		EXPECT_EQ(Tabs.TryInvokeTab(FName(TEXT("Viewport"))), Open);
		EXPECT_EQ(Spawned, 1);

		// Nothing holds the tab any more: it was closed.
		Open.Reset();
		// The test held the last reference, so the manager itself must not keep the tab alive.
		EXPECT_TRUE(Tabs.TryInvokeTab(FName(TEXT("Viewport"))));
		EXPECT_EQ(Spawned, 2);
	}

	TEST(TabManager, ATabNothingSpawnsCannotBeInvoked)
	{
		FTabManager Tabs;
		Tabs.RegisterTabSpawner(TEXT("Viewport"), [] { return MakeShared<SDockTab>(); });
		Tabs.UnregisterTabSpawner(TEXT("Viewport"));
		// A spawner taken away and a name never registered both give null.
		EXPECT_FALSE(Tabs.TryInvokeTab(FName(TEXT("Viewport"))));
		EXPECT_FALSE(Tabs.TryInvokeTab(FName(TEXT("Outliner"))));
	}
}
