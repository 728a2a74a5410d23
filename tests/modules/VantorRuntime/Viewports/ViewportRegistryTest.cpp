/*
 * Checks the list of plug-in viewports held by the runtime behaviour and the events it broadcasts
 * as that list changes. Registering appends a client, announces it and enters camera mode;
 * removing goes by index, and camera mode ends with the last entry. The last tests open the
 * viewport tab, which does nothing while a plug-in viewport is alive and otherwise asks, by an
 * event, for a level viewport to be switched. FViewportEvents records the order of these events.
 */
#include "Behaviour/EditorSession.h"
#include "Viewports/PluginViewport.h"

#include "LevelEditor.h"
#include "Modules/ModuleManager.h"
#include "VantorLog.h"

#include <functional>
#include <string>
#include <vector>

namespace
{
	using FViewportRegistry = FEditorSession;
	using Events = std::vector<std::string>;

	// Names the viewport events of the bus as they are broadcast.
	class FViewportEvents
	{
	public:
		FViewportEvents()
		{
			Watch(FVantorRuntimeDelegates::OnVantorViewportCreated, "Created");
			Watch(FVantorRuntimeDelegates::OnEnterCameraMode, "EnterCameraMode");
			Watch(FVantorRuntimeDelegates::OnExitCameraMode, "ExitCameraMode");
			Watch(FVantorRuntimeDelegates::OnAllVantorViewportsDestroyed, "AllDestroyed");
			Watch(FVantorRuntimeDelegates::OnSetViewportToVantorViewportType, "SetToVantorType");
		}
		~FViewportEvents()
		{
			// The delegates are static and outlive this object, while the handlers hold its
			// address, so they have to be removed before it goes.
			for (auto& Remove : Removers) Remove();
		}

		// Empties the record as it returns it, so each check sees only the events since the last
		// one.
		Events Take() { return std::exchange(Seen, {}); }

	private:
		template <typename DelegateType>
		void Watch(DelegateType& Delegate, const char* Name)
		{
			// The generic parameter pack lets one lambda serve delegates with different arguments,
			// which are ignored.
			const FDelegateHandle Handle = Delegate.AddLambda([this, Name](auto&&...) { Seen.push_back(Name); });
			Removers.push_back([&Delegate, Handle] { Delegate.Remove(Handle); });
		}

		Events Seen;
		std::vector<std::function<void()>> Removers;
	};

	FLevelEditorModule& LevelEditor() { return FModuleManager::GetModuleChecked<FLevelEditorModule>(TEXT("LevelEditor")); }

	TEST_F(FViewportRegistry, RegistersInOrderAndLeavesCameraModeOnlyWithTheLastViewport)
	{
		FViewportEvents Bus;
		FPluginViewport First, Second;
		First.Register();
		// The camera actor enters camera mode as it is made.
		EXPECT_EQ(Bus.Take(), (Events{"EnterCameraMode", "Created", "EnterCameraMode"}));
		Second.Register();
		EXPECT_EQ(Bus.Take(), (Events{"Created", "EnterCameraMode"}));
		Behaviour().SetNewActiveViewport(&Second.Viewport);

		// Removing index 0 moves Second down to index 0, which is why the next removal uses 0
		// again. Second is the active viewport, so it has to stay active here.
		Behaviour().RemoveVantorViewport(0);
		ASSERT_EQ(Behaviour().GetActiveVantorViewports().Num(), 1);
		EXPECT_EQ(Behaviour().GetActiveVantorViewports()[0].Pin(), Second.Client);
		EXPECT_EQ(Behaviour().GetActiveViewport(), &Second.Viewport);
		EXPECT_EQ(Bus.Take(), Events{});

		Behaviour().RemoveVantorViewport(0);
		EXPECT_EQ(Bus.Take(), (Events{"ExitCameraMode", "AllDestroyed"}));
		EXPECT_EQ(Behaviour().GetActiveViewport(), nullptr);
		EXPECT_FALSE(Behaviour().HasActiveViewports());
	}

	TEST_F(FViewportRegistry, TheFirstViewportComesWithTheCameraActor)
	{
		FPluginViewport Viewport;
		Viewport.Register();
		EXPECT_TRUE(Behaviour().IsVantorCameraActorValid());
	}

	TEST_F(FViewportRegistry, AnEmptyClientEntersCameraModeButRegistersNothing)
	{
		FViewportEvents Bus;
		Behaviour().RegisterViewport(nullptr);
		// Camera mode is entered even for an empty client, but there is no "Created" and no camera
		// actor.
		EXPECT_EQ(Bus.Take(), Events{"EnterCameraMode"});
		EXPECT_EQ(Behaviour().GetActiveVantorViewports().Num(), 0);
		EXPECT_FALSE(Behaviour().IsVantorCameraActorValid());
	}

