/*
 * Turns a material's expression graph into HLSL text. Expressions call the compiler methods, which
 * append a chunk (a code string with its type) and return its index, or record an error and return
 * INDEX_NONE. Later calls take these indices as operands and paste the chunks' code into their
 * own. Inputs that vary are read from numbered slots, textures from numbered declarations, and
 * custom code goes into Declarations and Statements. Translate has to run before GetPixelShader or
 * GetComputeShader, which wrap the same shared code in different bindings.
 */
#include "Materials/HLSLMaterialTranslator.h"

#include "Materials/Material.h"
#include "Materials/MaterialExpressionCustom.h"
#include "ShaderCore.h"

#include <cstdarg>
#include <fstream>
#include <sstream>

DEFINE_LOG_CATEGORY_STATIC(LogMaterialTranslator, Log, All);

namespace
{
	// Every type but the wider float vectors counts as one component, textures included, so
	// callers test for MCT_Float before they trust the count.
	int32 MaterialComponentCount(EMaterialValueType Type)
	{
		switch (Type)
		{
		case MCT_Float2: return 2;
		case MCT_Float3: return 3;
		case MCT_Float4: return 4;
		default: return 1;
		}
	}

	const TCHAR* MaterialTypeName(EMaterialValueType Type)
	{
		switch (Type)
		{
		case MCT_Float2: return TEXT("MaterialFloat2");
		case MCT_Float3: return TEXT("MaterialFloat3");
		case MCT_Float4: return TEXT("MaterialFloat4");
		default: return TEXT("MaterialFloat");
		}
	}

	// On false OutType is left unset and must not be read.
	bool CustomOutputValueType(uint8 OutputType, EMaterialValueType& OutType)
	{
		switch (OutputType)
		{
		case CMOT_Float1: OutType = MCT_Float1; return true;
		case CMOT_Float2: OutType = MCT_Float2; return true;
		case CMOT_Float3: OutType = MCT_Float3; return true;
		case CMOT_Float4: OutType = MCT_Float4; return true;
		default: return false;
		}
	}

	// Accepts ASCII letters, underscores and, after the first character, digits: a_1 passes, 1a
	// does not. Names are pasted into the generated code, where anything else would not parse as
	// one identifier.
	bool IsShaderIdentifier(const FString& Name)
	{
		if (Name.IsEmpty()) return false;
		for (int32 Index = 0; Index < Name.Len(); ++Index)
		{
			const TCHAR Char = Name[Index];
			const bool bLetter = (Char >= u'a' && Char <= u'z') || (Char >= u'A' && Char <= u'Z') || Char == u'_';
			if (!bLetter && !(Index > 0 && Char >= u'0' && Char <= u'9')) return false;
		}
		return true;
	}

	FString FloatLiteral(float Value)
	{
		std::ostringstream Out;
		// Nine significant digits bring a float back unchanged from its text.
		Out.precision(9);
		Out << Value;
		std::string Text = Out.str();
		// A whole number gets a fraction so that HLSL reads it as a float: 2 becomes 2.0, while
		// 0.5 and 1e+10 stay as they are.
		if (Text.find_first_of(".e") == std::string::npos) Text += ".0";
		return UTF8_TO_TCHAR(Text.c_str());
	}

	// The shader-side names of the types and the inputs every chunk reads.
	const TCHAR* const MaterialPrelude =
		TEXT("#define MaterialFloat float\n#define MaterialFloat2 float2\n#define MaterialFloat3 float3\n#define MaterialFloat4 float4\n");
}

// Returns what Error returns, so a caller can report a failure and leave with one return
// statement.
int32 FMaterialCompiler::Errorf(const TCHAR* Format, ...)
{
	va_list Args;
	va_start(Args, Format);
	const FString Text = UE::String::VPrintf(Format, Args);
	va_end(Args);
	return Error(*Text);
}

// The INDEX_NONE result travels up through the callers as a failed chunk. The recorded text also
// counts by itself: TranslateInput fails if there is any error, even when a chunk came out.
int32 FHLSLMaterialTranslator::Error(const TCHAR* Text)
{
	Errors.Add(Text);
	return INDEX_NONE;
}

int32 FHLSLMaterialTranslator::AddChunk(const FString& Code, EMaterialValueType Type)
{
	return Chunks.Add(FCodeChunk{Code, Type});
}

