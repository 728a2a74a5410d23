// Composure elements rendering in a real editor world: a capture element through the CPU scene
// renderer, a texture input, and a parent laying its children over one another into its output.
#include "CineCameraActor.h"
#include "CompositingElement.h"
#include "CompositingElements/CompositingElementInputs.h"
#include "CompositingElements/CompositingElementOutputs.h"
#include "Components/SceneCaptureComponent2D.h"
#include "EditorFrame.h"
#include "Engine/Blueprint.h"
#include "Engine/Texture2D.h"
#include "Engine/TextureRenderTarget2D.h"
#include "Engine/World.h"
#include "ImageUtils.h"
#include "Materials/Material.h"
#include "StageActors.h"
#include "UObject/Package.h"
#include "UObject/SoftObjectPath.h"
#include "UObject/UnrealType.h"

#include <gtest/gtest.h>

namespace
{
	// Shared by the output target, the elements and At, which uses Size.X as the row length.
	constexpr FIntPoint Size(64, 36);
	const FColor Sky(120, 165, 220, 255);
	const FColor Blue(0, 0, 255, 255);

	// The ratio tolerates shading on the cube, and the extra 20 rejects near-black pixels: (3, 1,
	// 1) fails because 3 is not above 22. Sky fails too, with 120 against 2 * 165 + 20 = 350.
	bool IsReddish(FColor Pixel) { return Pixel.R > 2 * Pixel.G + 20 && Pixel.R > 2 * Pixel.B + 20; }

	class CompositingElementRender : public testing::Test
	{
	protected:
		void SetUp() override
		{
			UWorld& World = *Frame.GetEditorWorld();
			// The camera stands at the origin and looks along +X, so the cube 800 units ahead lies
			// at the picture's centre.
			Camera = World.SpawnActor<ACineCameraActor>(FVector::ZeroVector, FRotator::ZeroRotator);
			Cube = StageTest::SpawnBasicShape(World, TEXT("Cube"), FTransform(FVector(800.0, 0.0, 0.0)), StageTest::MakeColourMaterial(FLinearColor(0.8f, 0.05f, 0.05f)));
			// The captures pick the cube by this layer name.
			Cube->Layers.Add(TEXT("Foreground"));
			Parent = World.SpawnActor<ACompositingElement>(FVector::ZeroVector, FRotator::ZeroRotator);
			Parent->SetRenderResolution(Size);
			Parent->SetTargetCamera(Camera);
			URenderTargetCompositingOutput* Output = Cast<URenderTargetCompositingOutput>(Parent->CreateNewOutputPass(TEXT("Output"), URenderTargetCompositingOutput::StaticClass()));
			Output->RenderTarget = NewObject<UTextureRenderTarget2D>(Parent);
			Output->RenderTarget->InitCustomFormat(Size.X, Size.Y, PF_B8G8R8A8, false);
			// Kept so that Output can read what the parent wrote in the latest frame.
			Target = Output->RenderTarget;
		}

		// A capture element under the parent whose one entry selects the actors of the layer, or all but them.
		ACompositingElement* AddCapture(int64 Selection, FName Layer)
		{
			// The capture element is a blueprint class, so its CaptureActors array has no C++
			// member to write to and is filled through reflection by property name.
			const UBlueprint* Blueprint = Cast<UBlueprint>(FSoftObjectPath(TEXT("/Composure/Blueprints/CompositingElements/BP_CgCaptureCompElement")).TryLoad());
			ACompositingElement* Capture = Frame.GetEditorWorld()->SpawnActor<ACompositingElement>(Blueprint->GeneratedClass.Get(), FTransform::Identity);
			FArrayProperty* Entries = CastField<FArrayProperty>(Capture->GetClass()->FindPropertyByName(TEXT("CaptureActors")));
			FScriptArrayHelper Array(Entries, Entries->ContainerPtrToValuePtr<void>(Capture));
			// Adding an entry can move the array's storage, so the entry's address is taken only
			// afterwards.
			const int32 Index = Array.AddValue();
			FStructProperty* Entry = CastField<FStructProperty>(Entries->Inner);
			uint8* Value = Array.GetRawPtr(Index);
			*Entry->Struct->FindPropertyByName(TEXT("Selection"))->ContainerPtrToValuePtr<int32>(Value) = static_cast<int32>(Selection);
			*Entry->Struct->FindPropertyByName(TEXT("Layer"))->ContainerPtrToValuePtr<FName>(Value) = Layer;
			// Children are layered in the order they were attached, the first on top, so the order
			// of the Add calls in a test decides what covers what.
			Parent->AttachAsChildLayer(Capture);
			return Capture;
		}

