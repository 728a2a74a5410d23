// The equipment packages (lens, camera, output format, frame-rate preset) between the core's
// records and the engine's. Shared by the runtime and the editor module.
#pragma once

#include "Converters/CoreTextConverters.h"
#include "Converters/CurvePairConverters.h"
#include "CoreMinimal.h"
#include "Records/VantorCameraStructs.h"
#include "Records/VantorLensStructs.h"
#include "Records/VantorRecordingStructs.h"

#include "Tessaly/API/PkgApi.h"
#include "Tessaly/Equipment.h"
#include "Tessaly/LensProfile.h"

#include <limits>

// Truncated toward zero; what no int32 holds is brought to its nearest bound, NaN to 0.
inline int32 DoubleToInt32Truncated(double Value)
{
	// NaN must be caught before the clamp, whose comparisons are all false for it and would let it
	// reach the cast.
	if (FMath::IsNaN(Value))
	{
		return 0;
	}
	// The clamp comes before the cast because casting a double outside the int32 range is
	// undefined. 1920.9 gives 1920, -1.5 gives -1 and 3e9 gives 2147483647.
	return static_cast<int32>(FMath::Clamp(Value, double(std::numeric_limits<int32>::min()), double(std::numeric_limits<int32>::max())));
}

// Fills the names, numbers and asset paths of the engine record. The asset pointers that
// LensProfileSettingsToLensProfile reads (STMaps, STMap, the curves) are left at their defaults,
// so the caller has to load them from the paths before converting the record back.
inline FLensProfileSettings LensProfileToLensProfileSettings(const Tessaly::LensProfile& Lens)
{
	FLensProfileSettings Result;
	Result.Name = CoreStringToFString(Lens.Name);
	Result.Manufacturer = CoreStringToFString(Lens.Manufacturer);
	Result.SerialNumber = CoreStringToFString(Lens.SerialNumber);

	Result.DiaphragmBladeCount = Lens.BladeCount;
	Result.MinFStop = Lens.MinFStop;
	Result.MaxFStop = Lens.MaxFStop;
	Result.MinFocalLength = Lens.MinFocalLength;
	Result.MaxFocalLength = Lens.MaxFocalLength;
	Result.MinimumFocusDistance = Lens.MinFocusRange;
	Result.MaximumFocusDistance = Lens.MaxFocusRange;
	// The three enums cross by number without a check, so a value added on one side needs the same
	// number on the other.
	Result.FocusType = static_cast<EFocusType>(Lens.FocusType);
	Result.LensType = static_cast<ELensType>(Lens.LensType);
	Result.DistortionMode = static_cast<EDistortionMode>(Lens.DistortionMode);

	Result.CxCy = CoreCurveVector2PairToFCurveVector2Pair(Lens.CxCyCurvePair);
	Result.FxFy = CoreCurveVector2PairToFCurveVector2Pair(Lens.FxFyCurvePair);
	Result.NodalPositionOffset = CoreCurveVector3PairToFCurveVector3Pair(Lens.NodalPositionOffsetCurvePair);
	// The rotation offset is the one pair that changes its form: the core's quaternion becomes an
	// Euler vector, so it needs its own converter rather than the position's.
	Result.NodalRotationOffset = CoreCurveQuatPairToFCurveVector3Pair(Lens.NodalRotationOffsetCurvePair);
	Result.LensFilmbackDimensions = FVector2D(Lens.LensFilmbackDimensions.x, Lens.LensFilmbackDimensions.y);

	Result.bUseAdvanced = Lens.UseAdvanced != 0;
	Result.bUseLensFilmback = Lens.UseLensFilmback != 0;
	Result.bUseLensFocalLength = Lens.UseLensFocalLength != 0;

	// A later map at the same focus distance replaces the earlier one.
	const int32 NumMaps = FMath::Min(Lens.DistortionMapPaths.Count, int32(std::size(Lens.DistortionMapPaths.Items)));
	// The count is held to the array's capacity, and a negative count runs no pass.
	for (int32 Index = 0; Index < NumMaps; ++Index)
	{
		// Paths and focus distances are parallel lists, joined by index. With paths A, B and
		// distances 1.0, 1.0, the map ends with one entry, 1.0 to B.
		Result.STMapPaths.Add(Lens.DistortionMapFocusDistances.Items[Index], CoreStringToFString(Lens.DistortionMapPaths.Items[Index]));
	}
	Result.STMapPath = CoreStringToFString(Lens.DistortionMapPath);

	Result.SqueezeRatio = Lens.SqueezeRatio;
	Result.OverscanFactor = Lens.OverscanFactor;

	FLensProfileDistortionCameraModel& Model = Result.DistortionModel;
	// The model's own advanced flag has no field in the core: it starts off here and is not
	// written back. The lens-wide flag above is a separate one that does cross.
	Model.bUseAdvanced = false;
	Model.K1 = Lens.DistortionModel_K1;
	Model.K2 = Lens.DistortionModel_K2;
	Model.K3 = Lens.DistortionModel_K3;
	Model.P1 = Lens.DistortionModel_P1;
	Model.P2 = Lens.DistortionModel_P2;
	// Each coefficient crosses twice, as the plain number above and as a constant-or-curve pair
	// here; neither is derived from the other.
	Model.K1Curve = CoreCurveFloatPairToFCurveFloatPair(Lens.DistortionModel_K1CurvePair);
	Model.K2Curve = CoreCurveFloatPairToFCurveFloatPair(Lens.DistortionModel_K2CurvePair);
	Model.K3Curve = CoreCurveFloatPairToFCurveFloatPair(Lens.DistortionModel_K3CurvePair);
	Model.P1Curve = CoreCurveFloatPairToFCurveFloatPair(Lens.DistortionModel_P1CurvePair);
	Model.P2Curve = CoreCurveFloatPairToFCurveFloatPair(Lens.DistortionModel_P2CurvePair);

	Result.FocusDistanceMappingCurvePath = CoreStringToFString(Lens.FocusDistanceMappingCurvePath);
	Result.ID = CoreAssetIdentifierToFVantorAssetIdentifier(Lens.AssetIdentifier);
	return Result;
}

