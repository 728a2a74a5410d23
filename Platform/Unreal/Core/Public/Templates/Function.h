// TFunction: a copyable callable.
#pragma once

#include <functional>

template <typename FuncType>
class TFunction;

template <typename RetType, typename... ParamTypes>
class TFunction<RetType(ParamTypes...)> : public std::function<RetType(ParamTypes...)>
{
public:
	using std::function<RetType(ParamTypes...)>::function;
	bool IsSet() const { return static_cast<bool>(*this); }
};

// TUniqueFunction: a callable that is moved, not copied. The stand-in keeps it on std::function,
// so the callables handed to it must also be copyable.
template <typename FuncType>
class TUniqueFunction : public TFunction<FuncType>
{
public:
	using TFunction<FuncType>::TFunction;
};

// TFunctionRef: a callable borrowed for the length of a call.
template <typename FuncType>
class TFunctionRef : public TFunction<FuncType>
{
public:
	using TFunction<FuncType>::TFunction;
};
