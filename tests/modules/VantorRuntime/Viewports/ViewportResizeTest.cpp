/*
 * Checks what a viewport resize passes on. Only the first registered viewport counts: its new size
 * goes to the compositing element and from there to the existing brushes. The fixture sets up that
 * element and two registered viewports, and each test reports a resize by calling
 * OnViewportResized itself.
 */
#include "Behaviour/EditorSession.h"
#include "Viewports/PluginViewport.h"

#include "CompositingElement.h"
#include "Engine/World.h"
#include "Styling/SlateBrush.h"

namespace
{
	class FViewportResize : public FEditorSession
	{
	protected:
		void SetUp() override
		{
			FEditorSession::SetUp();
			Element = Frame->GetEditorWorld()->SpawnActor<ACompositingElement>(FVector::ZeroVector, FRotator::ZeroRotator);
			// The element is found by this label; the last test changes it and the element is no
			// longer found.
			Element->SetActorLabel(TEXT("vn_compositing"));
			Element->SetRenderResolution(FIntPoint(1280, 720));
			// The order matters: First has to be the first entry in the list for its resizes to
			// count.
			First.Register();
			Second.Register();
		}

		ACompositingElement* Element = nullptr;
		FPluginViewport First, Second;
	};

	TEST_F(FViewportResize, TheFirstViewportSizesTheCompositingElementAndBothBrushes)
	{
		FSlateBrush* Preview = Behaviour().SetupViewportRTBrush(true);
		FSlateBrush* Viewport = Behaviour().SetupViewportRTBrush(false);
		First.Viewport.Resize(FIntPoint(1920, 1080));
		Behaviour().OnViewportResized(&First.Viewport, 0);

		EXPECT_EQ(Element->GetRenderResolution(), FIntPoint(1920, 1080));
		EXPECT_EQ(Behaviour().GetMainCompositingElement(), Element);
		EXPECT_EQ(Preview->ImageSize, FVector2f(1920.0f, 1080.0f));
		EXPECT_EQ(Viewport->ImageSize, FVector2f(1920.0f, 1080.0f));
	}

	TEST_F(FViewportResize, TheSecondViewportChangesNothing)
	{
		FSlateBrush* Preview = Behaviour().SetupViewportRTBrush(true);
		Second.Viewport.Resize(FIntPoint(1920, 1080));
		Behaviour().OnViewportResized(&Second.Viewport, 0);

		EXPECT_EQ(Element->GetRenderResolution(), FIntPoint(1280, 720));
		EXPECT_EQ(Preview->ImageSize, FVector2f(1024.0f, 1024.0f));
	}

	TEST_F(FViewportResize, BrushesMadeOnceTheElementIsKnownTakeItsResolution)
	{
		// This call makes the element known, so a brush made afterwards starts at its 1280 x 720
		// instead of the default 1024 x 1024.
		Behaviour().OnViewportResized(&First.Viewport, 0);
		EXPECT_EQ(Behaviour().SetupViewportRTBrush(false)->ImageSize, FVector2f(1280.0f, 720.0f));
	}

	TEST_F(FViewportResize, WithoutACompositingElementOnlyTheViewportChanges)
	{
		// Relabelled before any resize is reported, so the lookup finds no element and the brush
		// keeps its default size.
		Element->SetActorLabel(TEXT("Another Element"));
		FSlateBrush* Preview = Behaviour().SetupViewportRTBrush(true);
		First.Viewport.Resize(FIntPoint(1920, 1080));
		Behaviour().OnViewportResized(&First.Viewport, 0);
		EXPECT_EQ(Behaviour().GetMainCompositingElement(), nullptr);
		EXPECT_EQ(Preview->ImageSize, FVector2f(1024.0f, 1024.0f));
	}
}