int32 FHLSLMaterialTranslator::AddInputSlot(const FInputSlot& Slot)
{
	for (int32 Index = 0; Index < InputSlots.Num(); ++Index)
	{
		const FInputSlot& Existing = InputSlots[Index];
		// Slots are shared, so two reads of the same coordinate set or parameter use one slot. The
		// default value is not compared, and the one registered first stays.
		if (Existing.Kind == Slot.Kind && Existing.CoordinateIndex == Slot.CoordinateIndex && Existing.ParameterName == Slot.ParameterName) return Index;
	}
	return InputSlots.Add(Slot);
}

int32 FHLSLMaterialTranslator::Constant(float X)
{
	return AddChunk(FloatLiteral(X), MCT_Float1);
}

int32 FHLSLMaterialTranslator::TextureCoordinate(uint32 CoordinateIndex, bool, bool)
{
	FInputSlot Slot;
	Slot.Kind = FInputSlot::EKind::TextureCoordinate;
	Slot.CoordinateIndex = CoordinateIndex;
	const int32 SlotIndex = AddInputSlot(Slot);
	// A slot is a float4, of which a coordinate fills only xy.
	return AddChunk(FString::Printf(TEXT("Material.Slots[%d].xy"), SlotIndex), MCT_Float2);
}

int32 FHLSLMaterialTranslator::ScalarParameter(FName ParameterName, float DefaultValue)
{
	// The kind stays at its default here. The value sits in the first component, which is the one
	// the chunk reads as x.
	FInputSlot Slot;
	Slot.ParameterName = ParameterName;
	Slot.DefaultValue = FLinearColor(DefaultValue, 0.0f, 0.0f, 0.0f);
	const int32 SlotIndex = AddInputSlot(Slot);
	return AddChunk(FString::Printf(TEXT("Material.Slots[%d].x"), SlotIndex), MCT_Float1);
}

int32 FHLSLMaterialTranslator::VectorParameter(FName ParameterName, const FLinearColor& DefaultValue)
{
	FInputSlot Slot;
	Slot.Kind = FInputSlot::EKind::Vector;
	Slot.ParameterName = ParameterName;
	Slot.DefaultValue = DefaultValue;
	const int32 SlotIndex = AddInputSlot(Slot);
	return AddChunk(FString::Printf(TEXT("Material.Slots[%d]"), SlotIndex), MCT_Float4);
}

// Joins two float vectors by pasting both code strings into a constructor of the combined width.
int32 FHLSLMaterialTranslator::AppendVector(int32 A, int32 B)
{
	if (!Chunks.IsValidIndex(A) || !Chunks.IsValidIndex(B)) return Error(TEXT("AppendVector of an input with no code"));
	// MCT_Float is a mask over the float types, so a texture chunk is caught here before its
	// components are counted.
	if (!(Chunks[A].Type & MCT_Float) || !(Chunks[B].Type & MCT_Float)) return Error(TEXT("AppendVector of an input that is no float vector"));
	// A Float1 and a Float3 give 1 + 3 = 4 components and so a Float4; two Float3 give 6 and are
	// refused.
	const int32 Components = MaterialComponentCount(Chunks[A].Type) + MaterialComponentCount(Chunks[B].Type);
	if (Components > 4) return Errorf(TEXT("Can't append %s to %s: the result has more than four components"), MaterialTypeName(Chunks[B].Type), MaterialTypeName(Chunks[A].Type));
	const EMaterialValueType Type = Components == 2 ? MCT_Float2 : Components == 3 ? MCT_Float3 : MCT_Float4;
	return AddChunk(FString::Printf(TEXT("%s(%s, %s)"), MaterialTypeName(Type), *Chunks[A].Code, *Chunks[B].Code), Type);
}

