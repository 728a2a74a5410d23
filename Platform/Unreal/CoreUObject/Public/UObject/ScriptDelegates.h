// Dynamic (script) delegates: bound to an object and the name of one of its reflected functions,
// and run through ProcessEvent with the function's parameter struct. They hold the object weakly:
// a binding whose object is gone, or whose object no longer has the function, is not bound and
// does nothing when executed through ExecuteIfBound or Broadcast.
#pragma once

#include "UObject/Class.h"
#include "UObject/WeakObjectPtr.h"

#include <memory>
#include <new>
#include <utility>

class COREUOBJECT_API FScriptDelegate
{
public:
	void BindUFunction(UObject* InObject, const FName& InFunctionName);
	// The object lives and has the function.
	bool IsBound() const;
	bool IsBoundToObject(const void* InObject) const { return IsBound() && Object.Get() == InObject; }
	void Unbind();
	void Clear() { Unbind(); }
	UObject* GetUObject() const { return Object.Get(); }
	FName GetFunctionName() const { return FunctionName; }

	// Runs the bound function on Parameters, its parameter struct; a checked failure when unbound.
	template <typename UObjectTemplate = UObject>
	void ProcessDelegate(void* Parameters) const { ProcessDelegateInternal(Parameters); }

	bool operator==(const FScriptDelegate& Other) const { return Object == Other.Object && FunctionName == Other.FunctionName; }
	bool operator!=(const FScriptDelegate& Other) const { return !(*this == Other); }

private:
	void ProcessDelegateInternal(void* Parameters) const;

	FWeakObjectPtr Object;
	FName FunctionName;
};

// Bindings are called in the order they were added; one added or removed during a broadcast
// takes effect from the next broadcast.
class COREUOBJECT_API FMulticastScriptDelegate
{
public:
	void Add(const FScriptDelegate& Delegate);
	void AddUnique(const FScriptDelegate& Delegate);
	bool Contains(const FScriptDelegate& Delegate) const { return InvocationList.Contains(Delegate); }
	void Remove(const FScriptDelegate& Delegate);
	void Remove(const UObject* InObject, FName InFunctionName);
	void RemoveAll(const UObject* InObject);
	void Clear() { InvocationList.Empty(); }
	bool IsBound() const;

	template <typename UObjectTemplate = UObject>
	void ProcessMulticastDelegate(void* Parameters) const { ProcessMulticastDelegateInternal(Parameters); }

private:
	void ProcessMulticastDelegateInternal(void* Parameters) const;

	TArray<FScriptDelegate> InvocationList;
};

namespace UE::CodeGen
{
	// Copies Params into a parameter struct of Function's layout, lets Run process it, copies the
	// out parameters back and returns the return value.
	template <typename Return, typename... Args>
	struct TDynamicCall
	{
		using FLayout = typename TParmsLayoutOf<Return, Args...>::Type;

		template <typename RunType>
		static Return Call(RunType&& Run, Args... Params)
		{
			alignas(FLayout::Alignment) uint8 Buffer[FLayout::Size > 0 ? FLayout::Size : 1];
			return CallOn(Buffer, std::forward<RunType>(Run), std::index_sequence_for<Args...>{}, Params...);
		}

	private:
		template <typename RunType, size_t... I>
		static Return CallOn(uint8* Buffer, RunType&& Run, std::index_sequence<I...>, Args... Params)
		{
			(new (Buffer + FLayout::Offset(int32(I))) std::decay_t<Args>(Params), ...);
			if constexpr (!std::is_void_v<Return>) new (Buffer + FLayout::Offset(int32(sizeof...(Args)))) std::decay_t<Return>();
			Run(static_cast<void*>(Buffer));
			(CopyOut<Args>(Params, Buffer + FLayout::Offset(int32(I))), ...);
			(std::destroy_at(reinterpret_cast<std::decay_t<Args>*>(Buffer + FLayout::Offset(int32(I)))), ...);
			if constexpr (!std::is_void_v<Return>)
			{
				using R = std::decay_t<Return>;
				R* Slot = reinterpret_cast<R*>(Buffer + FLayout::Offset(int32(sizeof...(Args))));
				R Result = std::move(*Slot);
				std::destroy_at(Slot);
				return Result;
			}
		}

