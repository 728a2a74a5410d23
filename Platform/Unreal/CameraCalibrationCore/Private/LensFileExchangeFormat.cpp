#include "LensFileExchangeFormat.h"

#include "Engine/Texture.h"
#include "Models/AnamorphicLensModel.h"
#include "Models/SphericalLensModel.h"
#include "UObject/UObjectGlobals.h"

#include <cmath>
#include <type_traits>

namespace
{
	using FJsonArray = TArray<TSharedPtr<FJsonValue>>;

	bool ReadNumber(const TSharedPtr<FJsonValue>& Value, double& Out)
	{
		return Value && Value->Type == EJson::Number && Value->TryGetNumber(Out) && std::isfinite(Out);
	}

	bool ReadNumber(const FJsonObject& Object, const TCHAR* Field, double& Out)
	{
		return ReadNumber(Object.TryGetField(Field), Out);
	}

	bool ReadFloat(const FJsonObject& Object, const TCHAR* Field, float& Out)
	{
		double Number = 0.0;
		// Beyond float range it would not stay finite.
		if (!ReadNumber(Object, Field, Number) || std::fabs(Number) > 3.0e38) return false;
		Out = float(Number);
		return true;
	}

	bool ReadString(const FJsonObject& Object, const TCHAR* Field, FString& Out)
	{
		const TSharedPtr<FJsonValue> Value = Object.TryGetField(Field);
		return Value && Value->Type == EJson::String && Value->TryGetString(Out);
	}

	// A list of exactly Count numbers (at least Count with bMore).
	bool ReadNumbers(const TSharedPtr<FJsonValue>& Value, int32 Count, TArray<double>& Out, bool bMore = false)
	{
		const FJsonArray* Items = nullptr;
		if (!Value || Value->Type != EJson::Array || !Value->TryGetArray(Items)) return false;
		if (Items->Num() < Count || (!bMore && Items->Num() != Count)) return false;
		Out.Reset();
		for (const TSharedPtr<FJsonValue>& Item : *Items)
		{
			double Number = 0.0;
			if (!ReadNumber(Item, Number)) return false;
			Out.Add(Number);
		}
		return true;
	}

	bool ReadNumbers(const FJsonObject& Object, const TCHAR* Field, int32 Count, TArray<double>& Out, bool bMore = false)
	{
		return ReadNumbers(Object.TryGetField(Field), Count, Out, bMore);
	}

	const FJsonObject* AsObject(const TSharedPtr<FJsonValue>& Value)
	{
		const TSharedPtr<FJsonObject>* Object = nullptr;
		return Value && Value->Type == EJson::Object && Value->TryGetObject(Object) && Object->IsValid() ? Object->Get() : nullptr;
	}

	// Reads an optional table: each focus point's "focus" and "zoomPoints", each zoom point's
	// "zoom" and what ReadZoom takes of it. False when the table is there but malformed.
	template <typename FocusPointType, typename ReadZoomType>
	bool ReadTable(const FJsonObject& Root, const TCHAR* Field, TArray<FocusPointType>& Out, ReadZoomType ReadZoom)
	{
		const TSharedPtr<FJsonValue> Table = Root.TryGetField(Field);
		if (!Table) return true;
		const FJsonArray* Points = nullptr;
		if (Table->Type != EJson::Array || !Table->TryGetArray(Points)) return false;
		for (const TSharedPtr<FJsonValue>& PointValue : *Points)
		{
			const FJsonObject* Point = AsObject(PointValue);
			const FJsonArray* Zooms = nullptr;
			FocusPointType FocusPoint;
			if (!Point || !ReadFloat(*Point, TEXT("focus"), FocusPoint.Focus) || !Point->TryGetArrayField(TEXT("zoomPoints"), Zooms)) return false;
			for (const TSharedPtr<FJsonValue>& ZoomValue : *Zooms)
			{
				const FJsonObject* Zoom = AsObject(ZoomValue);
				std::remove_reference_t<decltype(FocusPoint.ZoomPoints[0])> ZoomPoint;
				if (!Zoom || !ReadFloat(*Zoom, TEXT("zoom"), ZoomPoint.Zoom) || !ReadZoom(*Zoom, ZoomPoint)) return false;
				FocusPoint.ZoomPoints.Add(ZoomPoint);
			}
			Out.Add(FocusPoint);
		}
		return true;
	}

	bool ReadLensInfo(const FJsonObject& Root, FLensInfo& Out)
	{
		const TSharedPtr<FJsonObject>* Info = nullptr;
		FString Model;
		TArray<double> Sensor;
		if (!Root.TryGetObjectField(TEXT("lensInfo"), Info) || !Info->IsValid()) return false;
		const FJsonObject& Lens = *Info->Get();
		if (!ReadString(Lens, TEXT("modelName"), Out.LensModelName) || !ReadString(Lens, TEXT("serialNumber"), Out.LensSerialNumber)
			|| !ReadString(Lens, TEXT("lensModel"), Model) || !ReadNumbers(Lens, TEXT("sensorDimensions"), 2, Sensor))
		{
			return false;
		}
		if (Model == TEXT("SphericalLensModel")) Out.LensModel = USphericalLensModel::StaticClass();
		else if (Model == TEXT("AnamorphicLensModel")) Out.LensModel = UAnamorphicLensModel::StaticClass();
		Out.SensorDimensions = FVector2D(Sensor[0], Sensor[1]);
		return true;
	}

