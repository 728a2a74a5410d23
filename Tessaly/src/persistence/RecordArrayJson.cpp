/*
 * Turns a list's used floats into a JSON array; null storage gives an empty one.
 */
#include "persistence/RecordArrayJson.h"

namespace Tessaly
{

nlohmann::json FloatListToJSON(const DynamicArray<float>& list)
{
    nlohmann::json result = nlohmann::json::array();
    for (const float value : UsedElements(list))
        result.push_back(FloatToJSON(value));
    return result;
}

}