int32 FHLSLMaterialTranslator::ComponentMask(int32 Vector, bool R, bool G, bool B, bool A)
{
	if (!Chunks.IsValidIndex(Vector) || !(Chunks[Vector].Type & MCT_Float)) return Error(TEXT("ComponentMask of an input that is no float vector"));
	const int32 Available = MaterialComponentCount(Chunks[Vector].Type);
	const bool Wanted[] = {R, G, B, A};
	FString Swizzle;
	// Letters are added in xyzw order. R and B of a Float3 give xz, but asking for A fails because
	// component 3 is not below the 3 available.
	for (int32 Component = 0; Component < 4; ++Component)
	{
		if (!Wanted[Component]) continue;
		if (Component >= Available) return Errorf(TEXT("Not enough components in (%s) for component mask %d"), *Chunks[Vector].Code, Component);
		Swizzle += TEXT("xyzw")[Component];
	}
	if (Swizzle.IsEmpty()) return Error(TEXT("ComponentMask asks for no component"));
	const EMaterialValueType Types[] = {MCT_Float1, MCT_Float2, MCT_Float3, MCT_Float4};
	// The parentheses make the swizzle apply to the whole expression and not to its last operand.
	// The length picks the type: xz has two letters, so Types[1] makes it a Float2.
	return AddChunk(FString::Printf(TEXT("(%s).%s"), *Chunks[Vector].Code, *Swizzle), Types[Swizzle.Len() - 1]);
}

int32 FHLSLMaterialTranslator::TextureParameter(FName ParameterName, UTexture* DefaultTexture, int32& TextureReferenceIndex, EMaterialSamplerType SamplerType)
{
	if (!DefaultTexture) return Errorf(TEXT("The texture parameter %s has no default texture"), *ParameterName.ToString());
	// Textures are shared by parameter name. A second use gets the slot of the first, along with
	// the first one's default texture and sampler type.
	TextureReferenceIndex = INDEX_NONE;
	for (int32 Index = 0; Index < TextureSlots.Num(); ++Index)
	{
		if (TextureSlots[Index].ParameterName == ParameterName) TextureReferenceIndex = Index;
	}
	if (TextureReferenceIndex == INDEX_NONE) TextureReferenceIndex = TextureSlots.Add(FTextureSlot{ParameterName, DefaultTexture, SamplerType});
	// This name must match the one that TextureDeclarations writes for the same index.
	return AddChunk(FString::Printf(TEXT("Material_Texture2D_%d"), TextureReferenceIndex), MCT_Texture2D);
}

int32 FHLSLMaterialTranslator::TextureSample(int32 Texture, int32 Coordinate, EMaterialSamplerType)
{
	if (!Chunks.IsValidIndex(Texture) || Chunks[Texture].Type != MCT_Texture2D) return Error(TEXT("TextureSample of an input that is no texture"));
	if (!Chunks.IsValidIndex(Coordinate) || !(Chunks[Coordinate].Type & MCT_Float) || MaterialComponentCount(Chunks[Coordinate].Type) < 2)
	{
		return Error(TEXT("TextureSample needs coordinates of two components"));
	}
	const FString& Name = Chunks[Texture].Code;
	// The sampler carries the texture's name with Sampler appended, as TextureDeclarations writes
	// it. Wider coordinates are cut to xy. The sampling macro is defined separately for pixel and
	// compute shaders, so the chunk fits both.
	return AddChunk(FString::Printf(TEXT("MaterialTexture2DSample(%s, %sSampler, (%s).xy)"), *Name, *Name, *Chunks[Coordinate].Code), MCT_Float4);
}

