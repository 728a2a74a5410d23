// check, verify and ensure: a failed check logs and aborts; a failed ensure logs once and goes on.
#pragma once

#include "CoreTypes.h"

struct CORE_API FDebug
{
	[[noreturn]] static void AssertFailed(const char* Expression, const char* File, int32 Line, const char* Message = "");
	// Returns false so that ensure() can be used in a condition.
	static bool EnsureFailed(const char* Expression, const char* File, int32 Line, const char* Message = "");
};

#define check(expr) ((expr) ? (void)0 : FDebug::AssertFailed(#expr, __FILE__, __LINE__))
#define checkf(expr, ...) ((expr) ? (void)0 : FDebug::AssertFailed(#expr, __FILE__, __LINE__, #__VA_ARGS__))
#define verify(expr) check(expr)
#define checkNoEntry() FDebug::AssertFailed("Enclosing block should never be called", __FILE__, __LINE__)
#define ensure(expr) (static_cast<bool>(expr) || [](const char* File, int32 Line) { \
	static bool bReported = false; \
	if (!bReported) { bReported = true; FDebug::EnsureFailed(#expr, File, Line); } \
	return false; }(__FILE__, __LINE__))
#define ensureMsgf(expr, ...) ensure(expr)
#define ensureAlways(expr) (static_cast<bool>(expr) || FDebug::EnsureFailed(#expr, __FILE__, __LINE__))
