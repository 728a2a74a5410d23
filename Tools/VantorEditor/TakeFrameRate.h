// What the operator picks before a first take in a fresh project: the frame rate of the
// project's first preset, and the viewport recorded as the take's video.
#pragma once

#include "Tessaly/API/PkgApi.h"
#include "Tessaly/API/RecApi.h"
#include "Tessaly/API/VideoApi.h"

inline void ChooseTakeFrameRate()
{
	Tessaly::RecordingSettings Recording;
	Tessaly::API::REC_GetRecordingSettings(&Recording);
	if (Recording.FrameRatePreset != 0 || Tessaly::API::PKG_GetNumFrameRatePresets() == 0) return;
	Recording.FrameRatePreset = Tessaly::API::PKG_GetFrameRateIDByIndex(0);
	Tessaly::API::REC_SetRecordingSettings(&Recording, 0);
}

// At the video settings' own rate and resolution.
inline void ChooseViewportVideo()
{
	Tessaly::VideoRecordingSettings Video;
	Tessaly::API::VIDEO_GetVideoRecordingSettings(&Video);
	Video.Type = 1;
	Tessaly::API::VIDEO_SetVideoRecordingSettings(&Video);
}
