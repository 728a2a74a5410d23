// The ".ulens" import: the file is read and checked whole before any asset is touched; the
// same-name question comes before any curve is made, and the curves an update replaces are
// deleted only once the new ones and the lens are saved, and only when no other lens uses them;
// an update that is not saved takes its new curves away again.
#include "Lenses/LensHelper.h"

#include "AssetToolsModule.h"
#include "ContentBrowserModule.h"
#include "Curves/CurveFloat.h"
#include "Engine/Texture2D.h"
#include "JsonObjectWrapper.h"
#include "LensFile.h"
#include "LensFileExchangeFormat.h"
#include "Lenses/VantorLensProfile.h"
#include "Misc/FileHelper.h"
#include "Misc/MessageDialog.h"
#include "Misc/PackageName.h"
#include "Misc/Paths.h"
#include "Models/LensModel.h"
#include "Modules/ModuleManager.h"
#include "ObjectTools.h"
#include "UObject/Package.h"
#include "UObject/SavePackage.h"
#include "VantorEditorLog.h"
#include "VantorFunctions.h"

#include <cmath>

namespace
{
	const FString CurveFolder = TEXT("/Game/Vantor/LensProfiles/Curves");
	const TCHAR* const FocusMappingSuffix = TEXT("_FocusDistanceMappingCurve");
	const TCHAR* const CoefficientSuffixes[5] = {TEXT("_K1DistortionCurve"), TEXT("_K2DistortionCurve"), TEXT("_K3DistortionCurve"), TEXT("_P1DistortionCurve"),
		TEXT("_P2DistortionCurve")};
	constexpr float PointTolerance = 0.0001f;
	// The lens information's texts become the lens's name and serial number; no lens has more.
	constexpr int32 MaxLensTextLength = 256;

	void LogImportFailure()
	{
		UE_LOG(VantorLog, Error, TEXT("Failed to import .ulens file!"));
	}

	TArray<FCurveFloatPair*> CoefficientPairs(FLensProfileSettings& Settings)
	{
		FLensProfileDistortionCameraModel& Model = Settings.DistortionModel;
		return {&Model.K1Curve, &Model.K2Curve, &Model.K3Curve, &Model.P1Curve, &Model.P2Curve};
	}

	// Every focus point the import reads has a zoom point; with coefficients, five of them.
	bool IsImportable(const ULensFile& LensFile)
	{
		if (!LensFile.LensInfo.LensModel.Get()) return false;
		const bool bCoefficients = LensFile.DataMode == ELensDataMode::Parameters && LensFile.DistortionTable.GetFocusPoints().Num() > 0;
		for (const FDistortionFocusPoint& Point : LensFile.DistortionTable.GetFocusPoints())
		{
			if (bCoefficients && (Point.ZoomPoints.Num() == 0 || Point.ZoomPoints[0].DistortionInfo.Parameters.Num() < 5)) return false;
		}
		const bool bSTMaps = !bCoefficients && LensFile.DataMode == ELensDataMode::STMap;
		for (const FSTMapFocusPoint& Point : LensFile.STMapTable.GetFocusPoints())
		{
			if (bSTMaps && Point.ZoomPoints.Num() == 0) return false;
		}
		const auto FirstHasZoom = [](const auto& Points) { return Points.Num() == 0 || Points[0].GetNumPoints() > 0; };
		return FirstHasZoom(LensFile.NodalOffsetTable.GetFocusPoints()) && FirstHasZoom(LensFile.ImageCenterTable.GetFocusPoints())
			&& FirstHasZoom(LensFile.FocalLengthTable.GetFocusPoints());
	}

	// Checked before the exchange reads the file, so a text too long is refused as such, whatever
	// else is wrong with it (an unknown lens model, a name no curve can be saved under).
	bool HasShortLensTexts(const FJsonObject& Root)
	{
		const TSharedPtr<FJsonObject>* Info = nullptr;
		// Without its lens information the exchange refuses the file.
		if (!Root.TryGetObjectField(TEXT("lensInfo"), Info) || !Info->IsValid()) return true;
		for (const TCHAR* Field : {TEXT("modelName"), TEXT("serialNumber"), TEXT("lensModel")})
		{
			FString Text;
			if ((*Info)->TryGetStringField(Field, Text) && Text.Len() > MaxLensTextLength)
			{
				UE_LOG(VantorLog, Error, TEXT("The .ulens file's \"%s\" has %d characters, more than %d."), Field, Text.Len(), MaxLensTextLength);
				return false;
			}
		}
		return true;
	}

