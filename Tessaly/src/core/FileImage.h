#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Tessaly
{

// A file's bytes as runs: small ones it holds, large ones it points at in memory that stays
// unchanged until the file is written, so a large file is written without being copied first.
class FileImage
{
public:
    FileImage() = default;
    // Points at the bytes.
    explicit FileImage(std::string_view bytes) { Refer(bytes); }

    // Copies the bytes in.
    void Append(std::string_view bytes);
    // Takes the bytes over.
    void Hold(std::string&& bytes);
    void Refer(std::string_view bytes);

    template <typename T>
        requires std::is_trivially_copyable_v<T>
    void AppendValue(const T& value)
    {
        Append(std::string_view(reinterpret_cast<const char*>(&value), sizeof(T)));
    }

    size_t Size() const;
    std::string Join() const;
    // The runs in order; valid while the image and the memory it points at stay unchanged.
    std::vector<std::string_view> Runs() const;

private:
    struct Run
    {
        std::string Held;
        std::string_view Referred;
        bool IsHeld = true;

        std::string_view Bytes() const { return IsHeld ? std::string_view(Held) : Referred; }
    };

    std::vector<Run> Parts;
};

}
