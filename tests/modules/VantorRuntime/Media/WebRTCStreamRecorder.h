// Records what the runtime module hands the core's WebRTC stream. The test program defines the
// two STREAM_ functions itself (it exports its symbols, so the module's calls reach them first);
// each records the call and passes it on to the core's own function.
#pragma once

#include <cstdint>
#include <vector>

struct FWebRTCRecordedFrame
{
	uint16_t Width = 0;
	uint16_t Height = 0;
	uint16_t Stride = 0;
	uint8_t Format = 0;
	int64_t TimestampUs = 0;
	// The first and the last pixel's four bytes.
	std::vector<uint8_t> FirstPixel;
	std::vector<uint8_t> LastPixel;
};

struct FWebRTCRecordedSize
{
	float Width = 0.0f;
	float Height = 0.0f;
	// The 8-byte value as passed.
	uint64_t Packed = 0;
};

namespace WebRTCStreamRecorder
{
	void Reset();
	std::vector<FWebRTCRecordedFrame> Frames();
	std::vector<FWebRTCRecordedSize> Sizes();
}
