// FHLSLMaterialTranslator: the material compiler that writes HLSL. Each code chunk is an HLSL
// expression or a local; texture coordinates and parameters are the material's inputs, each in
// one float4 slot of an input record. A translated material gives two shaders of the same code:
// a pixel shader (coordinates from the interpolants, parameters from a constant buffer) and a
// compute shader that reads invocation i's record from buffer 0 and writes its result, a float4,
// to element i of buffer 1. Texture parameter i is a Texture2D and a SamplerState, bound in the
// compute shader at 2 + 2i and 3 + 2i; the compute shader samples mip 0.
#pragma once

#include "MaterialCompiler.h"

class UMaterial;
struct FExpressionInput;

class ENGINE_API FHLSLMaterialTranslator : public FMaterialCompiler
{
public:
	// What feeds one slot of the input record.
	struct FInputSlot
	{
		enum class EKind { TextureCoordinate, Scalar, Vector };
		EKind Kind = EKind::Scalar;
		uint32 CoordinateIndex = 0;
		FName ParameterName;
		FLinearColor DefaultValue;
	};
	// A texture parameter the material samples.
	struct FTextureSlot
	{
		FName ParameterName;
		UTexture* DefaultTexture = nullptr;
		EMaterialSamplerType SamplerType = SAMPLERTYPE_Color;
	};

	// Compiles the material's connected output; false after a compile error.
	bool Translate(UMaterial* Material);
	// Compiles one pin as the material's result.
	bool TranslateInput(FExpressionInput& Input);

	FString GetPixelShader() const;
	FString GetComputeShader() const;
	const TArray<FString>& GetErrors() const { return Errors; }
	const TArray<FInputSlot>& GetInputSlots() const { return InputSlots; }
	const TArray<FTextureSlot>& GetTextureSlots() const { return TextureSlots; }
	// Components of the result (1 to 4).
	int32 GetResultComponents() const;

	int32 Error(const TCHAR* Text) override;
	int32 Constant(float X) override;
	int32 TextureCoordinate(uint32 CoordinateIndex, bool UnMirrorU, bool UnMirrorV) override;
	int32 ScalarParameter(FName ParameterName, float DefaultValue) override;
	int32 VectorParameter(FName ParameterName, const FLinearColor& DefaultValue) override;
	int32 AppendVector(int32 A, int32 B) override;
	int32 ComponentMask(int32 Vector, bool R, bool G, bool B, bool A) override;
	int32 TextureParameter(FName ParameterName, UTexture* DefaultTexture, int32& TextureReferenceIndex, EMaterialSamplerType SamplerType = SAMPLERTYPE_Color) override;
	int32 TextureSample(int32 Texture, int32 Coordinate, EMaterialSamplerType SamplerType) override;
	int32 CustomExpression(UMaterialExpressionCustom* Custom, int32 OutputIndex, TArray<int32>& CompiledInputs) override;

private:
	struct FCodeChunk
	{
		FString Code;
		EMaterialValueType Type = MCT_Float1;
	};

	int32 AddChunk(const FString& Code, EMaterialValueType Type);
	int32 AddInputSlot(const FInputSlot& Slot);
	FString SharedCode() const;
	// The texture and sampler declarations, bound as the compute shader's are when bComputeBindings.
	FString TextureDeclarations(bool bComputeBindings) const;

	TArray<FCodeChunk> Chunks;
	TArray<FInputSlot> InputSlots;
	TArray<FTextureSlot> TextureSlots;
	// Locals of the shader body, in order.
	TArray<FString> Statements;
	// Defines, included files and custom functions, in order.
	TArray<FString> Declarations;
	TArray<FString> Errors;
	int32 NumCustomExpressions = 0;
	int32 ResultChunk = INDEX_NONE;
};
