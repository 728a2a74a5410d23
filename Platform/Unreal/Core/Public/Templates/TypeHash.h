// GetTypeHash for the built-in types; engine types add their own overloads.
#pragma once

#include "CoreTypes.h"

#include <bit>
#include <type_traits>

inline uint32 HashCombine(uint32 A, uint32 C)
{
	uint32 B = 0x9e3779b9;
	A += B;
	A -= B; A -= C; A ^= (C >> 13);
	B -= C; B -= A; B ^= (A << 8);
	C -= A; C -= B; C ^= (B >> 13);
	A -= B; A -= C; A ^= (C >> 12);
	B -= C; B -= A; B ^= (A << 16);
	C -= A; C -= B; C ^= (B >> 5);
	A -= B; A -= C; A ^= (C >> 3);
	B -= C; B -= A; B ^= (A << 10);
	C -= A; C -= B; C ^= (B >> 15);
	return C;
}

template <typename T>
inline std::enable_if_t<std::is_integral_v<T> || std::is_enum_v<T>, uint32> GetTypeHash(T Value)
{
	const uint64 Bits = static_cast<uint64>(Value);
	return static_cast<uint32>(Bits) ^ static_cast<uint32>(Bits >> 32);
}

// Floats hash their bit pattern, so +0 and -0 hash apart as in the engine.
inline uint32 GetTypeHash(float Value) { return std::bit_cast<uint32>(Value); }
inline uint32 GetTypeHash(double Value) { return GetTypeHash(std::bit_cast<uint64>(Value)); }

inline uint32 GetTypeHash(const void* Pointer)
{
	return GetTypeHash(reinterpret_cast<uintptr_t>(Pointer) >> 4);
}
