/*
 * Checks two rules of scene rendering: a blendable object is held once, with its latest weight,
 * and view extensions run from the highest priority down. The extension used here writes its
 * priority into the projection matrix as a decimal digit, so the final number spells out the order
 * of calls.
 */
#include "Engine/Scene.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "SceneViewExtension.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>

namespace
{
	TEST(PostProcessBlendables, AddingTheSameObjectAgainOnlyUpdatesItsWeight)
	{
		FPostProcessSettings Settings;
		UMaterialInstanceDynamic* First = UMaterialInstanceDynamic::Create(nullptr, GetTransientPackage());
		UMaterialInstanceDynamic* Second = UMaterialInstanceDynamic::Create(nullptr, GetTransientPackage());
		Settings.AddBlendable(First, 0.5f);
		Settings.AddBlendable(Second, 1.0f);
		// Updates the first entry in place: its weight goes from 0.5 to 1.0, it keeps index 0, and
		// the count stays at 2.
		Settings.AddBlendable(First, 1.0f);
		ASSERT_EQ(Settings.WeightedBlendables.Array.Num(), 2);
		EXPECT_EQ(Settings.WeightedBlendables.Array[0].Object, First);
		EXPECT_EQ(Settings.WeightedBlendables.Array[0].Weight, 1.0f);
		Settings.RemoveBlendable(First);
		ASSERT_EQ(Settings.WeightedBlendables.Array.Num(), 1);
		EXPECT_EQ(Settings.WeightedBlendables.Array[0].Object, Second);
	}

	// Doubles the horizontal term, or adds its priority to it, to show the order of calls.
	class FOrderedExtension : public FSceneViewExtensionBase
	{
	public:
		FOrderedExtension(const FAutoRegister& AutoRegister, int32 InPriority) : FSceneViewExtensionBase(AutoRegister), Priority(InPriority) {}
		int32 GetPriority() const override { return Priority; }
		// Multiplying by ten shifts the earlier digits left before this priority is added, so the
		// first caller ends up as the leading digit.
		void SetupViewProjectionMatrix(FSceneViewProjectionData& Data) override { Data.ProjectionMatrix.M[0][0] = Data.ProjectionMatrix.M[0][0] * 10.0 + Priority; }
		void SetupView(FSceneViewFamily&, FSceneView& View) override
		{
			FMatrix Matrix = View.ViewMatrices.GetProjectionMatrix();
			Matrix.M[1][1] = Matrix.M[1][1] * 10.0 + Priority;
			// The matrix above is a changed copy, so it has to be handed back to the view.
			View.UpdateProjectionMatrix(Matrix);
		}

	private:
		int32 Priority;
	};

	TEST(SceneViewExtensions, HigherPrioritiesGoFirstAndOnlyTheGameViewAdjustsItsProjectionData)
	{
		// The lower priority is registered first, so running in order of registration would give
		// 12 instead of 21.
		const TSharedRef<FOrderedExtension, ESPMode::ThreadSafe> Low = FSceneViewExtensions::NewExtension<FOrderedExtension>(1);
		const TSharedRef<FOrderedExtension, ESPMode::ThreadSafe> High = FSceneViewExtensions::NewExtension<FOrderedExtension>(2);
		FMatrix Projection;
		Projection.M[0][0] = 0.0;
		Projection.M[1][1] = 0.0;
		const FMatrix Game = UE::StandIn::RenderViewFamily(nullptr, Projection, true);
		// Starting at 0, priority 2 gives 0 * 10 + 2 = 2, then priority 1 gives 2 * 10 + 1 = 21.
		EXPECT_EQ(Game.M[0][0], 21.0);
		EXPECT_EQ(Game.M[1][1], 21.0);
		const FMatrix Editor = UE::StandIn::RenderViewFamily(nullptr, Projection, false);
		// Outside the game view SetupViewProjectionMatrix is not called, so this term stays 0,
		// while SetupView still runs and gives 21.
		EXPECT_EQ(Editor.M[0][0], 0.0);
		EXPECT_EQ(Editor.M[1][1], 21.0);
	}
}