	bool IsFiniteAsFloat(double Value)
	{
		return std::isfinite(Value) && std::fabs(Value) <= double(TNumericLimits<float>::Max());
	}

	// The lens file and the core keep the file's numbers as 32-bit floats: none may turn infinite.
	// Walked without recursion, however deep the file.
	bool HasOnlyFloatNumbers(const TSharedPtr<FJsonObject>& Root)
	{
		TArray<TSharedPtr<FJsonValue>> Pending;
		for (const TPair<FString, TSharedPtr<FJsonValue>>& Field : Root->Values) Pending.Add(Field.Value);
		while (Pending.Num() > 0)
		{
			const TSharedPtr<FJsonValue> Value = Pending.Pop();
			double Number = 0.0;
			const TArray<TSharedPtr<FJsonValue>>* Items = nullptr;
			const TSharedPtr<FJsonObject>* Object = nullptr;
			if (!Value) continue;
			if (Value->Type == EJson::Number && Value->TryGetNumber(Number) && !IsFiniteAsFloat(Number)) return false;
			if (Value->Type == EJson::Array && Value->TryGetArray(Items)) Pending.Append(*Items);
			if (Value->Type == EJson::Object && Value->TryGetObject(Object) && Object->IsValid())
			{
				for (const TPair<FString, TSharedPtr<FJsonValue>>& Field : (*Object)->Values) Pending.Add(Field.Value);
			}
		}
		return true;
	}

	// The lens settings the file gives, curves not yet made: the coefficient pairs that will hold
	// curves are marked as such.
	FLensProfileSettings ReadSettings(const ULensFile& LensFile, const FString& LensName)
	{
		FLensProfileSettings Settings;
		Settings.Name = LensName;
		Settings.SerialNumber = LensFile.LensInfo.LensSerialNumber;
		const FString ModelName = LensFile.LensInfo.LensModel.GetDefaultObject()->GetModelName().ToString();
		Settings.LensType = ModelName.Contains(TEXT("spherical"), ESearchCase::IgnoreCase) ? ELensType::Spherical : ELensType::Anamorphic;
		Settings.bUseAdvanced = true;

		const TConstArrayView<FDistortionFocusPoint> Distortion = LensFile.DistortionTable.GetFocusPoints();
		const TConstArrayView<FSTMapFocusPoint> STMaps = LensFile.STMapTable.GetFocusPoints();
		if (Distortion.Num() > 0 && LensFile.DataMode == ELensDataMode::Parameters)
		{
			Settings.DistortionMode = EDistortionMode::Coefficients;
			const TArray<FCurveFloatPair*> Pairs = CoefficientPairs(Settings);
			for (int32 Index = 0; Index < Pairs.Num(); ++Index)
			{
				if (Distortion.Num() == 1)
				{
					Pairs[Index]->ChosenType = ECurvePairType::Default;
					Pairs[Index]->DefaultValue = Distortion[0].ZoomPoints[0].DistortionInfo.Parameters[Index];
				}
				else
				{
					Pairs[Index]->ChosenType = ECurvePairType::Curve;
				}
			}
		}
		else if (STMaps.Num() > 0 && LensFile.DataMode == ELensDataMode::STMap)
		{
			Settings.DistortionMode = EDistortionMode::STMap;
			for (const FSTMapFocusPoint& Point : STMaps)
			{
				UTexture2D* Map = Cast<UTexture2D>(Point.ZoomPoints[0].STMapInfo.DistortionMap);
				Settings.STMaps.Add(Point.Focus, Map);
				// The core keeps the paths; the maps are loaded from them.
				Settings.STMapPaths.Add(Point.Focus, Map ? Map->GetPathName() : FString());
			}
		}

		const TConstArrayView<FNodalOffsetFocusPoint> Nodal = LensFile.NodalOffsetTable.GetFocusPoints();
		FNodalPointOffset Offset;
		if (Nodal.Num() > 0 && LensFile.EvaluateNodalPointOffset(Nodal[0].Focus, Nodal[0].GetZoom(0), Offset))
		{
			Settings.NodalPositionOffset = FCurveVector3Pair{ECurvePairType::Default, Offset.LocationOffset, nullptr, FString()};
			const FRotator Rotation = Offset.RotationOffset.Rotator();
			Settings.NodalRotationOffset.DefaultValue = FVector(Rotation.Roll, Rotation.Pitch, Rotation.Yaw);
		}
		const TConstArrayView<FImageCenterFocusPoint> ImageCenter = LensFile.ImageCenterTable.GetFocusPoints();
		FImageCenterInfo Center;
		if (ImageCenter.Num() > 0 && LensFile.ImageCenterTable.GetPoint(ImageCenter[0].Focus, ImageCenter[0].GetZoom(0), Center, PointTolerance))
		{
			Settings.CxCy.DefaultValue = Center.PrincipalPoint;
		}
		const TConstArrayView<FFocalLengthFocusPoint> FocalLength = LensFile.FocalLengthTable.GetFocusPoints();
		FFocalLengthInfo Focal;
		if (FocalLength.Num() > 0 && LensFile.FocalLengthTable.GetPoint(FocalLength[0].Focus, FocalLength[0].GetZoom(0), Focal, PointTolerance))
		{
			Settings.FxFy.DefaultValue = Focal.FxFy;
			Settings.bUseLensFocalLength = true;
		}
		Settings.LensFilmbackDimensions = LensFile.LensInfo.SensorDimensions;
		return Settings;
	}

