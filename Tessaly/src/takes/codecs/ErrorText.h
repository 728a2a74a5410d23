#pragma once

#include <cstring>

#include "takes/codecs/CodecsInterface.h"

namespace TessalyCodecs
{

// Puts text into the caller's error, cut to fit.
inline void SetErrorText(TessalyCodecsError* error, const char* text)
{
    if (error == nullptr)
        return;
    std::strncpy(error->Text, text, sizeof(error->Text) - 1);
    error->Text[sizeof(error->Text) - 1] = '\0';
}

}
