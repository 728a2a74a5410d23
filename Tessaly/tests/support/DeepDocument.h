#pragma once

#include <initializer_list>
#include <string>

namespace TessalyTest
{

// A settings document whose member at the end of the key path is a list of empty lists inside
// each other, so that the whole document is nested depth levels deep (itself being the first).
std::string DeepDocument(std::initializer_list<const char*> keyPath, int depth);

// List members that the readers copy element by element.
inline constexpr std::initializer_list<const char*> DeepCameraFormats = {"CameraProfile", "1_Cam", "OutputFormats"};
inline constexpr std::initializer_list<const char*> DeepChromaKeyParams = {"SimulcamMedia", "ChromaKeyParams"};

// Deep enough to overflow the stack of any reader that recursed through it.
constexpr int FarTooDeep = 200000;

// The one line a reader gives for a document nested too deep.
inline constexpr char TooDeepMessage[] = "The settings document is nested more than 64 levels deep; nothing was loaded.";

}
