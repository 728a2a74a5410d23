// TOptional: a value that may be unset.
#pragma once

#include "Misc/AssertionMacros.h"

#include <optional>

template <typename OptionalType>
class TOptional
{
public:
	TOptional() = default;
	TOptional(const OptionalType& InValue) : Value(InValue) {}
	TOptional(OptionalType&& InValue) : Value(std::move(InValue)) {}

	bool IsSet() const { return Value.has_value(); }
	explicit operator bool() const { return IsSet(); }
	const OptionalType& GetValue() const { check(IsSet()); return *Value; }
	OptionalType& GetValue() { check(IsSet()); return *Value; }
	const OptionalType& Get(const OptionalType& DefaultValue) const { return IsSet() ? *Value : DefaultValue; }
	const OptionalType* GetPtrOrNull() const { return IsSet() ? &*Value : nullptr; }
	OptionalType* GetPtrOrNull() { return IsSet() ? &*Value : nullptr; }
	template <typename... Args>
	OptionalType& Emplace(Args&&... Arguments) { return Value.emplace(std::forward<Args>(Arguments)...); }
	void Reset() { Value.reset(); }
	const OptionalType& operator*() const { return GetValue(); }
	OptionalType& operator*() { return GetValue(); }
	const OptionalType* operator->() const { return &GetValue(); }
	OptionalType* operator->() { return &GetValue(); }
	bool operator==(const TOptional& Other) const { return Value == Other.Value; }

private:
	std::optional<OptionalType> Value;
};
