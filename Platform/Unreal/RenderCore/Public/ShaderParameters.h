// A shader's parameters, bound by name to what the compiled shader has.
#pragma once

#include "Shader.h"

class FShaderParameter
{
public:
	void Bind(const FShaderParameterMap&, const TCHAR* ParameterName) { Name = ParameterName; }
	bool IsBound() const { return !Name.IsEmpty(); }
	const FString& GetName() const { return Name; }

private:
	FString Name;
};

class FShaderResourceParameter
{
public:
	void Bind(const FShaderParameterMap&, const TCHAR* ParameterName) { Name = ParameterName; }
	bool IsBound() const { return !Name.IsEmpty(); }
	const FString& GetName() const { return Name; }

private:
	FString Name;
};
