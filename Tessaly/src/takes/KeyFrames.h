/*
 * Defines the fixed-size records in which a take's tracking and camera keyframes are held in
 * memory and in the file alike. They are plain, trivially copyable data, so KeyFrameList can fill
 * and copy whole blocks of them as bytes. The assertions at the end pin sizes and offsets, and any
 * change to a member has to keep them true.
 */
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

#include "Tessaly/Maths.h"

// The keyframes of a take, laid out as the take file stores them (little-endian, no padding).
namespace Tessaly
{

static_assert(std::endian::native == std::endian::little, "the take file's block is copied as it lies in memory");

struct TrackingKeyFrame
{
    Vector Position;
    Quaternion Rotation;
    // Fills bytes 28 to 31, which the alignment of the following double would otherwise leave as
    // unnamed padding with undefined content.
    uint32_t Reserved = 0; // zero on writing, ignored on reading
    double TrackerTime = 0.0;
};

struct CameraKeyFrameV1
{
    Vector ZeroPosition;
    Quaternion ZeroRotation;
    Vector AxisOffset;
    float FocusDistance = 0.0f;
    float FocalLength = 0.0f;
    float FStop = 0.0f;
    // Position, rotation and offset take 12 + 16 + 12 = 40 bytes and the three floats reach 52, so
    // this field brings the double to 56.
    uint32_t Reserved = 0;
    double MasterSequenceTime = 0.0;
};

// The rotation offsets keep yaw and pitch exchanged, as the per-frame update hands them.
struct CameraKeyFrameV2
{
    Vector ZeroPosition;
    Quaternion ZeroRotation;
    Vector AxisOffset;
    Rotator LocalRotationOffset;
    Rotator GlobalRotationOffset;
    float UpOrientation = 0.0f;
    float ComfortTilt = 0.0f;
    float FocusDistance = 0.0f;
    float FocalLength = 0.0f;
    float FStop = 0.0f;
    // Sits at 84 so that the double starts at 88, a multiple of 8.
    uint32_t Reserved = 0;
    double MasterSequenceTime = 0.0;
};

// A member moved, added or resized stops the build here instead of shifting the fields of stored
// takes. Each size is a multiple of 8, so consecutive records leave no gap.
static_assert(sizeof(TrackingKeyFrame) == 40 && offsetof(TrackingKeyFrame, Reserved) == 28 &&
              offsetof(TrackingKeyFrame, TrackerTime) == 32);
static_assert(sizeof(CameraKeyFrameV1) == 64 && offsetof(CameraKeyFrameV1, FocusDistance) == 40 &&
              offsetof(CameraKeyFrameV1, Reserved) == 52 && offsetof(CameraKeyFrameV1, MasterSequenceTime) == 56);
static_assert(sizeof(CameraKeyFrameV2) == 96 && offsetof(CameraKeyFrameV2, LocalRotationOffset) == 40 &&
              offsetof(CameraKeyFrameV2, GlobalRotationOffset) == 52 && offsetof(CameraKeyFrameV2, UpOrientation) == 64 &&
              offsetof(CameraKeyFrameV2, FocusDistance) == 72 && offsetof(CameraKeyFrameV2, FocalLength) == 76 &&
              offsetof(CameraKeyFrameV2, FStop) == 80 && offsetof(CameraKeyFrameV2, Reserved) == 84 &&
              offsetof(CameraKeyFrameV2, MasterSequenceTime) == 88);

}
