#pragma once

#include <string>
#include <vector>

#include "FbxProperty.h"

namespace FbxFile
{

// The properties with the SDK's default values that the definitions give every object of a class
// ("FbxCamera", "FbxNode" ...): what a reader takes for a property an object does not write.
// Empty for a class without a template.
const std::vector<FbxPropertyData>& PropertyTemplate(const std::string& className);

}
