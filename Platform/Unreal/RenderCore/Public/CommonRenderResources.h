// What full-screen passes share: the vertex of a filter quad and its declaration.
#pragma once

#include "Math/Vector2D.h"
#include "Math/Vector4.h"
#include "RHIResources.h"

struct FFilterVertex
{
	FVector4f Position;
	FVector2f UV;
};

class RENDERCORE_API FFilterVertexDeclaration
{
public:
	FFilterVertexDeclaration();
	FVertexDeclarationRHIRef VertexDeclarationRHI;
};

extern RENDERCORE_API FFilterVertexDeclaration GFilterVertexDeclaration;
