#pragma once


#include "Tessaly/TakeRecords.h"
#include "takes/KeyFrameList.h"
#include "takes/KeyFrames.h"

// The Gaussian smoothing of a take's keyframes and the hemisphere alignment of their rotations.
namespace Tessaly
{

// Position and rotation averaged over the neighbours within four standard deviations; channels
// whose deviation is too small to matter are copied.
KeyFrameList<TrackingKeyFrame> SmoothTrackingKeyFrames(const KeyFrameList<TrackingKeyFrame>& frames,
                                                      const KeyFrameList<double>& times, const SmoothingSettings& settings);

// Axis offset, focus distance, focal length and f-stop, each with its own deviation.
template <typename Frame>
KeyFrameList<Frame> SmoothCameraKeyFrames(const KeyFrameList<Frame>& frames, const KeyFrameList<double>& times,
                                         const SmoothingSettings& settings);

// Each rotation is negated where its dot product with its neighbour is negative: from the end
// towards the start, against the following one, when backward; the other way when forward.
template <typename Frame>
void AlignRotations(KeyFrameList<Frame>& frames, Quaternion Frame::*rotation, bool backward);

// Unit length; the identity for a rotation without length.
template <typename Frame>
void NormaliseRotations(KeyFrameList<Frame>& frames, Quaternion Frame::*rotation);

}
