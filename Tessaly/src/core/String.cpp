#include "Tessaly/String.h"

#include <cstddef>
#include <cstring>

struct StringLayout
{
    static_assert(offsetof(String, characters) == 0);
    static_assert(offsetof(String, length) == 8, "the engine modules read the length at offset 8");
};

namespace
{

[[noreturn]] void ThrowOutOfRange()
{
    throw 1;
}

// Every empty string shares this array, so the many empty fields of a record read out cost no
// allocation; nothing writes through it (every write is to an index below the length).
char EmptyText[1] = {'\0'};

// Copies exactly `count` bytes into a fresh array of count + 1 and terminates it.
char* Allocate(const char* source, uint32_t count)
{
    if (!count)
        return EmptyText;
    char* array = new char[count + 1];
    if (count)
        std::memcpy(array, source, count);
    array[count] = '\0';
    return array;
}

void Release(char* array)
{
    if (array != EmptyText)
        delete[] array;
}

uint32_t BoundedLength(const char* text, uint32_t limit)
{
    const void* nul = std::memchr(text, '\0', limit);
    return nul ? static_cast<uint32_t>(static_cast<const char*>(nul) - text) : limit;
}

}

String::String() : characters(Allocate(nullptr, 0)), length(0) {}

String::String(char c) : characters(Allocate(&c, 1)), length(1) {}

String::String(const char* text)
    : length(text ? static_cast<uint32_t>(std::strlen(text)) : 0)
{
    characters = Allocate(text, length);
}

String::String(const char* text, uint32_t limit)
    : length(text ? BoundedLength(text, limit) : 0)
{
    characters = Allocate(text, length);
}

String::String(const String& other) : characters(Allocate(other.characters, other.length)), length(other.length) {}

String::~String()
{
    Release(characters);
}

String& String::operator=(const String& other)
{
    if (this == &other)
        return *this;
    // A record read again into the same variable mostly holds texts of the same lengths.
    if (other.length == length)
    {
        if (length)
            std::memcpy(characters, other.characters, length);
        return *this;
    }
    char* copy = Allocate(other.characters, other.length);
    Release(characters);
    characters = copy;
    length = other.length;
    return *this;
}

String& String::operator+=(const String& other)
{
    const uint32_t otherLength = other.length;
    char* joined = new char[length + otherLength + 1];
    std::memcpy(joined, characters, length);
    std::memcpy(joined + length, other.characters, otherLength);
    joined[length + otherLength] = '\0';
    Release(characters);
    characters = joined;
    length += otherLength;
    return *this;
}

char String::operator[](uint32_t index) const
{
    if (index >= length)
        ThrowOutOfRange();
    return characters[index];
}

char& String::operator[](uint32_t index)
{
    if (index >= length)
        ThrowOutOfRange();
    return characters[index];
}

const char* String::c_str() const
{
    return characters;
}

uint32_t String::len() const
{
    return length;
}

int32_t String::index(char c) const
{
    const void* found = length ? std::memchr(characters, c, length) : nullptr;
    return found ? static_cast<int32_t>(static_cast<const char*>(found) - characters) : -1;
}

bool String::startswith(const String& prefix)
{
    const size_t prefixLength = std::strlen(prefix.characters);
    return std::strncmp(characters, prefix.characters, prefixLength) == 0;
}

namespace
{

template <typename Change>
void ChangeCase(char* characters, uint32_t length, uint32_t start, uint32_t end, Change change)
{
    if (start >= end || end > length)
        ThrowOutOfRange();
    for (uint32_t i = start; i < end; ++i)
        characters[i] = change(characters[i]);
}

char ToUpper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}

char ToLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

char Toggle(char c)
{
    return (c >= 'A' && c <= 'Z') ? ToLower(c) : ToUpper(c);
}

}

void String::upcase(uint32_t start, uint32_t end)
{
    ChangeCase(characters, length, start, end, ToUpper);
}

void String::downcase(uint32_t start, uint32_t end)
{
    ChangeCase(characters, length, start, end, ToLower);
}

void String::togglecase(uint32_t start, uint32_t end)
{
    ChangeCase(characters, length, start, end, Toggle);
}

void String::split(const char* delimiters, String* parts, uint32_t& count) const
{
    const uint32_t capacity = count;
    const String buffer(*this);
    const char* const separators = delimiters ? delimiters : "";

    // Tokens end at the first NUL, as the C tokeniser sees the buffer.
    const char* cursor = buffer.characters;
    uint32_t assigned = 0;
    while (*cursor)
    {
        cursor += std::strspn(cursor, separators);
        if (!*cursor)
            break;
        const size_t tokenLength = std::strcspn(cursor, separators);
        if (assigned < capacity)
            parts[assigned++] = String(cursor, static_cast<uint32_t>(tokenLength));
        cursor += tokenLength;
    }
    count = assigned;
}
