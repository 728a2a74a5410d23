#include <dlfcn.h>

#include <memory>

#include <gtest/gtest.h>

// Loads the built library by path, as the runtime module does, and checks what it
// shows to its host.
namespace
{

struct LibraryCloser
{
    void operator()(void* handle) const { dlclose(handle); }
};

std::unique_ptr<void, LibraryCloser> LoadTessaly()
{
    return std::unique_ptr<void, LibraryCloser>(dlopen(TESSALY_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL));
}

}

TEST(LibraryExports, CApiAndStringAreVisibleInternalsAreHidden)
{
    auto library = LoadTessaly();
    ASSERT_TRUE(library) << dlerror();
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
    using SizeFunction = uint32_t (*)();
    using MessageFunction = bool (*)(char*, uint32_t*, uint8_t*);
    auto size = reinterpret_cast<SizeFunction>(dlsym(library.get(), "LOG_GetNextMessageSize"));
    auto message = reinterpret_cast<MessageFunction>(dlsym(library.get(), "LOG_GetNextMessage"));
    ASSERT_TRUE(size && message);

    char buffer[512];
    uint32_t length = sizeof buffer;
    uint8_t level = 0;
    ASSERT_EQ(size(), 0u);
    EXPECT_FALSE(message(buffer, &length, &level));
    ASSERT_GT(size(), 0u);
    length = sizeof buffer;
    ASSERT_TRUE(message(buffer, &length, &level));
    EXPECT_EQ(level, 1);
    EXPECT_NE(std::string(buffer).find("Tried to get next log message although there is none!"), std::string::npos);
}