	// A curve saved to its package file as the editor saves a new asset.
	bool SaveCurve(UCurveFloat& Curve)
	{
		UPackage* Package = Curve.GetOutermost();
		const FString File = FPackageName::LongPackageNameToFilename(Package->GetName(), FPackageName::GetAssetPackageExtension());
		FSavePackageArgs Args;
		Args.TopLevelFlags = RF_Public | RF_Standalone;
		return UPackage::SavePackage(Package, &Curve, *File, Args);
	}

	// The curves of one import, made under names no asset has yet; removed again when the import
	// fails after making them.
	class FImportedCurves
	{
	public:
		explicit FImportedCurves(FString InAssetName) : AssetName(MoveTemp(InAssetName)) {}

		UCurveFloat* Make(const TCHAR* Suffix)
		{
			IAssetTools& AssetTools = FModuleManager::LoadModuleChecked<FAssetToolsModule>(TEXT("AssetTools")).Get();
			FString PackageName;
			FString UniqueName;
			AssetTools.CreateUniqueAssetName(CurveFolder / (AssetName + Suffix), FString(), PackageName, UniqueName);
			UCurveFloat* Curve = Cast<UCurveFloat>(AssetTools.CreateAsset(UniqueName, CurveFolder, UCurveFloat::StaticClass(), nullptr));
			if (Curve) Made.Add(Curve);
			return Curve;
		}

		bool SaveAll()
		{
			for (UCurveFloat* Curve : Made)
			{
				if (!SaveCurve(*Curve)) return false;
			}
			return true;
		}

		void Discard()
		{
			TArray<UObject*> Objects;
			for (UCurveFloat* Curve : Made) Objects.Add(Curve);
			if (Objects.Num() > 0) ObjectTools::ForceDeleteObjects(Objects, false);
			Made.Reset();
		}

	private:
		FString AssetName;
		TArray<UCurveFloat*> Made;
	};

	// Makes the focus-mapping and coefficient curves the settings call for and keys them.
	bool MakeCurves(const ULensFile& LensFile, FLensProfileSettings& Settings, FImportedCurves& Curves)
	{
		const FEncodersTable& Encoders = LensFile.EncodersTable;
		if (Encoders.GetNumFocusPoints() > 0)
		{
			UCurveFloat* Mapping = Curves.Make(FocusMappingSuffix);
			if (!Mapping) return false;
			Settings.FocusDistanceMappingCurve = Mapping;
			Settings.FocusDistanceMappingCurvePath = Mapping->GetPathName();
			for (int32 Index = 0; Index < Encoders.GetNumFocusPoints(); ++Index) Mapping->FloatCurve.AddKey(Encoders.GetFocusInput(Index), Encoders.GetFocusValue(Index));
		}
		const TArray<FCurveFloatPair*> Pairs = CoefficientPairs(Settings);
		for (int32 Index = 0; Index < Pairs.Num(); ++Index)
		{
			if (Pairs[Index]->ChosenType != ECurvePairType::Curve) continue;
			UCurveFloat* Curve = Curves.Make(CoefficientSuffixes[Index]);
			if (!Curve) return false;
			Pairs[Index]->CurveValue = Curve;
			Pairs[Index]->CurvePath = Curve->GetPathName();
			for (const FDistortionFocusPoint& Point : LensFile.DistortionTable.GetFocusPoints())
			{
				Curve->FloatCurve.AddKey(Point.Focus, Point.ZoomPoints[0].DistortionInfo.Parameters[Index]);
			}
		}
		return Curves.SaveAll();
	}

