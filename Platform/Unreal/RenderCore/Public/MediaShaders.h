// What media conversion passes share: the vertex format of their full-screen quad, its
// declaration, and the quad itself.
#pragma once

#include "Math/Vector2D.h"
#include "Math/Vector4.h"
#include "RHIResources.h"

struct FMediaElementVertex
{
	FMediaElementVertex() = default;
	FMediaElementVertex(const FVector4f& InPosition, const FVector2f& InTextureCoordinate) : Position(InPosition), TextureCoordinate(InTextureCoordinate) {}

	FVector4f Position;
	FVector2f TextureCoordinate;
};

class RENDERCORE_API FMediaVertexDeclaration
{
public:
	FMediaVertexDeclaration();
	FVertexDeclarationRHIRef VertexDeclarationRHI;
};

extern RENDERCORE_API FMediaVertexDeclaration GMediaVertexDeclaration;

// Four vertices of a strip over the whole target, its texture coordinates from (ULeft, VTop) to
// (URight, VBottom).
RENDERCORE_API FBufferRHIRef CreateTempMediaVertexBuffer(float ULeft = 0.0f, float URight = 1.0f, float VTop = 0.0f, float VBottom = 1.0f);