		template <typename Arg>
		static void CopyOut(Arg& Param, uint8* Slot)
		{
			if constexpr (std::is_lvalue_reference_v<Arg> && !std::is_const_v<std::remove_reference_t<Arg>>) Param = *reinterpret_cast<std::decay_t<Arg>*>(Slot);
		}
	};
}

template <typename FuncType>
class TBaseDynamicDelegate;

template <typename Return, typename... Args>
class TBaseDynamicDelegate<Return(Args...)> : public FScriptDelegate
{
public:
	using FuncType = Return(Args...);

	Return Execute(Args... Params) const
	{
		checkf(IsBound(), "Execute called on an unbound dynamic delegate");
		return UE::CodeGen::TDynamicCall<Return, Args...>::Call([this](void* Parms) { ProcessDelegate<UObject>(Parms); }, Params...);
	}

	template <typename R = Return>
	std::enable_if_t<std::is_void_v<R>, bool> ExecuteIfBound(Args... Params) const
	{
		if (!IsBound()) return false;
		Execute(Params...);
		return true;
	}
};

template <typename FuncType>
class TBaseDynamicMulticastDelegate;

template <typename... Args>
class TBaseDynamicMulticastDelegate<void(Args...)> : public FMulticastScriptDelegate
{
public:
	using FuncType = void(Args...);

	void Broadcast(Args... Params) const
	{
		UE::CodeGen::TDynamicCall<void, Args...>::Call([this](void* Parms) { ProcessMulticastDelegate<UObject>(Parms); }, Params...);
	}
};

// The header tool writes, for the line of each declaration, the declaration of the function that
// builds the delegate's signature (Z_Signature_<Name>).
#define UE_DYNAMIC_DELEGATE_CLASS(Name, ...) BODY_MACRO_COMBINE(CURRENT_FILE_ID, _, __LINE__, _DELEGATE) class Name : public __VA_ARGS__ { public: static UFunction* GetSignatureFunction() { return Z_Signature_##Name(); } };

#define DECLARE_DYNAMIC_DELEGATE(Name) UE_DYNAMIC_DELEGATE_CLASS(Name, TBaseDynamicDelegate<void()>)
#define DECLARE_DYNAMIC_DELEGATE_OneParam(Name, T1, N1) UE_DYNAMIC_DELEGATE_CLASS(Name, TBaseDynamicDelegate<void(T1)>)
#define DECLARE_DYNAMIC_DELEGATE_TwoParams(Name, T1, N1, T2, N2) UE_DYNAMIC_DELEGATE_CLASS(Name, TBaseDynamicDelegate<void(T1, T2)>)
#define DECLARE_DYNAMIC_DELEGATE_ThreeParams(Name, T1, N1, T2, N2, T3, N3) UE_DYNAMIC_DELEGATE_CLASS(Name, TBaseDynamicDelegate<void(T1, T2, T3)>)
#define DECLARE_DYNAMIC_DELEGATE_RetVal(R, Name) UE_DYNAMIC_DELEGATE_CLASS(Name, TBaseDynamicDelegate<R()>)
#define DECLARE_DYNAMIC_DELEGATE_RetVal_OneParam(R, Name, T1, N1) UE_DYNAMIC_DELEGATE_CLASS(Name, TBaseDynamicDelegate<R(T1)>)
#define DECLARE_DYNAMIC_DELEGATE_RetVal_TwoParams(R, Name, T1, N1, T2, N2) UE_DYNAMIC_DELEGATE_CLASS(Name, TBaseDynamicDelegate<R(T1, T2)>)
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE(Name) UE_DYNAMIC_DELEGATE_CLASS(Name, TBaseDynamicMulticastDelegate<void()>)
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(Name, T1, N1) UE_DYNAMIC_DELEGATE_CLASS(Name, TBaseDynamicMulticastDelegate<void(T1)>)
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(Name, T1, N1, T2, N2) UE_DYNAMIC_DELEGATE_CLASS(Name, TBaseDynamicMulticastDelegate<void(T1, T2)>)
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(Name, T1, N1, T2, N2, T3, N3) UE_DYNAMIC_DELEGATE_CLASS(Name, TBaseDynamicMulticastDelegate<void(T1, T2, T3)>)
