/*
 * Checks the two Slate brushes, preview and viewport, that the runtime behaviour makes on request.
 * Each is made on the first call and returned again later, draws the viewport material if there is
 * one, and keeps that material alive. A resize reaches only brushes already made.
 */
#include "Behaviour/EditorSession.h"
#include "Viewports/PluginViewport.h"

#include "Materials/Material.h"
#include "Styling/SlateBrush.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/WeakObjectPtr.h"

namespace
{
	using FViewportBrushes = FEditorSession;

	TEST_F(FViewportBrushes, EachBrushIsMadeOnceAndDrawsTheMaterialAsAnImage)
	{
		FSlateBrush* Preview = Behaviour().SetupViewportRTBrush(true);
		ASSERT_NE(Preview, nullptr);
		EXPECT_EQ(Behaviour().SetupViewportRTBrush(true), Preview);
		FSlateBrush* Viewport = Behaviour().SetupViewportRTBrush(false);
		EXPECT_NE(Viewport, Preview);

		for (const FSlateBrush* Brush : {Preview, Viewport})
		{
			EXPECT_EQ(Brush->ImageSize, FVector2f(1024.0f, 1024.0f));
			EXPECT_EQ(Brush->DrawAs, ESlateBrushDrawType::Image);
			EXPECT_EQ(Brush->Tiling, ESlateBrushTileType::NoTile);
			EXPECT_EQ(Brush->ImageType, ESlateBrushImageType::FullColor);
			EXPECT_EQ(Brush->TintColor, FLinearColor::White);
			// No viewport material in the content: the brush draws nothing.
			EXPECT_EQ(Brush->GetResourceObject(), nullptr);
		}
	}

	TEST_F(FViewportBrushes, TheBrushesKeepTheViewportMaterialTheyDraw)
	{
		// Creates the material under the path and name that the brush setup looks up, before the
		// brush is made, so it is found without any content on disk.
		UMaterial* Material = NewObject<UMaterial>(CreatePackage(TEXT("/Vantor/Materials/VN_Viewport_Mat")), TEXT("VN_Viewport_Mat"));
		// A weak pointer does not keep the material alive, so it is still valid after the
		// collection only if the brush's owner holds it.
		const TWeakObjectPtr<UMaterial> Kept(Material);
		FSlateBrush* Preview = Behaviour().SetupViewportRTBrush(true);
		EXPECT_EQ(Preview->GetResourceObject(), Material);

		// Nothing else holds the loaded material.
		Frame->CollectGarbage();
		EXPECT_TRUE(Kept.IsValid());
		EXPECT_EQ(Preview->GetResourceObject(), Material);
	}

	TEST_F(FViewportBrushes, ResizingSetsOnlyTheBrushesThatExist)
	{
		FSlateBrush* Preview = Behaviour().SetupViewportRTBrush(true);
		// Only the preview brush exists at this point. The size is not remembered for the other
		// one, which starts at the default 1024 x 1024.
		Behaviour().SetViewportRTBrushSize(FVector2D(640.25, 360.5));
		EXPECT_EQ(Preview->ImageSize, FVector2f(640.25f, 360.5f));
		// A brush made later takes its size from the compositing element, or the default.
		EXPECT_EQ(Behaviour().SetupViewportRTBrush(false)->ImageSize, FVector2f(1024.0f, 1024.0f));
	}
}
