#include "Editor.h"
#include "EditorFrame.h"
#include "Engine/World.h"
#include "TickRecorders.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace
{
	class WorldTick : public testing::Test
	{
	protected:
		ATickRecorderActor* Spawn(const std::string& Label, ETickingGroup Group = TG_PrePhysics, UWorld* World = nullptr)
		{
			World = World ? World : Frame.GetEditorWorld();
			ATickRecorderActor* Actor = World->SpawnActor<ATickRecorderActor>(FVector::ZeroVector, FRotator::ZeroRotator);
			Actor->Label = Label;
			Actor->Ticks = &Ticks;
			Actor->PrimaryActorTick.TickGroup = Group;
			return Actor;
		}

		UTickRecorderComponent* AddComponent(AActor* Owner, const std::string& Label, ETickingGroup Group = TG_PrePhysics)
		{
			UTickRecorderComponent* Component = NewObject<UTickRecorderComponent>(Owner);
			Owner->AddOwnedComponent(Component);
			Component->RegisterComponent();
			Component->Label = Label;
			Component->Ticks = &Ticks;
			Component->PrimaryComponentTick.TickGroup = Group;
			return Component;
		}

		FEditorFrame Frame;
		std::vector<std::string> Ticks;
	};

	TEST_F(WorldTick, AnActorThatTicksTicksOncePerFrameUntilItIsDestroyed)
	{
		ATickRecorderActor* Actor = Spawn("actor");
		Frame.Run(0.25f);
		Frame.Run(0.25f);
		EXPECT_EQ(Ticks, (std::vector<std::string>{"actor", "actor"}));
		EXPECT_FLOAT_EQ(Actor->LastDeltaSeconds, 0.25f);

		ASSERT_TRUE(Actor->Destroy());
		Frame.Run(0.25f);
		EXPECT_EQ(Ticks.size(), 2u);
	}

	TEST_F(WorldTick, AnActorDestroyedEarlierInTheFrameDoesNotTick)
	{
		ATickRecorderActor* First = Spawn("first");
		ATickRecorderActor* Second = Spawn("second", TG_PostPhysics);
		AddComponent(Second, "second's component", TG_PostUpdateWork);
		First->WhenTicked = [Second] { Second->Destroy(); };
		Frame.Run(0.1f);
		EXPECT_EQ(Ticks, (std::vector<std::string>{"first"}));
	}

	TEST_F(WorldTick, GroupsTickInTheEnginesOrderAndAnActorBeforeItsComponentsInAGroup)
	{
		Spawn("post-update actor", TG_PostUpdateWork);
		ATickRecorderActor* Post = Spawn("post-physics actor", TG_PostPhysics);
		AddComponent(Post, "pre-physics component", TG_PrePhysics);
		ATickRecorderActor* Pre = Spawn("pre-physics actor", TG_PrePhysics);
		AddComponent(Pre, "its during-physics component", TG_DuringPhysics);
		AddComponent(Pre, "its pre-physics component", TG_PrePhysics);
		Frame.Run(0.1f);
		EXPECT_EQ(Ticks, (std::vector<std::string>{"pre-physics component", "pre-physics actor", "its pre-physics component",
							 "its during-physics component", "post-physics actor", "post-update actor"}));
	}

	TEST_F(WorldTick, AnActorSpawnedDuringAFrameTicksFromTheNextFrame)
	{
		ATickRecorderActor* Spawner = Spawn("spawner");
		Spawner->WhenTicked = [this, bFirst = true]() mutable {
			if (std::exchange(bFirst, false)) Spawn("late");
		};
		Frame.Run(0.1f);
		EXPECT_EQ(Ticks, (std::vector<std::string>{"spawner"}));
		Frame.Run(0.1f);
		EXPECT_EQ(Ticks, (std::vector<std::string>{"spawner", "spawner", "late"}));
	}

	// What ticks, for an actor and for a component, by its switches.
	TEST_F(WorldTick, OnlyWhatCanEverTickAndIsEnabledTicks)
	{
		struct FCase
		{
			const char* Name;
			bool bCanEverTick;
			bool bStartWithTickEnabled;
			std::optional<bool> Enable;
			bool bTicks;
		};
		const FCase Cases[] = {
			{"can tick", true, true, std::nullopt, true},
			{"can never tick", false, true, std::nullopt, false},
			{"starts disabled", true, false, std::nullopt, false},
			{"starts disabled, then enabled", true, false, true, true},
			{"disabled", true, true, false, false},
			{"can never tick, enabled", false, true, true, false},
		};
		for (const FCase& Case : Cases)
		{
			Ticks.clear();
			ATickRecorderActor* Actor = Spawn(std::string(Case.Name) + " actor");
			UTickRecorderComponent* Component = AddComponent(Actor, std::string(Case.Name) + " component");
			Actor->PrimaryActorTick.bCanEverTick = Case.bCanEverTick;
			Actor->PrimaryActorTick.bStartWithTickEnabled = Case.bStartWithTickEnabled;
			Component->PrimaryComponentTick.bCanEverTick = Case.bCanEverTick;
			Component->PrimaryComponentTick.bStartWithTickEnabled = Case.bStartWithTickEnabled;
			if (Case.Enable)
			{
				Actor->SetActorTickEnabled(*Case.Enable);
				Component->SetComponentTickEnabled(*Case.Enable);
			}
			Frame.Run(0.1f);
			const std::vector<std::string> Expected = Case.bTicks
				? std::vector<std::string>{std::string(Case.Name) + " actor", std::string(Case.Name) + " component"}
				: std::vector<std::string>{};
			EXPECT_EQ(Ticks, Expected) << Case.Name;
			Actor->Destroy();
		}
	}

	// As in the engine, a tick function is registered when its owner joins the world, only when
	// it can ever tick then: one that may tick only later is registered by a new registration.
	TEST_F(WorldTick, WhatCouldNeverTickWhenItWasRegisteredTicksOnlyOnceRegisteredAgain)
	{
		ATickRecorderActor* Actor = Spawn("actor");
		Actor->PrimaryActorTick.bCanEverTick = false;
		UTickRecorderComponent* Component = NewObject<UTickRecorderComponent>(Actor);
		Component->Label = "component";
		Component->Ticks = &Ticks;
		Component->PrimaryComponentTick.bCanEverTick = false;
		Actor->AddOwnedComponent(Component);
		Component->RegisterComponent();
		Component->PrimaryComponentTick.bCanEverTick = true;
		Frame.Run(0.1f);
		EXPECT_TRUE(Ticks.empty());

		Component->UnregisterComponent();
		Component->RegisterComponent();
		Frame.Run(0.1f);
		EXPECT_EQ(Ticks, (std::vector<std::string>{"component"}));
	}

	TEST_F(WorldTick, AnUnregisteredComponentDoesNotTick)
	{
		ATickRecorderActor* Actor = Spawn("actor");
		AddComponent(Actor, "component")->UnregisterComponent();
		Frame.Run(0.1f);
		EXPECT_EQ(Ticks, (std::vector<std::string>{"actor"}));
	}

	TEST_F(WorldTick, ThePlayWorldTicksBesideTheEditorWorld)
	{
		Spawn("editor actor");
		Frame.StartPlayInEditor();
		Frame.Run(0.1f);
		ASSERT_NE(GEditor->PlayWorld, nullptr);
		Ticks.clear();
		Spawn("play actor", TG_PrePhysics, GEditor->PlayWorld);
		Frame.Run(0.1f);
		EXPECT_EQ(Ticks, (std::vector<std::string>{"editor actor", "play actor"}));
	}
}