	TEST_F(FViewportRegistry, ADeadClientKeepsItsEntryButIsNoActiveViewport)
	{
		FPluginViewport Viewport;
		Viewport.Register();
		EXPECT_TRUE(Behaviour().HasActiveViewports());
		// The list holds weak pointers. Dropping the client leaves an entry that can no longer be
		// pinned, so the count stays 1 while no viewport is active.
		Viewport.Client.Reset();
		EXPECT_FALSE(Behaviour().HasActiveViewports());
		EXPECT_EQ(Behaviour().GetActiveVantorViewports().Num(), 1);
	}

	TEST_F(FViewportRegistry, RefusesToRemoveAnIndexOutsideTheList)
	{
		FPluginViewport Viewport;
		Viewport.Register();
		Behaviour().SetNewActiveViewport(&Viewport.Viewport);
		// Starts listening after the registration, so any event seen below would come from a
		// refused removal.
		FViewportEvents Bus;
		// With one entry only index 0 is valid: -1 is below the range, 1 is just past its end and
		// 7 is far outside.
		for (const int32 Index : {-1, 1, 7})
		{
			Behaviour().RemoveVantorViewport(Index);
			EXPECT_TRUE(Log.Contains(VantorLog.GetCategoryName(), ELogVerbosity::Error,
				FString::Printf(TEXT("Cannot remove plug-in viewport %d: 1 are registered."), Index))) << Index;
		}
		EXPECT_EQ(Behaviour().GetActiveVantorViewports().Num(), 1);
		EXPECT_EQ(Behaviour().GetActiveViewport(), &Viewport.Viewport);
		EXPECT_EQ(Bus.Take(), Events{});
	}

	TEST_F(FViewportRegistry, OpeningTheTabWithALivingViewportDoesNothing)
	{
		FPluginViewport Viewport;
		Viewport.Register();
		// With the tab closed, an unwanted opening would show as an active level viewport below.
		UE::StandIn::CloseLevelViewportTab(LevelEditor());
		FViewportEvents Bus;
		Behaviour().OpenVantorViewportTab();
		EXPECT_EQ(Bus.Take(), Events{});
		EXPECT_FALSE(LevelEditor().GetFirstActiveLevelViewport());
	}

	TEST_F(FViewportRegistry, OpeningTheTabTurnsTheFirstLevelViewportIntoAPluginViewport)
	{
		// The editor module switches the level viewport to its type, which registers itself.
		FPluginViewport Opened;
		SLevelViewport* Switched = nullptr;
		const FDelegateHandle Switch = FVantorRuntimeDelegates::OnSetViewportToVantorViewportType.AddLambda([&](SLevelViewport* LevelViewport) {
			Switched = LevelViewport;
			Opened.Register();
		});
		Behaviour().OpenVantorViewportTab();
		// The lambda refers to locals of this test, so it must not stay bound after the test ends.
		FVantorRuntimeDelegates::OnSetViewportToVantorViewportType.Remove(Switch);

		EXPECT_EQ(Switched, LevelEditor().GetFirstActiveLevelViewport().Get());
		EXPECT_TRUE(Behaviour().HasActiveViewports());
	}

	TEST_F(FViewportRegistry, OpeningTheTabInvokesTheLevelViewportTabWhenItIsClosed)
	{
		UE::StandIn::CloseLevelViewportTab(LevelEditor());
		FViewportEvents Bus;
		Behaviour().OpenVantorViewportTab();
		EXPECT_TRUE(LevelEditor().GetFirstActiveLevelViewport());
		// No handler switches the viewport here, so the request is the only event and nothing gets
		// registered.
		EXPECT_EQ(Bus.Take(), Events{"SetToVantorType"});
	}

	TEST_F(FViewportRegistry, OpeningATabThatCannotBeInvokedBroadcastsNothing)
	{
		UE::StandIn::CloseLevelViewportTab(LevelEditor());
		// Without its spawner the closed tab cannot be brought back, so there is no level viewport
		// to ask for.
		LevelEditor().GetLevelEditorTabManager()->UnregisterTabSpawner(TEXT("LevelEditorViewport"));
		FViewportEvents Bus;
		Behaviour().OpenVantorViewportTab();
		EXPECT_EQ(Bus.Take(), Events{});
	}
}
