#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace Tessaly::WebRTC
{

// The core's log levels (core/Log.h): the core logs each line it receives at the level it came with.
namespace LogLevel
{
constexpr uint8_t Error = 0;
constexpr uint8_t Warning = 1;
constexpr uint8_t Info = 2;
}

// Where the process's log lines go: to the core over the control channel once it is up; until
// then, and after a broken channel, to stderr.
using LogSink = std::function<void(uint8_t level, const std::string& text)>;
void SetLogSink(LogSink sink);

void Log(uint8_t level, const std::string& text);

}
