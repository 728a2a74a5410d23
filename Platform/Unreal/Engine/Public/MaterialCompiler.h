// FMaterialCompiler: what material expressions call to turn themselves into shader code. Each
// call returns the index of a code chunk, or a negative index after an error.
#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "MaterialValueType.h"

class UMaterialExpressionCustom;
class UTexture;

class ENGINE_API FMaterialCompiler
{
public:
	virtual ~FMaterialCompiler() = default;

	// Records the message as a compile error of the material; returns INDEX_NONE.
	virtual int32 Error(const TCHAR* Text) = 0;
	int32 Errorf(const TCHAR* Format, ...);

	virtual int32 Constant(float X) = 0;
	virtual int32 TextureCoordinate(uint32 CoordinateIndex, bool UnMirrorU, bool UnMirrorV) = 0;
	virtual int32 ScalarParameter(FName ParameterName, float DefaultValue) = 0;
	virtual int32 VectorParameter(FName ParameterName, const FLinearColor& DefaultValue) = 0;
	// A's components followed by B's; an error past four.
	virtual int32 AppendVector(int32 A, int32 B) = 0;
	// The components of Vector that are asked for, in order; an error for one it lacks.
	virtual int32 ComponentMask(int32 Vector, bool R, bool G, bool B, bool A) = 0;
	// A 2-D texture the material's users set by name, DefaultTexture where they set none.
	virtual int32 TextureParameter(FName ParameterName, UTexture* DefaultTexture, int32& TextureReferenceIndex, EMaterialSamplerType SamplerType = SAMPLERTYPE_Color) = 0;
	// The texture's filtered colour (four components) at Coordinate's first two.
	virtual int32 TextureSample(int32 Texture, int32 Coordinate, EMaterialSamplerType SamplerType) = 0;
	// A function of the node's code with one parameter per input; OutputIndex 0 is its return
	// value, the others its additional outputs.
	virtual int32 CustomExpression(UMaterialExpressionCustom* Custom, int32 OutputIndex, TArray<int32>& CompiledInputs) = 0;
};
