/*
 * Defines the shared vertex declaration whose stride is the size of one FFilterVertex.
 */
#include "CommonRenderResources.h"

FFilterVertexDeclaration::FFilterVertexDeclaration() : VertexDeclarationRHI(new FRHIVertexDeclaration(sizeof(FFilterVertex)))
{
}

FFilterVertexDeclaration GFilterVertexDeclaration;
