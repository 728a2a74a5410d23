/*
 * Makes the vertex declaration and the vertex buffer for a quad that covers the whole target; both
 * take their size from FMediaElementVertex, so stride and data agree.
 */
#include "MediaShaders.h"

#include "RHI.h"

#include <cstring>

FMediaVertexDeclaration::FMediaVertexDeclaration() : VertexDeclarationRHI(new FRHIVertexDeclaration(sizeof(FMediaElementVertex)))
{
}

FMediaVertexDeclaration GMediaVertexDeclaration;

FBufferRHIRef CreateTempMediaVertexBuffer(float ULeft, float URight, float VTop, float VBottom)
{
	// In triangle strip order: vertices 0, 1, 2 and 1, 2, 3 form the two halves. Clip space Y
	// points up, so Y = 1 carries VTop.
	const FMediaElementVertex Vertices[4] = {
		FMediaElementVertex(FVector4f(-1.0f, 1.0f, 1.0f, 1.0f), FVector2f(ULeft, VTop)),
		FMediaElementVertex(FVector4f(1.0f, 1.0f, 1.0f, 1.0f), FVector2f(URight, VTop)),
		FMediaElementVertex(FVector4f(-1.0f, -1.0f, 1.0f, 1.0f), FVector2f(ULeft, VBottom)),
		FMediaElementVertex(FVector4f(1.0f, -1.0f, 1.0f, 1.0f), FVector2f(URight, VBottom)),
	};
	FBufferRHIRef Buffer = RHICreateVertexBuffer(sizeof(Vertices));
	std::memcpy(Buffer->GetStandInData(), Vertices, sizeof(Vertices));
	return Buffer;
}