	// The first core lens of that name (without regard to case); false when none has it.
	bool FindLensNamed(const FString& LensName, FVantorAssetIdentifier& OutId, FLensProfileSettings& OutSettings)
	{
		for (int32 Index = 0; Index < UVantorFunctions::GetNumLenses(); ++Index)
		{
			OutId = UVantorFunctions::GetLensIDByIndex(Index);
			OutSettings = UVantorFunctions::GetLens(OutId);
			if (OutSettings.Name.Equals(LensName, ESearchCase::IgnoreCase)) return true;
		}
		return false;
	}

	bool SameLens(const FVantorAssetIdentifier& A, const FVantorAssetIdentifier& B)
	{
		return A.Identifier.Identifier == B.Identifier.Identifier && A.AssetPath.ToString() == B.AssetPath.ToString();
	}

	// The curve paths a lens refers to, its focus mapping and coefficients.
	TArray<FString> CurvePathsOf(FLensProfileSettings Settings)
	{
		TArray<FString> Paths = {Settings.FocusDistanceMappingCurvePath};
		for (const FCurveFloatPair* Pair : CoefficientPairs(Settings)) Paths.Add(Pair->CurvePath);
		return Paths;
	}

	// Deletes the curves the update no longer refers to, unless another lens still uses them.
	void DeleteReplacedCurves(const FVantorAssetIdentifier& UpdatedId, const FLensProfileSettings& Before, const FLensProfileSettings& After)
	{
		const TArray<FString> Kept = CurvePathsOf(After);
		TArray<FString> Used;
		for (int32 Index = 0; Index < UVantorFunctions::GetNumLenses(); ++Index)
		{
			const FVantorAssetIdentifier Id = UVantorFunctions::GetLensIDByIndex(Index);
			if (!SameLens(Id, UpdatedId)) Used.Append(CurvePathsOf(UVantorFunctions::GetLens(Id)));
		}
		TArray<UObject*> Replaced;
		for (const FString& Path : CurvePathsOf(Before))
		{
			if (Path.IsEmpty() || Kept.Contains(Path) || Used.Contains(Path)) continue;
			if (UCurveFloat* Curve = LoadObject<UCurveFloat>(nullptr, *Path)) Replaced.AddUnique(Curve);
		}
		if (Replaced.Num() > 0) ObjectTools::ForceDeleteObjects(Replaced, false);
	}

	// The matched lens takes what the file calibrates and keeps the rest.
	FLensProfileSettings UpdatedSettings(FLensProfileSettings Matched, FLensProfileSettings Imported)
	{
		Matched.Name = Imported.Name;
		Matched.SerialNumber = Imported.SerialNumber;
		Matched.LensType = Imported.LensType;
		Matched.DistortionMode = Imported.DistortionMode;
		FLensProfileDistortionCameraModel& Model = Matched.DistortionModel;
		const FLensProfileDistortionCameraModel& From = Imported.DistortionModel;
		Model.K1 = From.K1;
		Model.K2 = From.K2;
		Model.K3 = From.K3;
		Model.P1 = From.P1;
		Model.P2 = From.P2;
		if (Imported.DistortionMode == EDistortionMode::Coefficients)
		{
			const TArray<FCurveFloatPair*> To = CoefficientPairs(Matched);
			const TArray<FCurveFloatPair*> Source = CoefficientPairs(Imported);
			for (int32 Index = 0; Index < To.Num(); ++Index) *To[Index] = *Source[Index];
		}
		Matched.FocusDistanceMappingCurve = Imported.FocusDistanceMappingCurve;
		Matched.FocusDistanceMappingCurvePath = Imported.FocusDistanceMappingCurvePath;
		Matched.CxCy = Imported.CxCy;
		Matched.FxFy = Imported.FxFy;
		Matched.STMaps = Imported.STMaps;
		Matched.STMapPaths = Imported.STMapPaths;
		Matched.NodalPositionOffset = Imported.NodalPositionOffset;
		Matched.NodalRotationOffset = Imported.NodalRotationOffset;
		Matched.bUseLensFilmback = Imported.bUseLensFilmback;
		Matched.bUseAdvanced = Imported.bUseAdvanced;
		Matched.bUseLensFocalLength = Imported.bUseLensFocalLength;
		Matched.LensFilmbackDimensions = Imported.LensFilmbackDimensions;
		return Matched;
	}

	struct FRootedForImport
	{
		explicit FRootedForImport(UObject& InObject) : Object(InObject) { Object.AddToRoot(); }
		~FRootedForImport() { Object.RemoveFromRoot(); }
		UObject& Object;
	};

