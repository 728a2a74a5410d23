/*
 * Builds the text in one Printf, with the sign taken out of the fields and put in front once.
 */
#include "Recording/TimecodeText.h"

FString TimecodeText(const FVantorTimecode& Timecode)
{
	const bool bNegative = Timecode.Hours < 0 || Timecode.Minutes < 0 || Timecode.Seconds < 0 || Timecode.Frames < 0;
	const TCHAR* Sign = bNegative ? TEXT("- ") : TEXT("");
	const TCHAR* Format = Timecode.bDropFrameFormat ? TEXT("%s%02d:%02d:%02d;%02d") : TEXT("%s%02d:%02d:%02d:%02d");
	// Without Abs each negative field would print its own minus; 0, -1, -5, -2 gives "-
	// 00:01:05:02".
	return FString::Printf(Format, Sign, FMath::Abs(Timecode.Hours), FMath::Abs(Timecode.Minutes), FMath::Abs(Timecode.Seconds), FMath::Abs(Timecode.Frames));
}
