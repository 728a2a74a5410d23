/*
 * Each exported function copies what the tests need from its arguments, then finds the next
 * definition of its own name and calls it with the same arguments. The records are kept in call
 * order under one mutex, and readers get copies, so a test can go through them while further calls
 * come in.
 */
#include "Media/WebRTCStreamRecorder.h"

#include "Tessaly/API/StreamApi.h"

#include <dlfcn.h>

#include <cstring>
#include <mutex>

namespace
{
	std::mutex RecorderMutex;
	std::vector<FWebRTCRecordedFrame> RecordedFrames;
	std::vector<FWebRTCRecordedSize> RecordedSizes;

	template <typename FunctionType>
	FunctionType CoreStreamFunction(const char* Name)
	{
		// RTLD_NEXT starts the search after the object that contains this code; an ordinary lookup
		// could find the recording function itself and recurse without end.
		return reinterpret_cast<FunctionType>(dlsym(RTLD_NEXT, Name));
	}
}

extern "C" __attribute__((visibility("default"))) void STREAM_SendViewportWithWebRTC(const Tessaly::ImageBuffer* frame, const int64_t* timestampMicroseconds)
{
	{
		// The lock ends with this block, so it isn't held during the call into the core.
		std::lock_guard Lock(RecorderMutex);
		// Added even for a null frame, whose entry keeps its defaults, so the number of entries
		// equals the number of calls.
		FWebRTCRecordedFrame& Recorded = RecordedFrames.emplace_back();
		if (frame)
		{
			Recorded.Width = frame->Width;
			Recorded.Height = frame->Height;
			Recorded.Stride = frame->Stride;
			Recorded.Format = frame->Format;
			if (frame->Data && frame->Width > 0 && frame->Height > 0)
			{
				// A stride of zero means tightly packed rows of four-byte pixels: a width of 1280
				// gives 5120 bytes.
				const size_t RowBytes = frame->Stride ? frame->Stride : size_t{frame->Width} * 4;
				// For 1280x720 packed this is 719 * 5120 + 1279 * 4 = 3686396, four bytes before
				// the end of the 3686400-byte image.
				const uint8_t* Last = frame->Data + (frame->Height - 1) * RowBytes + (frame->Width - 1) * 4;
				Recorded.FirstPixel.assign(frame->Data, frame->Data + 4);
				Recorded.LastPixel.assign(Last, Last + 4);
			}
		}
		if (timestampMicroseconds) Recorded.TimestampUs = *timestampMicroseconds;
	}
	static const auto Core = CoreStreamFunction<void (*)(const Tessaly::ImageBuffer*, const int64_t*)>("STREAM_SendViewportWithWebRTC");
	Core(frame, timestampMicroseconds);
}

extern "C" __attribute__((visibility("default"))) void STREAM_SetViewportWidthHeight(Tessaly::ViewportSize size)
{
	{
		std::lock_guard Lock(RecorderMutex);
		FWebRTCRecordedSize& Recorded = RecordedSizes.emplace_back();
		Recorded.Width = size.Width;
		Recorded.Height = size.Height;
		// Copies the raw bytes, so a test can check the bit pattern as well as the two floats.
		std::memcpy(&Recorded.Packed, &size, sizeof(size));
	}
	static const auto Core = CoreStreamFunction<void (*)(Tessaly::ViewportSize)>("STREAM_SetViewportWidthHeight");
	Core(size);
}

namespace WebRTCStreamRecorder
{
	void Reset()
	{
		std::lock_guard Lock(RecorderMutex);
		RecordedFrames.clear();
		RecordedSizes.clear();
	}

	std::vector<FWebRTCRecordedFrame> Frames()
	{
		std::lock_guard Lock(RecorderMutex);
		return RecordedFrames;
	}

	std::vector<FWebRTCRecordedSize> Sizes()
	{
		std::lock_guard Lock(RecorderMutex);
		return RecordedSizes;
	}
}
