// FSimulcamSetup: what Simulcam needs of the editor and the open level. One per editor process.
#pragma once

#include "CoreMinimal.h"

class VANTOR_API FSimulcamSetup
{
public:
	static FSimulcamSetup& Get();

	// The media plate "VN_Composure_MediaPlate" under the main compositing element runs on its
	// own and has an enabled video input.
	bool IsMediaPlateValid() const;
};
