#pragma once

#include "FbxElement.h"

class FbxScene;

namespace FbxFile
{

constexpr uint32_t Version = 7400;

// The whole file's tree for a scene: header, settings, objects, connections and takes.
Element BuildDocument(const FbxScene& scene);

}
