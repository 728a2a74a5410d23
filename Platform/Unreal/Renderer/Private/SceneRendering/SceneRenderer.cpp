/*
 * Takes a snapshot of the world for each view, then draws those snapshots into a texture. Building
 * an FViewToRender gathers shapes, surfaces and lighting, so the drawing code reads no actor or
 * component. RenderViewFamily chooses the pixel buffer and passes it to RenderView for each view,
 * which lays down black and sky, clears depth, rasterises the shapes and then runs the
 * post-process passes. The colour and depth buffers belong to the thread and keep old contents, so
 * each frame must overwrite whatever it will read.
 */
#include "SceneRendering/SceneRenderer.h"

#include "Components/StaticMeshComponent.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "Math/Float16.h"
#include "SceneView.h"
#include "UnrealClient.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace SceneRendering
{
	namespace
	{
		bool IsDrawn(const UStaticMeshComponent& Mesh, const FSceneView& View)
		{
			if (!Mesh.IsRegistered() || !Mesh.IsVisible()) return false;
			if (View.HiddenPrimitives.Contains(Mesh.ComponentId)) return false;
			// An unset show-only list allows every mesh, while a set but empty one allows none.
			// The hidden list is tested first, so it wins when a mesh is in both.
			return !View.ShowOnlyPrimitives.IsSet() || View.ShowOnlyPrimitives->Contains(Mesh.ComponentId);
		}

		TArray<FScenePrimitive> GatherPrimitives(const FSceneView& View, const UWorld* World)
		{
			TArray<FScenePrimitive> Primitives;
			const ULevel* Level = World ? World->GetCurrentLevel() : nullptr;
			if (!Level) return Primitives;
			const bool bEditorWorld = World->WorldType == EWorldType::Editor;
			// One list for every actor's meshes: most actors of a level have none.
			TArray<UStaticMeshComponent*> Meshes;
			for (const AActor* Actor : Level->Actors)
			{
				if (!IsValid(Actor) || Actor->IsActorBeingDestroyed() || (bEditorWorld && Actor->IsTemporarilyHiddenInEditor())) continue;
				Actor->GetComponents(Meshes);
				for (const UStaticMeshComponent* Mesh : Meshes)
				{
					// Only meshes recognised as a basic shape are drawn, and material slot 0
					// colours the whole shape.
					const TOptional<EBasicShape> Shape = FindBasicShape(Mesh->GetStaticMesh());
					if (!Shape || !IsDrawn(*Mesh, View)) continue;
					Primitives.Add(FScenePrimitive{*Shape, Mesh->GetComponentTransform(), GetSurface(Mesh->GetMaterial(0))});
				}
			}
			return Primitives;
		}

		void DrawPrimitive(const FScenePrimitive& Primitive, const FViewProjection& Projection, const FLighting& Lighting, FRasterTarget& Target)
		{
			for (const FMeshTriangle& Triangle : GetBasicShapeTriangles(Primitive.Shape))
			{
				FVector World[3];
				FViewVertex Corners[3];
				for (int32 Index = 0; Index < 3; ++Index)
				{
					World[Index] = Primitive.LocalToWorld.TransformPosition(Triangle.Corners[Index]);
					Corners[Index] = FViewVertex{Projection.ToViewSpace(World[Index]), Triangle.TexCoords[Index]};
				}
				FViewVertex Clipped[4];
				const int32 Count = ClipToNearPlane(Corners, Projection.GetNearPlane(), Clipped);
				if (Count < 3) continue;
				// The normal comes from the unclipped world corners, so a near-plane cut cannot
				// change the shading. It is flipped towards the view origin, which lights a face
				// from whichever side is seen and makes the corner winding irrelevant.
				FVector Normal = FVector::CrossProduct(World[1] - World[0], World[2] - World[0]).GetSafeNormal();
				if (FVector::DotProduct(Normal, Projection.GetOrigin() - World[0]) < 0.0) Normal = -Normal;
				const FFaceShader Shader(Primitive.Surface, Normal, Lighting);
				const FScreenVertex First = ToScreen(Projection, Clipped[0]);
				FScreenVertex Previous = ToScreen(Projection, Clipped[1]);
				// Walks the fan around the first vertex: a count of 4 draws (0, 1, 2) and then (0,
				// 2, 3).
				for (int32 Index = 2; Index < Count; ++Index)
				{
					const FScreenVertex Next = ToScreen(Projection, Clipped[Index]);
					RasteriseTriangle(Target, First, Previous, Next, Shader.UsesTexCoords(), Shader);
					Previous = Next;
				}
			}
		}

		FIntRect Intersect(const FIntRect& A, const FIntRect& B)
		{
			FIntRect Result(FIntPoint(std::max(A.Min.X, B.Min.X), std::max(A.Min.Y, B.Min.Y)), FIntPoint(std::min(A.Max.X, B.Max.X), std::min(A.Max.Y, B.Max.Y)));
			// Rectangles that do not meet collapse to the empty one. Otherwise a width of -2 and a
			// height of -3 would give an area of 6 and pass RenderView's zero test.
			if (Result.Width() <= 0 || Result.Height() <= 0) return FIntRect();
			return Result;
		}

		void FillRect(FColor* Pixels, int32 Stride, const FIntRect& Rect, FColor Colour)
		{
			for (int32 Y = Rect.Min.Y; Y < Rect.Max.Y; ++Y) std::fill_n(Pixels + static_cast<int64>(Y) * Stride + Rect.Min.X, Rect.Width(), Colour);
		}

		// The parts of Whole around Inner, which lies inside it.
		void FillAround(FColor* Pixels, int32 Stride, const FIntRect& Whole, const FIntRect& Inner, FColor Colour)
		{
			// Top and bottom strips take the full width and the side strips only the inner rows,
			// so no pixel is filled twice. A strip of zero width or height writes nothing.
			FillRect(Pixels, Stride, FIntRect(Whole.Min, FIntPoint(Whole.Max.X, Inner.Min.Y)), Colour);
			FillRect(Pixels, Stride, FIntRect(FIntPoint(Whole.Min.X, Inner.Max.Y), Whole.Max), Colour);
			FillRect(Pixels, Stride, FIntRect(FIntPoint(Whole.Min.X, Inner.Min.Y), FIntPoint(Inner.Min.X, Inner.Max.Y)), Colour);
			FillRect(Pixels, Stride, FIntRect(FIntPoint(Inner.Max.X, Inner.Min.Y), FIntPoint(Whole.Max.X, Inner.Max.Y)), Colour);
		}

		// The render thread's buffers, kept from frame to frame.
		TArray<FColor>& ColourBuffer()
		{
			thread_local TArray<FColor> Buffer;
			return Buffer;
		}

		std::vector<float>& DepthBuffer()
		{
			thread_local std::vector<float> Buffer;
			return Buffer;
		}

		// A float texel holds each byte / 255, as the viewport's reads expect.
		void WriteSurface(FRHITexture& Texture, const TArray<FColor>& Pixels)
		{
			const EPixelFormat Format = Texture.GetDesc().Format;
			for (int32 Index = 0; Index < Pixels.Num(); ++Index)
			{
				const FColor Colour = Pixels[Index];
				const float Channels[4] = {Colour.R / 255.0f, Colour.G / 255.0f, Colour.B / 255.0f, Colour.A / 255.0f};
				// Texels are addressed by the same running index as the pixels, so the buffer's
				// row length must equal the texture's width, with no padding between rows.
				uint8* Texel = Texture.GetStandInData() + Index * Texture.GetStandInBytesPerPixel();
				if (Format == PF_FloatRGBA)
				{
					const FFloat16 Halves[4] = {Channels[0], Channels[1], Channels[2], Channels[3]};
					std::memcpy(Texel, Halves, sizeof(Halves));
				}
				else if (Format == PF_A32B32G32R32F) std::memcpy(Texel, Channels, sizeof(Channels));
			}
		}
	}

	// With no world or no current level the primitives are empty and the lighting keeps its
	// defaults, so the view still draws as plain sky.
	FViewToRender::FViewToRender(const FSceneView& View, const UWorld* World)
		: Projection(View), ViewRect(View.UnconstrainedViewRect), Primitives(GatherPrimitives(View, World)), Lighting(GetLighting(World)),
		  PostProcessPasses(GetPostProcessPasses(View.FinalPostProcessSettings))
	{
	}

	void RenderView(const FViewToRender& View, FColor* Pixels, int32 Stride, int32 Rows)
	{
		const FIntRect Surface(FIntPoint(0, 0), FIntPoint(Stride, Rows));
		// Clamping to the buffer here keeps every later fill and the raster clip inside Pixels,
		// even when the view rectangle reaches past the target.
		const FIntRect Whole = Intersect(View.ViewRect, Surface);
		const FIntRect Picture = Intersect(View.Projection.GetPictureRect(), Whole);
		if (Picture.Area() == 0)
		{
			FillRect(Pixels, Stride, Whole, FColor(0, 0, 0, 255));
			return;
		}
		FillAround(Pixels, Stride, Whole, Picture, FColor(0, 0, 0, 255));
		FillRect(Pixels, Stride, Picture, View.Lighting.Sky);
		std::vector<float>& InverseDepth = DepthBuffer();
		InverseDepth.resize(static_cast<size_t>(Stride) * Rows);
		// Zero is the farthest inverse depth, so the first surface at a pixel passes the test.
		// Only the picture is cleared because the raster clip keeps triangles inside it; it must
		// happen for each view, since resize keeps old values.
		for (int32 Y = Picture.Min.Y; Y < Picture.Max.Y; ++Y) std::memset(InverseDepth.data() + static_cast<size_t>(Y) * Stride + Picture.Min.X, 0, Picture.Width() * sizeof(float));
		FRasterTarget Target{Pixels, InverseDepth.data(), Stride, Picture};
		for (const FScenePrimitive& Primitive : View.Primitives) DrawPrimitive(Primitive, View.Projection, View.Lighting, Target);
		// The passes work on the finished picture, so they must follow the last primitive.
		ApplyPostProcessPasses(View.PostProcessPasses, Pixels, Stride, Picture);
	}

	void RenderViewFamily(const FRenderTarget& Target, const TArray<FViewToRender>& Views)
	{
		FRHITexture* Texture = Target.GetRenderTargetTexture() ? Target.GetRenderTargetTexture()->GetReferencedTexture() : nullptr;
		if (!Texture) return;
		const FIntPoint Extent = Texture->GetDesc().Extent;
		// An 8-bit target is drawn in place; a float one through a buffer converted after.
		const bool bInPlace = Texture->GetDesc().Format == PF_B8G8R8A8;
		TArray<FColor>& Buffer = ColourBuffer();
		// The buffer starts with undefined or old pixels, yet WriteSurface converts all of it. The
		// black fill below, or a first view covering the whole surface, makes sure each pixel has
		// been written by then.
		if (!bInPlace) Buffer.SetNumUninitialized(Extent.X * Extent.Y);
		// FColor stores its bytes in B, G, R, A order, which is what lets this format be drawn in
		// place.
		FColor* Pixels = bInPlace ? reinterpret_cast<FColor*>(Texture->GetStandInData()) : Buffer.GetData();
		const FIntRect Surface(FIntPoint(0, 0), Extent);
		// The fill is skipped only when the first view alone covers the surface. Two side-by-side
		// views of a split screen therefore still trigger it. Where views overlap, the later one
		// overwrites the earlier.
		if (Views.IsEmpty() || Intersect(Views[0].ViewRect, Surface) != Surface) FillRect(Pixels, Extent.X, Surface, FColor(0, 0, 0, 255));
		for (const FViewToRender& View : Views) RenderView(View, Pixels, Extent.X, Extent.Y);
		if (!bInPlace) WriteSurface(*Texture, Buffer);
	}
}