// Wraps the node's code in an HLSL function and adds a statement that calls it and keeps the
// return value in a local. Named inputs become parameters, and additional outputs become inout
// parameters backed by locals. OutputIndex 0 asks for the return value and n for the nth
// additional output; the chunk returned just names the matching local.
int32 FHLSLMaterialTranslator::CustomExpression(UMaterialExpressionCustom* Custom, int32 OutputIndex, TArray<int32>& CompiledInputs)
{
	EMaterialValueType ReturnType;
	if (!CustomOutputValueType(Custom->OutputType.GetIntValue(), ReturnType))
	{
		return Errorf(TEXT("Custom material %s has an unknown output type %d"), *Custom->Description, int32(Custom->OutputType.GetIntValue()));
	}
	// Inputs and chunks are paired by index below, so the lengths must agree, with INDEX_NONE in
	// the place of an unnamed input.
	if (CompiledInputs.Num() != Custom->Inputs.Num())
	{
		return Errorf(TEXT("Custom material %s has %d compiled inputs for %d inputs"), *Custom->Description, CompiledInputs.Num(), Custom->Inputs.Num());
	}
	FString Declaration;
	for (const FCustomDefine& Define : Custom->AdditionalDefines)
	{
		if (!IsShaderIdentifier(Define.DefineName))
		{
			return Errorf(TEXT("Custom material %s has a define whose name is not an identifier: \"%s\""), *Custom->Description, *Define.DefineName);
		}
		// All declarations end up in one shader, where several nodes may define the same name. The
		// guard lets the first definition stand instead of redefining it.
		Declaration += FString::Printf(TEXT("#ifndef %s\n#define %s %s\n#endif\n"), *Define.DefineName, *Define.DefineName, *Define.DefineValue);
	}
	for (const FString& Include : Custom->IncludeFilePaths)
	{
		const FString RealPath = GetShaderSourceFilePath(Include);
		if (RealPath.IsEmpty())
		{
			return Errorf(TEXT("Custom material %s includes %s, which is outside every virtual shader folder"), *Custom->Description, *Include);
		}
		std::ifstream File(TCHAR_TO_UTF8(*RealPath), std::ios::binary);
		std::ostringstream Text;
		Text << File.rdbuf();
		// The file's text goes ahead of the function, so the node's code can use what it declares.
		Declaration += FString::Printf(TEXT("// %s\n"), *Include) + UTF8_TO_TCHAR(Text.str().c_str()) + TEXT("\n");
	}

	// A fresh number for each call keeps function and local names apart, also when one node is
	// compiled more than once.
	const int32 Number = NumCustomExpressions++;
	const FString Function = FString::Printf(TEXT("CustomExpression%d"), Number);
	const FString Local = FString::Printf(TEXT("Local%d"), Number);
	// Both lists grow in step, so each argument lines up with its parameter.
	FString Parameters = TEXT("FMaterialPixelParameters Parameters");
	FString Arguments = TEXT("Parameters");
	for (int32 Index = 0; Index < Custom->Inputs.Num(); ++Index)
	{
		// An unnamed input is no parameter.
		if (Custom->Inputs[Index].InputName.IsNone()) continue;
		const int32 Chunk = CompiledInputs[Index];
		if (!Chunks.IsValidIndex(Chunk))
		{
			return Errorf(TEXT("Custom material %s input %d (%s) has no code"), *Custom->Description, Index + 1, *Custom->Inputs[Index].InputName.ToString());
		}
		if (!(Chunks[Chunk].Type & MCT_Float))
		{
			return Errorf(TEXT("Custom material %s input %d (%s) is no float vector"), *Custom->Description, Index + 1, *Custom->Inputs[Index].InputName.ToString());
		}
		// The parameter takes its type from the connected chunk, so the same node can receive a
		// Float1 in one material and a Float3 in another.
		Parameters += FString::Printf(TEXT(", %s %s"), MaterialTypeName(Chunks[Chunk].Type), *Custom->Inputs[Index].InputName.ToString());
		Arguments += TEXT(", ") + Chunks[Chunk].Code;
	}
	int32 Result = INDEX_NONE;
	TArray<FString> OutputLocals;
	for (int32 Index = 0; Index < Custom->AdditionalOutputs.Num(); ++Index)
	{
		const FCustomOutput& Output = Custom->AdditionalOutputs[Index];
		EMaterialValueType Type;
		if (!CustomOutputValueType(Output.OutputType.GetIntValue(), Type))
		{
			return Errorf(TEXT("Custom material %s output %s has an unknown type %d"), *Custom->Description, *Output.OutputName.ToString(), int32(Output.OutputType.GetIntValue()));
		}
		const FString Name = Output.OutputName.ToString();
		if (!IsShaderIdentifier(Name)) return Errorf(TEXT("Custom material %s has an output whose name is not an identifier: \"%s\""), *Custom->Description, *Name);
		// For number 2 and an output named Mask the local is Local2_Mask, while the node's own
		// code knows it as Mask.
		const FString OutputLocal = Local + TEXT("_") + Name;
		Parameters += FString::Printf(TEXT(", inout %s %s"), MaterialTypeName(Type), *Name);
		Arguments += TEXT(", ") + OutputLocal;
		// An inout argument is read on entry, so the local is declared and zeroed by a statement
		// that comes before the call.
		Statements.Add(FString::Printf(TEXT("%s %s = 0;"), MaterialTypeName(Type), *OutputLocal));
		const int32 Chunk = AddChunk(OutputLocal, Type);
		// Additional outputs count from 1, since 0 is the return value: OutputIndex 2 picks
		// AdditionalOutputs[1].
		if (OutputIndex == Index + 1) Result = Chunk;
	}
	Declaration += FString::Printf(TEXT("%s %s(%s)\n{\n%s\n}\n"), MaterialTypeName(ReturnType), *Function, *Parameters, *Custom->Code);
	Declarations.Add(Declaration);
	// Added after the locals of the outputs, because statements are written out in this order and
	// the call names those locals.
	Statements.Add(FString::Printf(TEXT("%s %s = %s(%s);"), MaterialTypeName(ReturnType), *Local, *Function, *Arguments));
	const int32 ReturnChunk = AddChunk(Local, ReturnType);
	if (OutputIndex == 0) return ReturnChunk;
	return Result == INDEX_NONE ? Errorf(TEXT("Custom material %s has no output %d"), *Custom->Description, OutputIndex) : Result;
}