// Builds the core record from the loaded assets: paths come from the texture and curve pointers,
// and the settings' own path fields (STMapPaths, STMapPath, FocusDistanceMappingCurvePath) are not
// read. An asset that is not loaded therefore reaches the core as an empty path.
inline Tessaly::LensProfile LensProfileSettingsToLensProfile(const FLensProfileSettings& Settings)
{
	Tessaly::LensProfile Lens;
	Lens.Name = FStringToCoreString(Settings.Name);
	Lens.Manufacturer = FStringToCoreString(Settings.Manufacturer);
	Lens.SerialNumber = FStringToCoreString(Settings.SerialNumber);

	Lens.BladeCount = Settings.DiaphragmBladeCount;
	Lens.MinFStop = Settings.MinFStop;
	Lens.MaxFStop = Settings.MaxFStop;
	Lens.MinFocalLength = Settings.MinFocalLength;
	Lens.MaxFocalLength = Settings.MaxFocalLength;
	Lens.MinFocusRange = Settings.MinimumFocusDistance;
	Lens.MaxFocusRange = Settings.MaximumFocusDistance;
	Lens.FocusType = static_cast<uint8>(Settings.FocusType);
	Lens.LensType = static_cast<uint8>(Settings.LensType);
	Lens.DistortionMode = static_cast<uint8>(Settings.DistortionMode);

	Lens.CxCyCurvePair = FCurveVector2PairToCoreCurveVector2Pair(Settings.CxCy);
	Lens.FxFyCurvePair = FCurveVector2PairToCoreCurveVector2Pair(Settings.FxFy);
	Lens.NodalPositionOffsetCurvePair = FCurveVector3PairToCoreCurveVector3Pair(Settings.NodalPositionOffset);
	Lens.NodalRotationOffsetCurvePair = FCurveVector3PairToCoreCurveQuatPair(Settings.NodalRotationOffset);
	Lens.LensFilmbackDimensions = {static_cast<float>(Settings.LensFilmbackDimensions.X), static_cast<float>(Settings.LensFilmbackDimensions.Y)};

	Lens.UseAdvanced = Settings.bUseAdvanced ? 1 : 0;
	Lens.UseLensFilmback = Settings.bUseLensFilmback ? 1 : 0;
	Lens.UseLensFocalLength = Settings.bUseLensFocalLength ? 1 : 0;

	// The core holds 256 maps: the first ones in map order are kept.
	for (const TPair<float, UTexture2D*>& Map : Settings.STMaps)
	{
		// The path goes in first and its result decides whether the distance follows, which keeps
		// the two lists the same length. A 257th map is refused here, leaving 256 paths and 256
		// distances. A null texture still takes a slot, with an empty path, so later maps keep
		// their index.
		if (!Lens.DistortionMapPaths.Add(ObjectPathToCoreString(Map.Value)))
		{
			break;
		}
		Lens.DistortionMapFocusDistances.Add(Map.Key);
	}
	Lens.DistortionMapPath = ObjectPathToCoreString(Settings.STMap);

	Lens.SqueezeRatio = Settings.SqueezeRatio;
	Lens.OverscanFactor = Settings.OverscanFactor;

	const FLensProfileDistortionCameraModel& Model = Settings.DistortionModel;
	Lens.DistortionModel_K1 = Model.K1;
	Lens.DistortionModel_K2 = Model.K2;
	Lens.DistortionModel_K3 = Model.K3;
	Lens.DistortionModel_P1 = Model.P1;
	Lens.DistortionModel_P2 = Model.P2;
	Lens.DistortionModel_K1CurvePair = FCurveFloatPairToCoreCurveFloatPair(Model.K1Curve);
	Lens.DistortionModel_K2CurvePair = FCurveFloatPairToCoreCurveFloatPair(Model.K2Curve);
	Lens.DistortionModel_K3CurvePair = FCurveFloatPairToCoreCurveFloatPair(Model.K3Curve);
	Lens.DistortionModel_P1CurvePair = FCurveFloatPairToCoreCurveFloatPair(Model.P1Curve);
	Lens.DistortionModel_P2CurvePair = FCurveFloatPairToCoreCurveFloatPair(Model.P2Curve);

	// As with the maps, the path is that of the loaded curve.
	Lens.FocusDistanceMappingCurvePath = ObjectPathToCoreString(Settings.FocusDistanceMappingCurve);
	Lens.AssetIdentifier = ToCoreAssetIdentifier(Settings.ID);
	return Lens;
}

