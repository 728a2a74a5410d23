/*
 * Joins the text in a loop, so building even a very deep document takes no recursion.
 */
#include "support/DeepDocument.h"

namespace TessalyTest
{

std::string DeepDocument(std::initializer_list<const char*> keyPath, int depth)
{
    std::string opening;
    for (const char* key : keyPath)
        opening += std::string("{\"") + key + "\": ";
    // Two keys and depth 5 leave 3 lists; depth must not be below the key count, as the
    // subtraction is unsigned.
    const size_t lists = static_cast<size_t>(depth) - keyPath.size();
    return opening + std::string(lists, '[') + std::string(lists, ']') + std::string(keyPath.size(), '}');
}

}
