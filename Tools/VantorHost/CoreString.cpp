// The host does not link libTessaly: the String members it uses are thunks that bind
// to the loaded library's own on first use, the Linux form of the engine's
// delay-loaded imports. The library must have been loaded with RTLD_GLOBAL first.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

#include "Tessaly/String.h"

namespace
{

template <typename Function>
Function Bind(const char* symbol)
{
    void* found = dlsym(RTLD_DEFAULT, symbol);
    if (!found)
    {
        std::fprintf(stderr, "The core library lacks '%s'; load it before using String.\n", symbol);
        std::abort();
    }
    return reinterpret_cast<Function>(found);
}

}

String::String()
{
    static const auto construct = Bind<void (*)(String*)>("_ZN6StringC1Ev");
    construct(this);
}

String::String(const char* text)
{
    static const auto construct = Bind<void (*)(String*, const char*)>("_ZN6StringC1EPKc");
    construct(this, text);
}

String::String(const String& other)
{
    static const auto construct = Bind<void (*)(String*, const String&)>("_ZN6StringC1ERKS_");
    construct(this, other);
}

String::~String()
{
    static const auto destroy = Bind<void (*)(String*)>("_ZN6StringD1Ev");
    destroy(this);
}

String& String::operator=(const String& other)
{
    static const auto assign = Bind<String& (*)(String*, const String&)>("_ZN6StringaSERKS_");
    return assign(this, other);
}

const char* String::c_str() const
{
    static const auto text = Bind<const char* (*)(const String*)>("_ZNK6String5c_strEv");
    return text(this);
}
