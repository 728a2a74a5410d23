/*
 * Checks from outside what the built shared library offers to a host. Two cases load it with
 * dlopen and look up or call symbols by name; the others read its export table through
 * TessalyTest::ExportedSymbols and hold it against a committed text list or a naming rule. The
 * comparison runs on sorted sequences, so the differences in both directions come from one helper
 * and are printed with demangled names, ready for updating the list.
 */
#include <cxxabi.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Tessaly/API/LogApi.h"
#include "api/ExportedSymbols.h"

// Loads the built library by path, as the runtime module does, and checks what it
// shows to its host.
namespace
{

struct LibraryCloser
{
    // unique_ptr runs its deleter only for a non-null handle, so a failed dlopen never reaches
    // dlclose.
    void operator()(void* handle) const { dlclose(handle); }
};

std::unique_ptr<void, LibraryCloser> LoadTessaly()
{
    // RTLD_NOW resolves every undefined function at load time, so a missing dependency fails here
    // and not at a later call. RTLD_LOCAL keeps the symbols out of the global scope; they are
    // reached through the handle.
    return std::unique_ptr<void, LibraryCloser>(dlopen(TESSALY_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL));
}

// The committed list of the library's exports, one symbol a line, in file order.
std::vector<std::string> ListedExports()
{
    std::ifstream file(TESSALY_EXPORT_LIST);
    // ASSERT_ macros need a function that returns void, so a missing list is recorded as a failure
    // and the caller goes on with an empty vector.
    EXPECT_TRUE(file) << "cannot read " << TESSALY_EXPORT_LIST;
    std::vector<std::string> symbols;
    for (std::string line; std::getline(file, line);)
        symbols.push_back(line);
    return symbols;
}

std::vector<std::string> LibraryExports()
{
    std::string error;
    std::vector<std::string> symbols = TessalyTest::ExportedSymbols(TESSALY_LIBRARY_PATH, error);
    EXPECT_FALSE(symbols.empty()) << error;
    return symbols;
}

// The C++ name of a mangled symbol; empty for a C name.
std::string Demangled(const std::string& symbol)
{
    int status = 0;
    // The demangler returns a buffer from malloc, hence std::free as the deleter. For a name that
    // is not mangled it returns null and a status other than 0.
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(symbol.c_str(), nullptr, nullptr, &status),
                                                           &std::free);
    return status == 0 ? name.get() : "";
}

// Whatever is in `from` and not in `without`, both sorted.
std::vector<std::string> Difference(const std::vector<std::string>& from, const std::vector<std::string>& without)
{
    std::vector<std::string> difference;
    // Both ranges need the same ordering. Repeats count: a symbol listed twice and exported once
    // comes out once as missing.
    std::set_difference(from.begin(), from.end(), without.begin(), without.end(), std::back_inserter(difference));
    return difference;
}

std::string Lines(const char* heading, const char* mark, const std::vector<std::string>& symbols)
{
    if (symbols.empty())
        return "";
    std::string text = std::string(heading) + "\n";
    for (const std::string& symbol : symbols)
    {
        const std::string name = Demangled(symbol);
        text += "  " + std::string(mark) + " " + symbol + (name.empty() ? "" : "    " + name) + "\n";
    }
    return text;
}

bool StartsWith(const std::string& text, const char* prefix)
{
    // Searching backwards from position 0 can match only at the start, so the rest of the text is
    // not scanned.
    return text.rfind(prefix, 0) == 0;
}

}

TEST(LibraryExports, CApiAndStringAreVisibleInternalsAreHidden)
{
    auto library = LoadTessaly();
    ASSERT_TRUE(library) << dlerror();
    // C1 and D1 are the complete-object constructor and destructor; the last three are the const
    // members c_str, len and operator[](unsigned int).
    for (const char* symbol : {"LOG_GetNextMessageSize", "LOG_GetNextMessage", "_ZN6StringC1EPKc", "_ZN6StringD1Ev",
                               "_ZNK6String5c_strEv", "_ZNK6String3lenEv", "_ZNK6StringixEj"})
        EXPECT_NE(dlsym(library.get(), symbol), nullptr) << symbol;
    EXPECT_EQ(dlsym(library.get(), "_ZN7Tessaly8LogQueue4PushERKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEERKh"),
              nullptr);
}

