// Global shaders: shaders of no material, one of each type in the global shader map. A module
// declares a type with DECLARE_GLOBAL_SHADER and gives it with IMPLEMENT_GLOBAL_SHADER, which
// registers the type while the module is loaded.
#pragma once

#include "Shader.h"

class RENDERCORE_API FGlobalShaderType : public FShaderType
{
public:
	using FShaderType::FShaderType;
};

class RENDERCORE_API FGlobalShader : public FShader
{
public:
	using FShader::FShader;
};

class RENDERCORE_API FGlobalShaderMap
{
public:
	// The shader of the type, made on first use; null when no loaded module gives the type.
	FShader* GetShader(const FShaderType& Type);
	template <typename ShaderType>
	ShaderType* GetShader()
	{
		return static_cast<ShaderType*>(GetShader(ShaderType::GetStaticType()));
	}
};

RENDERCORE_API FGlobalShaderMap* GetGlobalShaderMap(ERHIFeatureLevel::Type InFeatureLevel);

// A shader of the map; a type the map does not have stops the process, as the engine's lookup does.
template <typename ShaderType>
class TShaderMapRef : public TShaderRef<ShaderType>
{
public:
	explicit TShaderMapRef(FGlobalShaderMap* ShaderMap) : TShaderRef<ShaderType>(ShaderMap ? ShaderMap->GetShader<ShaderType>() : nullptr)
	{
		checkf(this->IsValid(), TEXT("Failed to find shader type %s in the global shader map"), ShaderType::GetStaticType().GetName());
	}
};

namespace UE::StandIn
{
	// Lists a shader type in the global shader map while it lives.
	class RENDERCORE_API FGlobalShaderTypeRegistration
	{
	public:
		explicit FGlobalShaderTypeRegistration(FGlobalShaderType& InType);
		~FGlobalShaderTypeRegistration();
		FGlobalShaderTypeRegistration(const FGlobalShaderTypeRegistration&) = delete;
		FGlobalShaderTypeRegistration& operator=(const FGlobalShaderTypeRegistration&) = delete;

	private:
		FGlobalShaderType& Type;
	};
}

#define DECLARE_GLOBAL_SHADER(ShaderClass) \
public: \
	using ShaderMetaType = FGlobalShaderType; \
	static FGlobalShaderType& GetStaticType();

#define IMPLEMENT_GLOBAL_SHADER(ShaderClass, SourceFilename, FunctionName, Frequency) \
	FGlobalShaderType& ShaderClass::GetStaticType() \
	{ \
		static FGlobalShaderType Type(TEXT(#ShaderClass), TEXT(SourceFilename), TEXT(FunctionName), Frequency, \
			[](const FShaderType::FInitializer& Initializer) -> FShader* { return new ShaderClass(Initializer); }); \
		return Type; \
	} \
	static UE::StandIn::FGlobalShaderTypeRegistration ShaderClass##TypeRegistration(ShaderClass::GetStaticType());
