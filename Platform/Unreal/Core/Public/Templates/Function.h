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
