#include "Misc/App.h"

namespace
{
	FTimecode& CurrentTimecode()
	{
		static FTimecode Timecode;
		return Timecode;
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
