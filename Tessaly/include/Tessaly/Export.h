#pragma once

// The library is built with hidden visibility; only what carries this mark is
// reachable by the engine modules.
#define TESSALY_EXPORT __attribute__((visibility("default")))

#define TESSALY_C_API extern "C" TESSALY_EXPORT
