#include "Media/VantorMediaOutput.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
	// The capture framework reads these through the base class, for either kind of source.
	TEST(VantorMediaOutput, AsksForOpaqueBGRAFramesFromEitherSource)
	{
		const UMediaOutput* Output = NewObject<UVantorMediaOutput>();
		EXPECT_EQ(Output->GetRequestedPixelFormat(), PF_B8G8R8A8);
		for (const EMediaCaptureSourceType Source : {EMediaCaptureSourceType::RENDER_TARGET, EMediaCaptureSourceType::SCENE_VIEWPORT})
		{
			EXPECT_EQ(Output->GetConversionOperation(Source), EMediaCaptureConversionOperation::SET_ALPHA_ONE) << int32(Source);
			EXPECT_EQ(static_cast<int32>(Output->GetConversionOperation(Source)), 4) << int32(Source);
		}
	}
}
