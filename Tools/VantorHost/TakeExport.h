#pragma once

#include <cstdint>
#include <filesystem>

#include "CoreLibrary.h"

// The export step of the runtime module, headless: the take is exported as an FBX file and as
// a PNG sequence rendered by the viewport, driven tick by tick through the EXP_ protocol. The
// progress and the files are printed; true when both exports wrote every file.
bool ExportTake(const CoreLibrary& library, uint32_t takeId, const std::filesystem::path& folder);
