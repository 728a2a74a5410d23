// Shaders and their types. No shader code is compiled here: a shader type names its source file
// and entry point as the engine's do, and a pixel shader's work is the C++ function its module
// registered for that entry point (UE::StandIn::FPixelShaderWorkRegistration).
#pragma once

#include "CoreMinimal.h"
#include "RHIResources.h"

class FShader;
class FShaderType;

// The parameters a compiled shader has. The stand-in compiles nothing, so every name binds.
class FShaderParameterMap
{
};

class RENDERCORE_API FShaderType
{
public:
	struct FInitializer
	{
		const FShaderParameterMap& ParameterMap;
		const FShaderType& Type;
	};
	using FConstructFunction = FShader* (*)(const FInitializer& Initializer);

	FShaderType(const TCHAR* InName, const TCHAR* InSourceFilename, const TCHAR* InFunctionName, EShaderFrequency InFrequency, FConstructFunction InConstruct);

	const TCHAR* GetName() const { return Name; }
	const TCHAR* GetShaderFilename() const { return SourceFilename; }
	const TCHAR* GetFunctionName() const { return FunctionName; }
	EShaderFrequency GetFrequency() const { return Frequency; }
	FShader* Construct(const FInitializer& Initializer) const { return ConstructFunction(Initializer); }

private:
	const TCHAR* Name;
	const TCHAR* SourceFilename;
	const TCHAR* FunctionName;
	EShaderFrequency Frequency;
	FConstructFunction ConstructFunction;
};

class RENDERCORE_API FShader
{
public:
	using CompiledShaderInitializerType = FShaderType::FInitializer;

	explicit FShader(const CompiledShaderInitializerType& Initializer);
	virtual ~FShader() = default;

	const FShaderType& GetType() const { return Type; }
	FRHIVertexShader* GetVertexShader() const { return VertexShader.GetReference(); }
	FRHIPixelShader* GetPixelShader() const { return PixelShader.GetReference(); }

private:
	const FShaderType& Type;
	FVertexShaderRHIRef VertexShader;
	FPixelShaderRHIRef PixelShader;
};

// A shader of a known type; converts to a reference of any of its base types.
template <typename ShaderType>
class TShaderRef
{
public:
	TShaderRef() = default;
	explicit TShaderRef(ShaderType* InShader) : Shader(InShader) {}
	template <typename OtherShaderType>
	TShaderRef(const TShaderRef<OtherShaderType>& Other) : Shader(Other.GetShader())
	{
	}

	bool IsValid() const { return Shader != nullptr; }
	ShaderType* operator->() const { return Shader; }
	ShaderType* GetShader() const { return Shader; }
	FRHIVertexShader* GetVertexShader() const { return Shader->GetVertexShader(); }
	FRHIPixelShader* GetPixelShader() const { return Shader->GetPixelShader(); }

private:
	ShaderType* Shader = nullptr;
};

#define LAYOUT_FIELD(FieldType, FieldName) FieldType FieldName

namespace UE::StandIn
{
	// Registers, while it lives, the work of one pixel shader entry point of a virtual source file.
	class RENDERCORE_API FPixelShaderWorkRegistration
	{
	public:
		FPixelShaderWorkRegistration(const TCHAR* VirtualSourceFilename, const TCHAR* FunctionName, FRHIPixelWorkFunction Work);
		~FPixelShaderWorkRegistration();
		FPixelShaderWorkRegistration(const FPixelShaderWorkRegistration&) = delete;
		FPixelShaderWorkRegistration& operator=(const FPixelShaderWorkRegistration&) = delete;

	private:
		FString Key;
	};
}
