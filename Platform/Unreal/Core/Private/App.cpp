/*
 * Holds the application's timecode and current frame time in two function-local statics that the
 * setters overwrite and the getters copy out. The frame time is unset until SetCurrentFrameTime,
 * and again after InvalidateCurrentFrameTime.
 */
#include "Misc/App.h"

namespace
{
	FTimecode& CurrentTimecode()
	{
		static FTimecode Timecode;
		return Timecode;
	}

	TOptional<FQualifiedFrameTime>& CurrentAppFrameTime()
	{
		static TOptional<FQualifiedFrameTime> FrameTime;
		return FrameTime;
	}
}

FTimecode FApp::GetTimecode()
{
	return CurrentTimecode();
}

void FApp::SetTimecode(const FTimecode& Timecode)
{
	CurrentTimecode() = Timecode;
}

TOptional<FQualifiedFrameTime> FApp::GetCurrentFrameTime()
{
	return CurrentAppFrameTime();
}

void FApp::SetCurrentFrameTime(const FQualifiedFrameTime& InFrameTime)
{
	CurrentAppFrameTime() = InFrameTime;
}

void FApp::InvalidateCurrentFrameTime()
{
	CurrentAppFrameTime().Reset();
}