// Compiles the graph behind one input and remembers the final chunk for the shader getters.
bool FHLSLMaterialTranslator::TranslateInput(FExpressionInput& Input)
{
	ResultChunk = Input.Compile(this);
	// SharedCode assigns the result to components of a float4, which a texture chunk could not
	// supply.
	if (Chunks.IsValidIndex(ResultChunk) && !(Chunks[ResultChunk].Type & MCT_Float)) ResultChunk = Error(TEXT("The material's result is no float vector"));
	return ResultChunk != INDEX_NONE && Errors.IsEmpty();
}

bool FHLSLMaterialTranslator::Translate(UMaterial* Material)
{
	// Of the material's inputs only the emissive color is translated. A null material gives false
	// without recording an error.
	return Material && TranslateInput(Material->EmissiveColor);
}

// Zero means that there is no valid result chunk.
int32 FHLSLMaterialTranslator::GetResultComponents() const
{
	return Chunks.IsValidIndex(ResultChunk) ? MaterialComponentCount(Chunks[ResultChunk].Type) : 0;
}

// Writes the part that both shaders have in common, ending in EvaluateMaterial. The slots live in
// a static global, so the entry point must fill Material.Slots before it calls that function.
FString FHLSLMaterialTranslator::SharedCode() const
{
	FString Code = MaterialPrelude;
	// HLSL does not allow an array of length zero, so a material without inputs still gets one
	// slot. Both entry points size their data the same way.
	Code += FString::Printf(TEXT("struct FMaterialPixelParameters\n{\n\tfloat4 SvPosition;\n};\nstruct FMaterialInputs\n{\n\tfloat4 Slots[%d];\n};\nstatic FMaterialInputs Material;\n"), FMath::Max(1, InputSlots.Num()));
	for (const FString& Declaration : Declarations) Code += Declaration;
	Code += TEXT("float4 EvaluateMaterial(FMaterialPixelParameters Parameters)\n{\n");
	// Statements come before the result because its chunk may name locals that they declare.
	for (const FString& Statement : Statements) Code += TEXT("\t") + Statement + TEXT("\n");
	if (Chunks.IsValidIndex(ResultChunk))
	{
		static const TCHAR* const Swizzles[] = {TEXT("x"), TEXT("xy"), TEXT("xyz"), TEXT("xyzw")};
		const int32 Components = GetResultComponents();
		// Components the chunk lacks stay 0 from the initialization: a Float3 writes Result.xyz
		// and leaves w at 0.
		Code += FString::Printf(TEXT("\tfloat4 Result = 0;\n\tResult.%s = %s;\n\treturn Result;\n}\n"), Swizzles[Components - 1], *Chunks[ResultChunk].Code);
	}
	else
	{
		Code += TEXT("\treturn 0;\n}\n");
	}
	return Code;
}

