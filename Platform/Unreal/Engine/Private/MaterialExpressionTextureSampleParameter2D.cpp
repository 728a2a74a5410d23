/*
 * Compiles a texture parameter and its coordinates into a sample, then masks out the channels the
 * output asks for.
 */
#include "Materials/MaterialExpressionTextureSampleParameter2D.h"

#include "MaterialCompiler.h"

int32 UMaterialExpressionTextureSampleParameter2D::Compile(FMaterialCompiler* Compiler, int32 OutputIndex)
{
	// An sRGB texture needs the Color sampler type, and a linear one must not have it. A null
	// texture passes here and is reported by TextureParameter.
	if (Texture && Texture->SRGB != (SamplerType == SAMPLERTYPE_Color))
	{
		return Compiler->Errorf(TEXT("Sampler type is %s, should be %s for %s"), SamplerType == SAMPLERTYPE_Color ? TEXT("Color") : TEXT("Linear Color"),
			Texture->SRGB ? TEXT("Color") : TEXT("Linear Color"), *Texture->GetPathName());
	}
	int32 TextureReferenceIndex = INDEX_NONE;
	const int32 TextureCode = Compiler->TextureParameter(ParameterName, Texture, TextureReferenceIndex, SamplerType);
	if (TextureCode == INDEX_NONE) return INDEX_NONE;
	// Unconnected coordinates fall back to set 0.
	const int32 CoordinateCode = Coordinates.IsConnected() ? Coordinates.Compile(Compiler) : Compiler->TextureCoordinate(0, false, false);
	if (CoordinateCode == INDEX_NONE) return INDEX_NONE;
	const int32 Sample = Compiler->TextureSample(TextureCode, CoordinateCode, SamplerType);
	// Output 0 is RGB, 1 to 4 are R, G, B and A alone, and 5 is the whole sample. ComponentMask
	// rejects a failed sample's index itself.
	switch (OutputIndex)
	{
	case 0: return Compiler->ComponentMask(Sample, true, true, true, false);
	case 1: return Compiler->ComponentMask(Sample, true, false, false, false);
	case 2: return Compiler->ComponentMask(Sample, false, true, false, false);
	case 3: return Compiler->ComponentMask(Sample, false, false, true, false);
	case 4: return Compiler->ComponentMask(Sample, false, false, false, true);
	case 5: return Sample;
	default: return Compiler->Errorf(TEXT("TextureSampleParameter2D %s has no output %d"), *ParameterName.ToString(), OutputIndex);
	}
}
