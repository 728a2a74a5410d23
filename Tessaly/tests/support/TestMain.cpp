#include <cstdlib>

#include <gtest/gtest.h>

#include "core/Main.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

// Every test process gets its own home: the per-user folder of the core never
// points at the real one.
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    TessalyTest::TempFolder home;
    setenv("HOME", home.Path().c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    setenv("APPDATA", (home / "appdata").c_str(), 1);
    unsetenv("appdata");
    // The core object logs what it finds at construction; build it here so no case
    // sees those lines as its own.
    Tessaly::Main::Get();
    TessalyTest::DrainLog();
    return RUN_ALL_TESTS();
}