inline FOutputFormat OutputFormatToFOutputFormat(const Tessaly::OutputFormat& Format)
{
	FOutputFormat Result;
	Result.Name = CoreStringToFString(Format.Name);
	Result.OutputDimensions.SensorWidth = Format.Width;
	Result.OutputDimensions.SensorHeight = Format.Height;
	// A format of no height (the empty format of an unknown id) keeps the engine's aspect.
	if (Format.Height > 0.0f)
	{
		// Derived from the sensor size, not the resolution: 36 by 24 gives 1.5.
		Result.OutputDimensions.SensorAspectRatio = Format.Width / Format.Height;
	}
	Result.OutputResolution = FVector2D(Format.HResolution, Format.VResolution);
	Result.Identifier.Identifier = Format.ID;
	return Result;
}

// The aspect ratio is not sent, since the core has no field filled from it here;
// OutputFormatToFOutputFormat works it out again from width and height. An aspect changed without
// changing those two is lost on a round trip.
inline Tessaly::OutputFormat FOutputFormatToOutputFormat(const FOutputFormat& Format)
{
	Tessaly::OutputFormat Result;
	Result.Name = FStringToCoreString(Format.Name);
	Result.Width = Format.OutputDimensions.SensorWidth;
	Result.Height = Format.OutputDimensions.SensorHeight;
	// The engine holds the resolution as a vector of floating-point numbers and the core as whole
	// pixels, so a fraction is dropped: 1080.7 becomes 1080.
	Result.HResolution = DoubleToInt32Truncated(Format.OutputResolution.X);
	Result.VResolution = DoubleToInt32Truncated(Format.OutputResolution.Y);
	Result.ID = Format.Identifier.Identifier;
	return Result;
}

