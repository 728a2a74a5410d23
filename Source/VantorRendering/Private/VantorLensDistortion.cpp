/*
 * Sets up a material node that carries fixed lens-distortion HLSL. The constructor only fills
 * fields inherited from UVantorMaterialExpression, and the base class turns them into a custom
 * expression when the material compiles. Of the float3 result, xy is the new UV and z is 1 inside
 * the overscanned frame, 0 outside.
 */
#include "VantorMaterialExpression.h"

UVantorLensDistortion::UVantorLensDistortion(const FObjectInitializer& ObjectInitializer) : UVantorMaterialExpression(ObjectInitializer)
{
	// Brown-Conrady with three radial and two tangential coefficients, inverted with one
	// fixed-point step; the result is recentred on 0.5, scaled by the overscan, with an inside flag.
	Code = TEXT(
		"float x0 = (inUV.x - CxCy.x) / FxFy.x;\n"
		"float y0 = (inUV.y - CxCy.y) / FxFy.y;\n"
		"float x = x0;\n"
		"float y = y0;\n"
		"float r2 = x * x + y * y;\n"
		"float r4 = r2 * r2;\n"
		"float r6 = r2 * r2 * r2;\n"
		"float radial = 1.0 + k1 * r2 + k2 * r4 + k3 * r6;\n"
		"float tx = 2.0 * p1 * x * y + p2 * (r2 + 2.0 * x * x);\n"
		"float ty = p1 * (r2 + 2.0 * y * y) + 2.0 * p2 * x * y;\n"
		"x = (x0 - tx) / radial;\n"
		"y = (y0 - ty) / radial;\n"
		"float du = FxFy.x * x + 0.5;\n"
		"float dv = FxFy.y * y + 0.5;\n"
		"float inside = 1.0;\n"
		"if (abs(du - 0.5) > 0.5 * overscan || abs(dv - 0.5) > 0.5 * overscan) inside = 0.0;\n"
		"return float3((du - 0.5) / overscan + 0.5, (dv - 0.5) / overscan + 0.5, inside);");
	Description = TEXT("VantorLensDistortion");
	OutputType = CMOT_Float3;

	// The HLSL above refers to pins by these names, so a renamed pin needs the same change in the
	// code.
	static const TCHAR* const PinNames[] = {
		TEXT("inUV"), TEXT("res"), TEXT("FxFy"), TEXT("CxCy"), TEXT("k1"), TEXT("k2"), TEXT("k3"),
		TEXT("p1"), TEXT("p2"), TEXT("stmap_1"), TEXT("stmap_2"), TEXT("stmap_lerp"), TEXT("squeeze"), TEXT("overscan"),
	};
	// Removes the base constructor's default pin, which would otherwise come before inUV.
	Inputs.Empty();
	for (const TCHAR* PinName : PinNames)
	{
		Inputs[Inputs.AddDefaulted()].InputName = PinName;
	}
}
