#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "NatNetClient.h"

// The stand-in's datagrams, shared by its client and its test server: a four-byte tag, then
// fixed-width fields in host order (both ends run on this machine).
namespace NatNetWire
{

constexpr char ConnectTag[4] = {'N', 'N', 'C', '1'};
constexpr char AnswerTag[4] = {'N', 'N', 'S', '1'};
constexpr char LeaveTag[4] = {'N', 'N', 'X', '1'};
constexpr char FrameTag[4] = {'N', 'N', 'F', '1'};

bool HasTag(const char* data, size_t size, const char (&tag)[4]);

std::string EncodeFrame(const sFrameOfMocapData& frame);
// False for anything but a whole frame datagram; more bodies than fit are dropped.
bool DecodeFrame(const char* data, size_t size, sFrameOfMocapData& frame);

}
