/*
 * Keeps the process's pixel work functions, global shader types and the shaders made from them in
 * tables behind one mutex. Registration objects put entries in when built and take them out when
 * destroyed, and the global shader map makes a shader when a listed type is first asked for. A
 * pixel shader looks up its work once, in its constructor, so the work has to be registered before
 * that first request.
 */
#include "GlobalShader.h"

#include "RHI.h"

#include <memory>
#include <mutex>
#include <unordered_map>

namespace
{
	struct FShaderRegistries
	{
		std::mutex Mutex;
		TMap<FString, FRHIPixelWorkFunction> PixelWork;
		TArray<const FShaderType*> GlobalTypes;
		std::unordered_map<const FShaderType*, std::unique_ptr<FShader>> GlobalShaders;
	};

	FShaderRegistries& ShaderRegistries()
	{
		// Built on first use, so registrations that run while other files' statics are being
		// initialised find the tables ready.
		static FShaderRegistries Registries;
		return Registries;
	}

	FString ShaderEntryPointKey(const TCHAR* VirtualSourceFilename, const TCHAR* FunctionName)
	{
		// "/A.usf" and "MainPS" give "/A.usf:MainPS"; registration and lookup must both build the
		// key here to meet.
		return FString(VirtualSourceFilename) + TEXT(":") + FunctionName;
	}

	FRHIPixelWorkFunction FindPixelWork(const FShaderType& Type)
	{
		FShaderRegistries& Registries = ShaderRegistries();
		std::lock_guard Lock(Registries.Mutex);
		const FRHIPixelWorkFunction* Work = Registries.PixelWork.Find(ShaderEntryPointKey(Type.GetShaderFilename(), Type.GetFunctionName()));
		// Without registered work the result is null, and the pixel shader is still made with it.
		return Work ? *Work : nullptr;
	}

	const FShaderParameterMap EmptyShaderParameterMap;
}

FShaderType::FShaderType(const TCHAR* InName, const TCHAR* InSourceFilename, const TCHAR* InFunctionName, EShaderFrequency InFrequency, FConstructFunction InConstruct)
	: Name(InName), SourceFilename(InSourceFilename), FunctionName(InFunctionName), Frequency(InFrequency), ConstructFunction(InConstruct)
{
}

FShader::FShader(const CompiledShaderInitializerType& Initializer) : Type(Initializer.Type)
{
	if (Type.GetFrequency() == SF_Vertex) VertexShader = new FRHIVertexShader;
	if (Type.GetFrequency() == SF_Pixel) PixelShader = new FRHIPixelShader(FindPixelWork(Type));
}

UE::StandIn::FPixelShaderWorkRegistration::FPixelShaderWorkRegistration(const TCHAR* VirtualSourceFilename, const TCHAR* FunctionName, FRHIPixelWorkFunction Work)
	: Key(ShaderEntryPointKey(VirtualSourceFilename, FunctionName))
{
	FShaderRegistries& Registries = ShaderRegistries();
	std::lock_guard Lock(Registries.Mutex);
	Registries.PixelWork.Add(Key, Work);
}

UE::StandIn::FPixelShaderWorkRegistration::~FPixelShaderWorkRegistration()
{
	FShaderRegistries& Registries = ShaderRegistries();
	std::lock_guard Lock(Registries.Mutex);
	Registries.PixelWork.Remove(Key);
}

UE::StandIn::FGlobalShaderTypeRegistration::FGlobalShaderTypeRegistration(FGlobalShaderType& InType) : Type(InType)
{
	FShaderRegistries& Registries = ShaderRegistries();
	std::lock_guard Lock(Registries.Mutex);
	Registries.GlobalTypes.Add(&Type);
}

UE::StandIn::FGlobalShaderTypeRegistration::~FGlobalShaderTypeRegistration()
{
	FShaderRegistries& Registries = ShaderRegistries();
	// Declared before the lock so that it is destroyed after it: the shader's destructor runs with
	// the mutex free.
	std::unique_ptr<FShader> Shader;
	std::lock_guard Lock(Registries.Mutex);
	Registries.GlobalTypes.Remove(&Type);
	if (const auto Made = Registries.GlobalShaders.find(&Type); Made != Registries.GlobalShaders.end())
	{
		Shader = std::move(Made->second);
		Registries.GlobalShaders.erase(Made);
	}
}

FShader* FGlobalShaderMap::GetShader(const FShaderType& Type)
{
	FShaderRegistries& Registries = ShaderRegistries();
	{
		std::lock_guard Lock(Registries.Mutex);
		if (!Registries.GlobalTypes.Contains(&Type)) return nullptr;
		if (const auto Made = Registries.GlobalShaders.find(&Type); Made != Registries.GlobalShaders.end()) return Made->second.get();
	}
	// Made outside the lock: a pixel shader looks up its work under it.
	std::unique_ptr<FShader> Shader(Type.Construct(FShaderType::FInitializer{EmptyShaderParameterMap, Type}));
	std::lock_guard Lock(Registries.Mutex);
	// Two threads can both make a shader for one type. The first one stored stays and both callers
	// get it; the other is destroyed on return, after the lock is released.
	return Registries.GlobalShaders.try_emplace(&Type, std::move(Shader)).first->second.get();
}

FGlobalShaderMap* GetGlobalShaderMap(ERHIFeatureLevel::Type)
{
	static FGlobalShaderMap Map;
	return &Map;
}