	void ShowInContentBrowser(UVantorLensProfile* Lens)
	{
		FContentBrowserModule& ContentBrowser = FModuleManager::LoadModuleChecked<FContentBrowserModule>(TEXT("ContentBrowser"));
		ContentBrowser.Get().SyncBrowserToAssets(TArray<UObject*>{Lens}, false, true, NAME_None, false);
	}
}

void LensHelper::ImportULensFile(const FString& FilePath)
{
	// An unreadable file reads as empty text, which is no JSON object.
	FString Text;
	FFileHelper::LoadFileToString(Text, *FilePath);
	FJsonObjectWrapper Json;
	if (!Json.JsonObjectFromString(Text) || !HasShortLensTexts(*Json.JsonObject) || !HasOnlyFloatNumbers(Json.JsonObject))
	{
		LogImportFailure();
		return;
	}
	bool bExchangeRead = false;
	const FLensFileExchange Exchange(Json.JsonObject.ToSharedRef(), bExchangeRead, nullptr);
	if (!bExchangeRead)
	{
		LogImportFailure();
		return;
	}
	ULensFile* LensFile = NewObject<ULensFile>(GetTransientPackage(), MakeUniqueObjectName(GetTransientPackage(), ULensFile::StaticClass(), TEXT("ImportedLens")));
	// Deleting curves collects garbage; the lens file lives for the whole import.
	const FRootedForImport Rooted(*LensFile);
	if (!Exchange.PopulateLensFile(*LensFile) || !IsImportable(*LensFile))
	{
		LogImportFailure();
		return;
	}

	FString FileName = FPaths::GetBaseFilename(FilePath);
	SanitizeAssetName(FileName);
	// A lens file without a model name is named after its file, as one named "None" is.
	const FString& ModelName = LensFile->LensInfo.LensModelName;
	const FString LensName = ModelName.IsEmpty() || ModelName.Equals(TEXT("None"), ESearchCase::IgnoreCase) ? FileName : ModelName;
	if (LensName.Equals(TEXT("None"), ESearchCase::IgnoreCase))
	{
		UE_LOG(VantorLog, Error, TEXT("Failed to import .ulens file, Using name 'None' is not allowed!"));
		return;
	}
	FString AssetName = LensName;
	SanitizeAssetName(AssetName);
	if (AssetName.IsEmpty() || !FPackageName::IsValidLongPackageName(CurveFolder / (AssetName + FocusMappingSuffix)))
	{
		LogImportFailure();
		return;
	}
	FLensProfileSettings Imported = ReadSettings(*LensFile, LensName);

	FVantorAssetIdentifier MatchedId;
	FLensProfileSettings Matched;
	const bool bUpdate = FindLensNamed(LensName, MatchedId, Matched);
	UVantorLensProfile* MatchedAsset = nullptr;
	if (bUpdate)
	{
		const FText Question = NSLOCTEXT("LensHelper", "UpdateLens", "A lens was found with the same name, would you like to update the lens now?");
		if (FMessageDialog::Open(EAppMsgType::YesNo, Question) != EAppReturnType::Yes) return;
		MatchedAsset = UVantorLensProfile::GetLensFromID(MatchedId);
		if (!MatchedAsset)
		{
			LogImportFailure();
			return;
		}
	}

	FImportedCurves Curves(AssetName);
	if (!MakeCurves(*LensFile, Imported, Curves))
	{
		Curves.Discard();
		LogImportFailure();
		return;
	}

	UVantorLensProfile* Lens = MatchedAsset;
	if (bUpdate)
	{
		// The core's copy names its curves and maps; the asset holds them.
		UVantorLensProfile::LoadAssetsForLensProfile(Matched);
		const FLensProfileSettings Updated = UpdatedSettings(Matched, Imported);
		const FLensProfileSettings Kept = Lens->LensProfile;
		const bool bWasDirty = Lens->GetOutermost()->IsDirty();
		Lens->LensProfile = Updated;
		if (!Lens->Save(true, true))
		{
			// Declined, or its file not written: the lens stays as its file has it, with the
			// curves it names there.
			Lens->LensProfile = Kept;
			Lens->GetOutermost()->SetDirtyFlag(bWasDirty);
			Curves.Discard();
			LogImportFailure();
			return;
		}
		DeleteReplacedCurves(MatchedId, Matched, Updated);
	}
	else
	{
		const FVantorAssetIdentifier Created = UVantorFunctions::CreateLens(Imported);
		Lens = UVantorLensProfile::GetLensFromID(Created);
		if (!Lens)
		{
			Curves.Discard();
			LogImportFailure();
			return;
		}
		Imported.ID = Created;
		Lens->LensProfile = Imported;
		Lens->Save(true, true);
	}
	ShowInContentBrowser(Lens);
}
