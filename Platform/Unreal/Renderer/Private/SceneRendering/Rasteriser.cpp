/*
 * Cuts one view-space triangle at the near plane, walking its edges in order so the kept corners
 * and cut points form a convex fan.
 */
#include "SceneRendering/Rasteriser.h"

namespace SceneRendering
{
	int32 ClipToNearPlane(const FViewVertex (&Triangle)[3], double NearPlane, FViewVertex (&Out)[4])
	{
		int32 Count = 0;
		for (int32 Index = 0; Index < 3; ++Index)
		{
			const FViewVertex& Current = Triangle[Index];
			const FViewVertex& Next = Triangle[(Index + 1) % 3];
			const bool bCurrentIn = Current.View.Z >= NearPlane, bNextIn = Next.View.Z >= NearPlane;
			if (bCurrentIn) Out[Count++] = Current;
			if (bCurrentIn != bNextIn)
			{
				// The ends lie on different sides of the plane, so the divisor is not zero; Z from
				// 5 to 25 with the plane at 10 gives T = 0.25.
				const double T = (NearPlane - Current.View.Z) / (Next.View.Z - Current.View.Z);
				FViewVertex Cut;
				Cut.View = Current.View + (Next.View - Current.View) * T;
				Cut.TexCoord = FTexCoord{static_cast<float>(Current.TexCoord.U + (Next.TexCoord.U - Current.TexCoord.U) * T),
					static_cast<float>(Current.TexCoord.V + (Next.TexCoord.V - Current.TexCoord.V) * T)};
				Out[Count++] = Cut;
			}
		}
		return Count;
	}
}
