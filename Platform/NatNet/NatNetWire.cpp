/*
 * Turns frames into datagrams and back by copying field after field in one fixed order, which
 * EncodeFrame and DecodeFrame must keep alike. The fields are packed without the padding of the
 * structs, so lengths come from the two size constants.
 */
#include "NatNetWire.h"

#include <algorithm>
#include <cstring>

namespace NatNetWire
{

namespace
{

// 34 bytes with a 4-byte float; after the 16-byte head, a frame of two bodies takes 16 + 2 * 34 =
// 84 bytes.
constexpr size_t BodySize = sizeof(int32_t) + 7 * sizeof(float) + sizeof(int16_t);
constexpr size_t HeadSize = 4 + sizeof(double) + sizeof(int32_t);

template <typename Value>
void Put(std::string& out, const Value& value)
{
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

template <typename Value>
void Take(const char*& in, Value& value)
{
    // Copied bytewise because a packed field can lie at an unaligned address.
    std::memcpy(&value, in, sizeof value);
    in += sizeof value;
}

}

bool HasTag(const char* data, size_t size, const char (&tag)[4])
{
    return size >= 4 && std::memcmp(data, tag, 4) == 0;
}

std::string EncodeFrame(const sFrameOfMocapData& frame)
{
    const int32_t count = std::clamp(frame.nRigidBodies, 0, MaxRigidBodies);
    std::string out(FrameTag, 4);
    Put(out, frame.fTimestamp);
    Put(out, count);
    for (int32_t i = 0; i < count; ++i)
    {
        const sRigidBodyData& body = frame.RigidBodies[i];
        Put(out, body.ID);
        for (float value : {body.x, body.y, body.z, body.qx, body.qy, body.qz, body.qw})
            Put(out, value);
        Put(out, body.params);
    }
    return out;
}

bool DecodeFrame(const char* data, size_t size, sFrameOfMocapData& frame)
{
    if (size < HeadSize || !HasTag(data, size, FrameTag))
        return false;
    const char* in = data + 4;
    int32_t count = 0;
    Take(in, frame.fTimestamp);
    Take(in, count);
    // Dividing the bytes left avoids a product that a huge count could overflow: 84 bytes leave
    // 68, room for 2 bodies, so a count of 3 is refused.
    if (count < 0 || (size - HeadSize) / BodySize < static_cast<size_t>(count))
        return false;
    // The length was checked for the full count; bodies past the array's size are just left
    // unread.
    frame.nRigidBodies = std::min(count, MaxRigidBodies);
    for (int32_t i = 0; i < frame.nRigidBodies; ++i)
    {
        sRigidBodyData& body = frame.RigidBodies[i];
        Take(in, body.ID);
        for (float* value : {&body.x, &body.y, &body.z, &body.qx, &body.qy, &body.qz, &body.qw})
            Take(in, *value);
        Take(in, body.params);
    }
    return true;
}

}
