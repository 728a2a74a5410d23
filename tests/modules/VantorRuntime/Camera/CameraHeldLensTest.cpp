/*
 * Checks that a lens's curves and textures live as long as the camera shows that lens and no
 * longer. Weak pointers watch them across two garbage collections, one before and one after the
 * camera is given another lens.
 */
#include "CameraSession.h"

#include "Curves/CurveFloat.h"
#include "Curves/CurveVector.h"
#include "Engine/Texture2D.h"
#include "UObject/WeakObjectPtr.h"

namespace
{
	using FCameraHeldLens = FCameraSession;

	TEST_F(FCameraHeldLens, TheLensTheCameraShowsKeepsItsCurvesAndTexturesThroughACollection)
	{
		ASSERT_TRUE(Camera());
		FLensProfileSettings Lens;
		Lens.FocusDistanceMappingCurve = NewObject<UCurveFloat>();
		Lens.CxCy.CurveValue = NewObject<UCurveVector>();
		Lens.STMap = NewObject<UTexture2D>();
		Lens.STMaps.Add(100.0f, NewObject<UTexture2D>());
		const TWeakObjectPtr<UObject> Held[] = {Lens.FocusDistanceMappingCurve, Lens.CxCy.CurveValue, Lens.STMap, *Lens.STMaps.Find(100.0f)};
		Camera()->SetCurrentVantorLensProfile(Lens);
		// Emptying the local copy leaves the camera's own profile as the holder under test.
		Lens = FLensProfileSettings();

		Frame->CollectGarbage();
		for (const TWeakObjectPtr<UObject>& Object : Held) EXPECT_TRUE(Object.IsValid());

		// Once the camera shows another lens nothing holds them.
		Camera()->SetCurrentVantorLensProfile(FLensProfileSettings());
		Frame->CollectGarbage();
		for (const TWeakObjectPtr<UObject>& Object : Held) EXPECT_FALSE(Object.IsValid());
	}
}
