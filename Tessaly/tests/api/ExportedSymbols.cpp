/*
 * Walks an ELF file from its header to the section headers, then to the first dynamic symbol table
 * and the string table that one links to, and collects the names other modules can bind to. Each
 * size and index taken from the file is checked before it is used to step through or index a
 * buffer. Failures go through one lambda that fills the error and returns an empty list; on
 * success the error keeps its earlier value.
 */
#include "api/ExportedSymbols.h"

#include <elf.h>

#include <algorithm>
#include <cstring>
#include <fstream>

namespace TessalyTest
{

namespace
{

class ElfFile
{
public:
    explicit ElfFile(const std::filesystem::path& path) : stream(path, std::ios::binary) {}

    explicit operator bool() const { return static_cast<bool>(stream); }

    template <typename Record>
    bool Read(uint64_t offset, Record& record)
    {
        return ReadBytes(offset, &record, sizeof record);
    }

    bool ReadBytes(uint64_t offset, void* destination, uint64_t size)
    {
        // A failed read leaves the stream failed, and seeking does not clear that, so later reads
        // on the same object fail too.
        stream.seekg(static_cast<std::streamoff>(offset));
        stream.read(static_cast<char*>(destination), static_cast<std::streamsize>(size));
        return static_cast<bool>(stream);
    }

    // A failed read and a section of size zero both give an empty vector, so a caller that must
    // tell them apart compares the result with sh_size.
    std::vector<char> ReadSection(const Elf64_Shdr& section)
    {
        std::vector<char> bytes(section.sh_size);
        if (!ReadBytes(section.sh_offset, bytes.data(), bytes.size()))
            bytes.clear();
        return bytes;
    }

private:
    std::ifstream stream;
};

bool IsExported(const Elf64_Sym& symbol)
{
    const unsigned char binding = ELF64_ST_BIND(symbol.st_info);
    const unsigned char visibility = ELF64_ST_VISIBILITY(symbol.st_other);
    // An undefined section index marks a symbol the library imports; local binding and hidden or
    // internal visibility keep a name inside it.
    return symbol.st_shndx != SHN_UNDEF && (binding == STB_GLOBAL || binding == STB_WEAK || binding == STB_GNU_UNIQUE) &&
           (visibility == STV_DEFAULT || visibility == STV_PROTECTED);
}

bool IsNativeElf64(const Elf64_Ehdr& header)
{
    // The structs are filled straight from the file's bytes, so class, byte order and section
    // header size must match them; the header loop also steps by that size.
    return std::memcmp(header.e_ident, ELFMAG, SELFMAG) == 0 && header.e_ident[EI_CLASS] == ELFCLASS64 &&
           header.e_ident[EI_DATA] == ELFDATA2LSB && header.e_shentsize == sizeof(Elf64_Shdr);
}

}

std::vector<std::string> ExportedSymbols(const std::filesystem::path& library, std::string& error)
{
    const auto fail = [&](const std::string& what) {
        error = library.string() + ": " + what;
        return std::vector<std::string>{};
    };
    ElfFile file(library);
    Elf64_Ehdr header{};
    if (!file || !file.Read(0, header))
        return fail("cannot be read");
    if (!IsNativeElf64(header))
        return fail("is no 64-bit little-endian ELF file");

    std::vector<Elf64_Shdr> sections(header.e_shnum);
    for (uint16_t i = 0; i < header.e_shnum; ++i)
        if (!file.Read(header.e_shoff + uint64_t{i} * sizeof(Elf64_Shdr), sections[i]))
            return fail("has a section header past its end");
    const auto dynamic =
        std::find_if(sections.begin(), sections.end(), [](const Elf64_Shdr& s) { return s.sh_type == SHT_DYNSYM; });
    if (dynamic == sections.end() || dynamic->sh_entsize != sizeof(Elf64_Sym) || dynamic->sh_link >= sections.size())
        return fail("has no dynamic symbol table");

    const std::vector<char> symbolBytes = file.ReadSection(*dynamic);
    const std::vector<char> names = file.ReadSection(sections[dynamic->sh_link]);
    if (symbolBytes.size() != dynamic->sh_size || names.empty())
        return fail("has a dynamic symbol table past its end");

    std::vector<std::string> exported;
    // The bound drops an incomplete last entry: with entries of 24 bytes, a table of 50 gives
    // offsets 0 and 24.
    for (size_t offset = 0; offset + sizeof(Elf64_Sym) <= symbolBytes.size(); offset += sizeof(Elf64_Sym))
    {
        Elf64_Sym symbol;
        // Copied out because a char buffer promises no alignment for the struct.
        std::memcpy(&symbol, symbolBytes.data() + offset, sizeof symbol);
        if (!IsExported(symbol))
            continue;
        if (symbol.st_name >= names.size())
            return fail("has a symbol name past its string table");
        const char* name = names.data() + symbol.st_name;
        // The length stops at the table's end, so a last name without a terminator is not read
        // past it.
        exported.emplace_back(name, strnlen(name, names.size() - symbol.st_name));
    }
    std::sort(exported.begin(), exported.end());
    // Removes neighbours only, hence the sort before it; one name can occur several times, for
    // instance under different symbol versions.
    exported.erase(std::unique(exported.begin(), exported.end()), exported.end());
    return exported;
}

}