		// A child bringing in a 2 x 1 texture: opaque blue on the left, see-through on the right.
		ACompositingElement* AddHalfBlueTexture()
		{
			ACompositingElement* Element = Frame.GetEditorWorld()->SpawnActor<ACompositingElement>(FVector::ZeroVector, FRotator::ZeroRotator);
			UTextureCompositingInput* Input = Cast<UTextureCompositingInput>(Element->CreateNewInputPass(TEXT("Plate"), UTextureCompositingInput::StaticClass()));
			// Stretched over the 64 x 36 output, the two texels cover columns 0 to 31 and 32 to
			// 63.
			Input->Texture = FImageUtils::CreateTexture2D(2, 1, {Blue, FColor(0, 0, 0, 0)}, GetTransientPackage(), TEXT("HalfBlue"), RF_Transient, FCreateTexture2DParameters());
			Parent->AttachAsChildLayer(Element);
			return Element;
		}

		TArray<FColor> Output() const
		{
			TArray<FColor> Pixels;
			EXPECT_TRUE(Target->GameThread_GetRenderTargetResource()->ReadPixels(Pixels));
			return Pixels;
		}
		// Pixels are stored row by row, so (8, 18) is index 18 * 64 + 8 = 1160. X and Y must lie
		// within Size.
		static FColor At(const TArray<FColor>& Pixels, int32 X, int32 Y) { return Pixels[Y * Size.X + X]; }

		FEditorFrame Frame;
		ACineCameraActor* Camera = nullptr;
		AActor* Cube = nullptr;
		ACompositingElement* Parent = nullptr;
		UTextureRenderTarget2D* Target = nullptr;
	};

	TEST_F(CompositingElementRender, EachFrameTheParentLaysItsChildrenOverOneAnotherTheFirstOnTop)
	{
		ACompositingElement* Plate = AddHalfBlueTexture();
		AddCapture(0, TEXT("Foreground"));
		// Elements that run on their own render during the editor frame, so the test makes no
		// render call itself.
		Frame.Run(1.0f / 30.0f);
		const TArray<FColor> Pixels = Output();
		ASSERT_EQ(Pixels.Num(), Size.X * Size.Y);
		// The texture's left half covers the capture; through its right half the cube and the sky show.
		EXPECT_EQ(At(Pixels, 8, 18), Blue);
		// Column 36 is just right of the middle: in the plate's see-through half and still on the
		// cube. The corner at (62, 2) is out of the cube's reach.
		EXPECT_TRUE(IsReddish(At(Pixels, 36, 18)));
		EXPECT_EQ(At(Pixels, 62, 2), Sky);

		// A child that does not run on its own is left out.
		Plate->bAutoRun = false;
		Frame.Run(1.0f / 30.0f);
		// Cube or sky will do, as either shows the capture where the plate covered it before.
		EXPECT_TRUE(IsReddish(At(Output(), 8, 18)) || At(Output(), 8, 18) == Sky);
		EXPECT_NE(At(Output(), 8, 18), Blue);
	}

	TEST_F(CompositingElementRender, ACaptureShowsOnlyTheActorsItsEntriesSelect)
	{
		struct FCase
		{
			int64 Selection;
			const TCHAR* Layer;
			bool bRendersAnything;
			bool bShowsCube;
		};
		// Selection 0 takes the layer's actors and 1 takes the others. Without the cube a picture
		// of the sky still comes out, but a layer that holds no actor gives no texture at all.
		for (const FCase& Case : {FCase{0, TEXT("Foreground"), true, true}, FCase{1, TEXT("Foreground"), true, false}, FCase{0, TEXT("Holdout"), false, false}})
		{
			ACompositingElement* Capture = AddCapture(Case.Selection, Case.Layer);
			// The capture is rendered directly and not by way of the parent; its own size must
			// match Size for At to index the result correctly.
			Capture->SetRenderResolution(Size);
			UTexture* Result = Capture->RenderCompElement(false);
			EXPECT_EQ(Result != nullptr, Case.bRendersAnything) << Case.Selection;
			if (UTextureRenderTarget2D* Rendered = Cast<UTextureRenderTarget2D>(Result))
			{
				TArray<FColor> Pixels;
				ASSERT_TRUE(Rendered->GameThread_GetRenderTargetResource()->ReadPixels(Pixels));
				EXPECT_EQ(IsReddish(At(Pixels, 32, 18)), Case.bShowsCube) << Case.Selection;
				EXPECT_EQ(At(Pixels, 62, 2), Sky);
			}
			// Takes this capture out of the world before the next case adds its own.
			Capture->Destroy();
		}
	}
}