TEST(LibraryExports, HostDrainsLogThroughLoadedLibrary)
{
    auto library = LoadTessaly();
    ASSERT_TRUE(library) << dlerror();
    // Taking the pointer type from the declaration keeps the call in step with the header when a
    // signature changes.
    auto size = reinterpret_cast<decltype(&Tessaly::API::LOG_GetNextMessageSize)>(
        dlsym(library.get(), "LOG_GetNextMessageSize"));
    auto message =
        reinterpret_cast<decltype(&Tessaly::API::LOG_GetNextMessage)>(dlsym(library.get(), "LOG_GetNextMessage"));
    ASSERT_TRUE(size && message);

    char buffer[512];
    uint32_t length = sizeof buffer;
    uint8_t level = 0;
    // The freshly loaded library starts with an empty queue. The failed fetch below queues its own
    // complaint, and that complaint is the message the second fetch reads.
    ASSERT_EQ(size(), 0u);
    EXPECT_FALSE(message(buffer, &length, &level));
    ASSERT_GT(size(), 0u);
    length = sizeof buffer;
    ASSERT_TRUE(message(buffer, &length, &level));
    EXPECT_EQ(level, 1);
    EXPECT_NE(std::string(buffer).find("Tried to get next log message although there is none!"), std::string::npos);
}

TEST(LibraryExports, ExportsExactlyTheCommittedList)
{
    const std::vector<std::string> exported = LibraryExports();
    std::vector<std::string> listed = ListedExports();
    // Sorted here so that a list in the wrong order does not show up as missing symbols; the order
    // has its own test. The exported names go into the comparison as they come, so the reader must
    // return them sorted.
    std::sort(listed.begin(), listed.end());
    const std::vector<std::string> missing = Difference(listed, exported);
    const std::vector<std::string> unexpected = Difference(exported, listed);
    EXPECT_TRUE(missing.empty() && unexpected.empty())
        << "The library's exports differ from " << TESSALY_EXPORT_LIST
        << "; a change that adds or removes an export updates the list.\n"
        << Lines("Missing (listed, not exported):", "-", missing)
        << Lines("Unexpected (exported, not listed):", "+", unexpected);
}

TEST(LibraryExports, CommittedListIsSortedWithoutDuplicatesOrBlankLines)
{
    const std::vector<std::string> listed = ListedExports();
    ASSERT_FALSE(listed.empty());
    for (size_t line = 0; line < listed.size(); ++line)
    {
        EXPECT_FALSE(listed[line].empty()) << "blank line " << line + 1;
        if (line > 0)
        {
            // Strictly less also catches equal neighbours. The order is by character code, so
            // "LOG_" names stand before "_Z" names.
            EXPECT_LT(listed[line - 1], listed[line]) << "line " << line + 1 << " is out of order or repeated";
        }
    }
}

TEST(LibraryExports, CppExportsAreOnlyStringMembersAndApiFunctions)
{
    for (const std::string& symbol : LibraryExports())
    {
        if (!StartsWith(symbol, "_Z"))
            continue;
        const std::string name = Demangled(symbol);
        // The demangled name of a plain function starts with its scope, while a vtable or type
        // info reads "vtable for ..." or "typeinfo for ..." and would fail here.
        EXPECT_TRUE(StartsWith(name, "String::") || StartsWith(name, "Tessaly::API::")) << symbol << "    " << name;
    }
}

TEST(LibraryExports, SymbolReaderRefusesFileThatIsNoLibrary)
{
    std::string error;
    // The text list serves as a file that can be read but is not ELF, which separates this error
    // from the one for a missing file below.
    EXPECT_TRUE(TessalyTest::ExportedSymbols(TESSALY_EXPORT_LIST, error).empty());
    EXPECT_NE(error.find("is no 64-bit little-endian ELF file"), std::string::npos) << error;
    EXPECT_TRUE(TessalyTest::ExportedSymbols("/nonexistent/libTessaly.so", error).empty());
    EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;
}