// Defines the sampling macro and declares a texture and a sampler for each texture slot. It has to
// precede SharedCode, whose chunks use all three.
FString FHLSLMaterialTranslator::TextureDeclarations(bool bComputeBindings) const
{
	// A compute shader has no derivatives to choose a mip by.
	FString Code = bComputeBindings ? TEXT("#define MaterialTexture2DSample(Texture, Sampler, UV) Texture.SampleLevel(Sampler, UV, 0)\n")
									: TEXT("#define MaterialTexture2DSample(Texture, Sampler, UV) Texture.Sample(Sampler, UV)\n");
	for (int32 Index = 0; Index < TextureSlots.Num(); ++Index)
	{
		const FString Texture = FString::Printf(TEXT("Texture2D Material_Texture2D_%d;\n"), Index);
		const FString Sampler = FString::Printf(TEXT("SamplerState Material_Texture2D_%dSampler;\n"), Index);
		// Bindings 0 and 1 belong to the compute shader's two buffers, so texture 0 takes 2 and
		// its sampler 3, texture 1 takes 4 and 5, and so on.
		if (!bComputeBindings) Code += Texture + Sampler;
		else Code += FString::Printf(TEXT("[[vk::binding(%d, 0)]] "), 2 + 2 * Index) + Texture + FString::Printf(TEXT("[[vk::binding(%d, 0)]] "), 3 + 2 * Index) + Sampler;
	}
	return Code;
}

FString FHLSLMaterialTranslator::GetPixelShader() const
{
	// The constant buffer has an entry for every slot, coordinates included, so that slot and
	// buffer entry share one index.
	FString Code = FString::Printf(TEXT("cbuffer MaterialParameters\n{\n\tfloat4 ParameterSlots[%d];\n};\n"), FMath::Max(1, InputSlots.Num()));
	Code += TextureDeclarations(false);
	Code += SharedCode();
	Code += TEXT("float4 main(float4 SvPosition : SV_Position");
	for (const FInputSlot& Slot : InputSlots)
	{
		// AddInputSlot keeps one slot per coordinate index, so no TexCoord parameter is declared
		// twice.
		if (Slot.Kind == FInputSlot::EKind::TextureCoordinate) Code += FString::Printf(TEXT(", float2 TexCoord%u : TEXCOORD%u"), Slot.CoordinateIndex, Slot.CoordinateIndex);
	}
	Code += TEXT(") : SV_Target0\n{\n");
	for (int32 Index = 0; Index < InputSlots.Num(); ++Index)
	{
		const FInputSlot& Slot = InputSlots[Index];
		// Coordinates come from the interpolators, and the other slots are copied from the
		// constant buffer.
		if (Slot.Kind == FInputSlot::EKind::TextureCoordinate) Code += FString::Printf(TEXT("\tMaterial.Slots[%d] = float4(TexCoord%u, 0, 0);\n"), Index, Slot.CoordinateIndex);
		else Code += FString::Printf(TEXT("\tMaterial.Slots[%d] = ParameterSlots[%d];\n"), Index, Index);
	}
	Code += TEXT("\tFMaterialPixelParameters Parameters;\n\tParameters.SvPosition = SvPosition;\n\treturn EvaluateMaterial(Parameters);\n}\n");
	return Code;
}

// Evaluates the material once per thread on values from a buffer, which supplies texture
// coordinates as well as parameters.
FString FHLSLMaterialTranslator::GetComputeShader() const
{
	const int32 NumSlots = FMath::Max(1, InputSlots.Num());
	FString Code = TEXT("[[vk::binding(0, 0)]] StructuredBuffer<float4> InputRecords;\n[[vk::binding(1, 0)]] RWStructuredBuffer<float4> OutputValues;\n");
	Code += TextureDeclarations(true);
	Code += SharedCode();
	// Each invocation owns a run of NumSlots records. With 3 slots, invocation 2 reads records 6
	// to 8 and writes its result to OutputValues[2].
	Code += FString::Printf(TEXT("[numthreads(1, 1, 1)]\nvoid main(uint3 Invocation : SV_DispatchThreadID)\n{\n\tfor (int Slot = 0; Slot < %d; ++Slot) Material.Slots[Slot] = InputRecords[Invocation.x * %d + Slot];\n"), NumSlots, NumSlots);
	// No pixel is being drawn here, so the position is set to zero.
	Code += TEXT("\tFMaterialPixelParameters Parameters;\n\tParameters.SvPosition = 0;\n\tOutputValues[Invocation.x] = EvaluateMaterial(Parameters);\n}\n");
	return Code;
}