// Reads each of the camera's formats from the core; an id the core no longer knows gives the empty format.
inline FCameraProfileSettings CameraProfileToCameraProfileSettings(const Tessaly::CameraProfile& Camera)
{
	FCameraProfileSettings Result;
	Result.Name = CoreStringToFString(Camera.Name);
	Result.Manufacturer = CoreStringToFString(Camera.Manufacturer);
	Result.SerialNumber = CoreStringToFString(Camera.SerialNumber);
	// The count is bounded on both sides before it is used as an index limit: with 16 slots, a
	// count of 20 reads 16 and a count of -1 reads none.
	const int32 NumFormats = FMath::Clamp(Camera.OutputFormats.Count, 0, int32(std::size(Camera.OutputFormats.Items)));
	for (int32 Index = 0; Index < NumFormats; ++Index)
	{
		// A new record for each id, so nothing of the format before it can carry over into this
		// one.
		Tessaly::OutputFormat Format;
		Tessaly::API::PKG_GetOutputFormat(Camera.OutputFormats.Items[Index], &Format);
		// An entry is added for unknown ids too, so Formats keeps the core's order and has
		// NumFormats entries.
		Result.Formats.Add(OutputFormatToFOutputFormat(Format));
	}
	Result.ColorSpace.ColorSpaceName = CoreStringToFString(Camera.ColorSpace);
	Result.ID = CoreAssetIdentifierToFVantorAssetIdentifier(Camera.AssetIdentifier);
	return Result;
}

// The camera carries only the ids of its formats. A change to a format's name, size or resolution
// does not travel with it and has to reach the core through FOutputFormatToOutputFormat.
inline Tessaly::CameraProfile CameraProfileSettingsToCameraProfile(const FCameraProfileSettings& Settings)
{
	Tessaly::CameraProfile Camera;
	Camera.Name = FStringToCoreString(Settings.Name);
	Camera.Manufacturer = FStringToCoreString(Settings.Manufacturer);
	Camera.SerialNumber = FStringToCoreString(Settings.SerialNumber);
	// The core holds 16 formats per camera: the first ones are kept.
	for (const FOutputFormat& Format : Settings.Formats)
	{
		if (!Camera.OutputFormats.Add(Format.Identifier.Identifier))
		{
			break;
		}
	}
	Camera.ColorSpace = FStringToCoreString(Settings.ColorSpace.ColorSpaceName);
	Camera.AssetIdentifier = ToCoreAssetIdentifier(Settings.ID);
	return Camera;
}

inline FFrameRatePreset FrameRatePresetToFFrameRatePreset(const Tessaly::FrameRatePreset& Preset)
{
	FFrameRatePreset Result;
	Result.Name = CoreStringToFString(Preset.Name);
	// The core's 64-bit number keeps its low 32 bits, so values up to 2147483647 arrive unchanged.
	Result.Numerator = static_cast<int32>(static_cast<uint32>(Preset.Numerator));
	Result.Denominator = static_cast<int32>(static_cast<uint32>(Preset.Denominator));
	// Worked out from the core's own fraction rather than the narrowed copies: 30000 over 1001
	// gives about 29.97.
	Result.Value = static_cast<float>(Preset.Numerator) / static_cast<float>(Preset.Denominator);
	return Result;
}

// A rate below 1 is no rate: widened as is, -1 would reach the core as 2^64 - 1.
inline Tessaly::FrameRatePreset FFrameRatePresetToFrameRatePreset(const FFrameRatePreset& Preset)
{
	// Value is not sent: the fraction is what counts, and the other direction computes Value from
	// it again.
	Tessaly::FrameRatePreset Result;
	Result.Name = FStringToCoreString(Preset.Name);
	Result.Numerator = static_cast<uint64>(FMath::Max(Preset.Numerator, 1));
	// A denominator of 0 becomes 1, so the core is not handed a fraction that divides by zero.
	Result.Denominator = static_cast<uint64>(FMath::Max(Preset.Denominator, 1));
	return Result;
}