	bool ReadEncoders(const FJsonObject& Root, FEncodersTable& Out)
	{
		const TSharedPtr<FJsonValue> Encoders = Root.TryGetField(TEXT("encoders"));
		if (!Encoders) return true;
		const FJsonObject* Object = AsObject(Encoders);
		const FJsonArray* Pairs = nullptr;
		if (!Object || !Object->TryGetArrayField(TEXT("focus"), Pairs)) return false;
		for (const TSharedPtr<FJsonValue>& Pair : *Pairs)
		{
			TArray<double> Numbers;
			if (!ReadNumbers(Pair, 2, Numbers) || std::fabs(Numbers[0]) > 3.0e38 || std::fabs(Numbers[1]) > 3.0e38) return false;
			Out.Focus.AddKey(float(Numbers[0]), float(Numbers[1]));
		}
		return true;
	}
}

FLensFileExchange::FLensFileExchange(const TSharedRef<FJsonObject>& InLensFileJson, bool& bOutSuccess, FFeedbackContext*)
{
	const FJsonObject& Root = InLensFileJson.Get();
	FString Mode;
	bOutSuccess = ReadLensInfo(Root, LensInfo) && ReadString(Root, TEXT("dataMode"), Mode) && (Mode == TEXT("Parameters") || Mode == TEXT("STMap"));
	if (!bOutSuccess) return;
	DataMode = Mode == TEXT("STMap") ? ELensDataMode::STMap : ELensDataMode::Parameters;

	TArray<double> Numbers;
	bOutSuccess = ReadEncoders(Root, EncodersTable)
		&& ReadTable(Root, TEXT("distortion"), DistortionTable.FocusPoints, [&Numbers](const FJsonObject& Zoom, FDistortionZoomPoint& Out) {
			   if (!ReadNumbers(Zoom, TEXT("parameters"), 0, Numbers, true)) return false;
			   for (const double Number : Numbers) Out.DistortionInfo.Parameters.Add(float(Number));
			   return true;
		   })
		&& ReadTable(Root, TEXT("stMaps"), STMapPaths, [](const FJsonObject& Zoom, auto& Out) { return ReadString(Zoom, TEXT("distortionMap"), Out.DistortionMap); })
		&& ReadTable(Root, TEXT("nodalOffset"), NodalOffsetTable.FocusPoints, [&Numbers](const FJsonObject& Zoom, auto& Out) {
			   if (!ReadNumbers(Zoom, TEXT("location"), 3, Numbers)) return false;
			   Out.Info.LocationOffset = FVector(Numbers[0], Numbers[1], Numbers[2]);
			   if (!ReadNumbers(Zoom, TEXT("rotation"), 4, Numbers)) return false;
			   Out.Info.RotationOffset = FQuat(Numbers[0], Numbers[1], Numbers[2], Numbers[3]).GetNormalized();
			   return true;
		   })
		&& ReadTable(Root, TEXT("imageCenter"), ImageCenterTable.FocusPoints, [&Numbers](const FJsonObject& Zoom, auto& Out) {
			   if (!ReadNumbers(Zoom, TEXT("principalPoint"), 2, Numbers)) return false;
			   Out.Info.PrincipalPoint = FVector2D(Numbers[0], Numbers[1]);
			   return true;
		   })
		&& ReadTable(Root, TEXT("focalLength"), FocalLengthTable.FocusPoints, [&Numbers](const FJsonObject& Zoom, auto& Out) {
			   if (!ReadNumbers(Zoom, TEXT("fxFy"), 2, Numbers)) return false;
			   Out.Info.FxFy = FVector2D(Numbers[0], Numbers[1]);
			   return true;
		   });
	bRead = bOutSuccess;
}

bool FLensFileExchange::PopulateLensFile(ULensFile& OutLensFile) const
{
	if (!bRead) return false;
	OutLensFile.LensInfo = LensInfo;
	OutLensFile.DataMode = DataMode;
	OutLensFile.EncodersTable = EncodersTable;
	OutLensFile.DistortionTable = DistortionTable;
	OutLensFile.FocalLengthTable = FocalLengthTable;
	OutLensFile.ImageCenterTable = ImageCenterTable;
	OutLensFile.NodalOffsetTable = NodalOffsetTable;
	OutLensFile.STMapTable.FocusPoints.Reset();
	for (const FSTMapPath& Path : STMapPaths)
	{
		FSTMapFocusPoint Point;
		Point.Focus = Path.Focus;
		for (const FSTMapPathZoomPoint& ZoomMap : Path.ZoomPoints)
		{
			FSTMapZoomPoint Zoom;
			Zoom.Zoom = ZoomMap.Zoom;
			Zoom.STMapInfo.DistortionMap = ZoomMap.DistortionMap.IsEmpty() ? nullptr : LoadObject<UTexture>(nullptr, *ZoomMap.DistortionMap);
			Point.ZoomPoints.Add(Zoom);
		}
		OutLensFile.STMapTable.FocusPoints.Add(Point);
	}
	return true;
}
