#pragma once

#include "Tessaly/Containers.h"
#include "takes/codecs/CodecsInterface.h"

namespace TessalyCodecs
{

// Puts text into the caller's error, cut to fit before a character that would not fit whole.
inline void SetErrorText(TessalyCodecsError* error, const char* text)
{
    if (error != nullptr)
        Tessaly::CopyFixedText(error->Text, text);
}

}
