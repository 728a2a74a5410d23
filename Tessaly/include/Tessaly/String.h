#pragma once

#include <cstdint>
#include <cstring>

#include "Tessaly/Export.h"

// The core's own byte string. Every array is allocated and released by the core
// library, so a String built on one side of the C API may be freed on the other.
// Out-of-range indexes and case ranges throw the int 1.
class TESSALY_EXPORT String
{
public:
    String();
    explicit String(char c);
    String(const char* text);
    String(const char* text, uint32_t limit);
    String(const String& other);
    ~String();

    String& operator=(const String& other);
    String& operator+=(const String& other);

    char operator[](uint32_t index) const;
    char& operator[](uint32_t index);

    const char* c_str() const;
    uint32_t len() const;

    int32_t index(char c) const;
    bool startswith(const String& prefix);
    void upcase(uint32_t start, uint32_t end);
    void downcase(uint32_t start, uint32_t end);
    void togglecase(uint32_t start, uint32_t end);
    void split(const char* delimiters, String* parts, uint32_t& count) const;

    String operator+(const String& other) const
    {
        String result(*this);
        result += other;
        return result;
    }

    String operator+(const char* text) const { return *this + String(text); }

    bool operator==(const String& other) const
    {
        return length == other.length && std::memcmp(characters, other.characters, length) == 0;
    }
    bool operator==(const char* text) const { return *this == String(text); }
    bool operator!=(const String& other) const { return !(*this == other); }

    // Letters compare without regard to case unless they are the same letter;
    // every other byte compares as a signed char. A proper prefix sorts first.
    bool operator>(const String& other) const
    {
        const uint32_t shorter = length < other.length ? length : other.length;
        for (uint32_t i = 0; i < shorter; ++i)
        {
            const signed char a = static_cast<signed char>(characters[i]);
            const signed char b = static_cast<signed char>(other.characters[i]);
            if (a == b)
                continue;
            if (IsAsciiLetter(a) && IsAsciiLetter(b) && (a & ~0x20) != (b & ~0x20))
                return (a & ~0x20) > (b & ~0x20);
            return a > b;
        }
        return length > other.length;
    }
    bool operator<(const String& other) const { return !(*this == other) && !(*this > other); }

private:
    static bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

    friend struct StringLayout;

    char* characters;
    uint32_t length;
};

static_assert(sizeof(String) == 16, "String crosses the C API: 16 bytes");
static_assert(alignof(String) == 8);
