// The bitwise operators of an enum class used as a set of flags.
#pragma once

#include <type_traits>

#define ENUM_CLASS_FLAGS(Enum) \
	inline constexpr Enum operator|(Enum A, Enum B) { return Enum(std::underlying_type_t<Enum>(A) | std::underlying_type_t<Enum>(B)); } \
	inline constexpr Enum operator&(Enum A, Enum B) { return Enum(std::underlying_type_t<Enum>(A) & std::underlying_type_t<Enum>(B)); } \
	inline constexpr Enum operator^(Enum A, Enum B) { return Enum(std::underlying_type_t<Enum>(A) ^ std::underlying_type_t<Enum>(B)); } \
	inline constexpr Enum operator~(Enum A) { return Enum(~std::underlying_type_t<Enum>(A)); } \
	inline Enum& operator|=(Enum& A, Enum B) { return A = A | B; } \
	inline Enum& operator&=(Enum& A, Enum B) { return A = A & B; } \
	inline constexpr bool operator!(Enum A) { return !std::underlying_type_t<Enum>(A); }

template <typename Enum>
constexpr bool EnumHasAnyFlags(Enum Flags, Enum Contains)
{
	return (std::underlying_type_t<Enum>(Flags) & std::underlying_type_t<Enum>(Contains)) != 0;
}
template <typename Enum>
constexpr bool EnumHasAllFlags(Enum Flags, Enum Contains)
{
	return (std::underlying_type_t<Enum>(Flags) & std::underlying_type_t<Enum>(Contains)) == std::underlying_type_t<Enum>(Contains);
}
