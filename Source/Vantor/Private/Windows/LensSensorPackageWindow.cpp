/*
 * Builds two tabs, one listing lenses and one listing the sensor formats of the equipped camera,
 * with cells that edit the core's entries directly. Both tabs use the same PackageList and
 * RowKeys, so an object holds the list of whichever tab it spawned last. The list polls a row
 * count method, which compares row keys, and asks a row method for each cell. Cells capture the
 * entry's identifier and not its row, so they keep to their entry when rows shift. Equipping
 * refreshes the matching dropdown of the operator window.
 */
#include "Windows/LensSensorPackageWindow.h"

#include "VantorEditorLog.h"
#include "VantorFunctions.h"
#include "Widgets/Docking/SDockTab.h"
#include "Widgets/SQuillNumericField.h"
#include "Windows/PresetEntries.h"
#include "Windows/PresetListTab.h"

namespace
{
	// A lens is identified by a number and an asset path together, so the key needs both; number 3
	// without a path gives "3|".
	FString LensKey(const FVantorAssetIdentifier& Lens) { return FString::FromInt(int32(Lens.Identifier.Identifier)) + TEXT("|") + Lens.AssetPath.ToString(); }
	// TPresetEntries looks an entry up by row alone, so this supplies the camera. It is looked up
	// at each call: after a switch of camera, the same row names a format of the new one.
	FVantorIdentifier SensorAt(int32 Row) { return UVantorFunctions::GetFormatIDByIndexOfCamera(UVantorFunctions::GetEquippedCamera(), Row); }

	const TPresetEntries<FVantorAssetIdentifier> LensEntries = {&UVantorFunctions::GetLensIDByIndex, &UVantorFunctions::GetEquippedLens,
		&UVantorFunctions::EqualEqual_VantorAssetIdentifierType};
	const TPresetEntries<FVantorIdentifier> SensorEntries = {&SensorAt, &UVantorFunctions::GetEquippedFormat, &UVantorFunctions::EqualEqual_VantorIdentifierType};

	// A number cell of 1 to 1000 that writes every change.
	TSharedRef<SWidget> MakeMillimetreCell(TFunction<float()> Read, TFunction<void(float)> Write)
	{
		// Read and Write are copied into the lambdas because the widget outlives this call. The
		// f-stop columns use this cell too, with the same limits.
		return SNew(Quill::NumericField<float>)
			.MinValue(1.0f)
			.MaxValue(1000.0f)
			.Value_Lambda([Read]() { return Read(); })
			.OnValueChanged_Lambda([Write](float Value) { Write(Value); });
	}

	// Changes one field of the lens and stores the whole lens.
	void EditLens(const FVantorAssetIdentifier& Lens, float FLensProfileSettings::*Field, float Value)
	{
		// The member pointer selects the field: with &FLensProfileSettings::MinFStop and 2.8, only
		// the minimum f-stop changes and the rest is stored as it was read.
		FLensProfileSettings Settings = UVantorFunctions::GetLens(Lens);
		Settings.*Field = Value;
		UVantorFunctions::SetLens(Lens, Settings);
	}

	// Works like EditLens, but the field lies one level down, in the format's OutputDimensions.
	// Name and resolution go back unchanged.
	void EditSensorSize(const FVantorIdentifier& Format, float FCameraFilmbackSettings::*Field, float Value)
	{
		FOutputFormat Edited = UVantorFunctions::GetFormat(Format);
		Edited.OutputDimensions.*Field = Value;
		UVantorFunctions::SetFormat(Format, Edited);
	}
}

// The column titles double as the names MakeLensRow compares, so a title changed here must be
// changed there as well, or its cells come out empty.
TSharedRef<SDockTab> FLensSensorPackageWindow::SpawnLensTab(const FSpawnTabArgs& /*Args*/)
{
	// The list made next has no rows built yet, so keys from an earlier list must not be compared
	// with it.
	RowKeys.Reset();
	PackageList = MakePresetList({TEXT("Equipped"), TEXT("Name"), TEXT("Min Focal Length (mm)"), TEXT("Max Focal Length (mm)"), TEXT("Min F-Stop"), TEXT("Max F-Stop")},
		TAttribute<int32>::CreateRaw(this, &FLensSensorPackageWindow::GetNumLensRows),
		Quill::ListView::FOnGenerateColumnWidget::CreateRaw(this, &FLensSensorPackageWindow::MakeLensRow));
	return MakePresetTab({TEXT("Create New Lens"), TEXT("Create a new lens profile"), TEXT("Delete Selected Lens(es)"),
							 TEXT("Deletes the currently selected profile. This cannot be undone")},
		FSimpleDelegate::CreateRaw(this, &FLensSensorPackageWindow::CreateLensPreset), FSimpleDelegate::CreateRaw(this, &FLensSensorPackageWindow::DeleteSelectedLenses),
		TAttribute<bool>::CreateRaw(this, &FLensSensorPackageWindow::CanDeleteSelectedLenses), PackageList.ToSharedRef());
}

// Sets the members that SpawnLensTab also sets, with the sensor methods bound instead. The titles
// must match those in MakeSensorRow.
TSharedRef<SDockTab> FLensSensorPackageWindow::SpawnSensorTab(const FSpawnTabArgs& /*Args*/)
{
	RowKeys.Reset();
	PackageList = MakePresetList({TEXT("Equipped"), TEXT("Name"), TEXT("Sensor Width (mm)"), TEXT("Sensor Height (mm)")},
		TAttribute<int32>::CreateRaw(this, &FLensSensorPackageWindow::GetNumSensorRows),
		Quill::ListView::FOnGenerateColumnWidget::CreateRaw(this, &FLensSensorPackageWindow::MakeSensorRow));
	return MakePresetTab({TEXT("Create New Sensor"), TEXT("Create a new sensor preset"), TEXT("Delete Selected Sensor(s)"),
							 TEXT("Deletes the currently selected preset. This cannot be undone")},
		FSimpleDelegate::CreateRaw(this, &FLensSensorPackageWindow::CreateSensorPreset),
		FSimpleDelegate::CreateRaw(this, &FLensSensorPackageWindow::DeleteSelectedSensors),
		TAttribute<bool>::CreateRaw(this, &FLensSensorPackageWindow::CanDeleteSelectedSensors), PackageList.ToSharedRef());
}

int32 FLensSensorPackageWindow::GetNumLensRows()
{
	return RowKeys.Check(PackageList.Get(), UVantorFunctions::GetNumLenses(), [](int32 Row) { return LensKey(UVantorFunctions::GetLensIDByIndex(Row)); });
}

// The key names the camera too: another camera with as many formats rebuilds every row.
int32 FLensSensorPackageWindow::GetNumSensorRows()
{
	// Read once, so that the count and the keys describe the same camera. The lambda may hold it
	// by reference as it is used only during the check.
	const FVantorAssetIdentifier Camera = UVantorFunctions::GetEquippedCamera();
	return RowKeys.Check(PackageList.Get(), UVantorFunctions::GetNumFormatsOfCamera(Camera),
		[&Camera](int32 Row) { return FString::FromInt(int32(UVantorFunctions::GetFormatIDByIndexOfCamera(Camera, Row).Identifier)); });
}

TSharedRef<SWidget> FLensSensorPackageWindow::MakeLensRow(int32 Row, FName Column)
{
	const FVantorAssetIdentifier Lens = UVantorFunctions::GetLensIDByIndex(Row);
	// The same LensKey as in GetNumLensRows, so an unchanged lens compares equal. It is recorded
	// again for each column of the row, with the same value.
	RowKeys.Built(Row, LensKey(Lens));
	if (Column == FName(TEXT("Equipped")))
	{
		return MakePresetEquipCell([Lens]() { return LensEntries.IsEquipped(Lens); }, [this, Lens](bool bChecked) { EquipLens(bChecked, Lens); });
	}
	if (Column == FName(TEXT("Name")))
	{
		return MakePresetNameCell([Lens]() { return UVantorFunctions::GetLens(Lens).Name; }, [this, Lens](const FString& Text) { RenameLens(Text, Lens); });
	}
	// Built on the first call and shared by all later ones. A further number column needs an entry
	// here and its title in SpawnLensTab.
	static const TMap<FName, float FLensProfileSettings::*> NumberColumns = {
		{FName(TEXT("Min Focal Length (mm)")), &FLensProfileSettings::MinFocalLength},
		{FName(TEXT("Max Focal Length (mm)")), &FLensProfileSettings::MaxFocalLength},
		{FName(TEXT("Min F-Stop")), &FLensProfileSettings::MinFStop},
		{FName(TEXT("Max F-Stop")), &FLensProfileSettings::MaxFStop},
	};
	// Find gives null for a column that is not in the map, which leads to the empty cell below.
	// Otherwise the member pointer is copied out, so the cell does not depend on the map.
	if (float FLensProfileSettings::* const* Field = NumberColumns.Find(Column))
	{
		float FLensProfileSettings::*Member = *Field;
		return MakeMillimetreCell([Lens, Member]() { return UVantorFunctions::GetLens(Lens).*Member; }, [Lens, Member](float Value) { EditLens(Lens, Member, Value); });
	}
	return MakeEmptyPresetCell();
}

TSharedRef<SWidget> FLensSensorPackageWindow::MakeSensorRow(int32 Row, FName Column)
{
	// The row is resolved to a format once, while the cell is built. Resolving it later inside the
	// lambdas could hit another format after a deletion or a switch of camera.
	const FVantorIdentifier Format = SensorAt(Row);
	RowKeys.Built(Row, FString::FromInt(int32(Format.Identifier)));
	if (Column == FName(TEXT("Equipped")))
	{
		// The box can be used only while the default camera is equipped. The attribute is
		// evaluated again as the widget polls it, so the box follows a change of camera without a
		// rebuild.
		return MakePresetEquipCell([Format]() { return SensorEntries.IsEquipped(Format); }, [this, Format](bool bChecked) { EquipSensor(bChecked, Format); },
			TAttribute<bool>::CreateStatic(&FLensSensorPackageWindow::IsDefaultCameraEquipped));
	}
	if (Column == FName(TEXT("Name")))
	{
		return MakePresetNameCell([Format]() { return UVantorFunctions::GetFormat(Format).Name; }, [this, Format](const FString& Text) { RenameSensor(Text, Format); });
	}
	if (Column == FName(TEXT("Sensor Width (mm)")) || Column == FName(TEXT("Sensor Height (mm)")))
	{
		// The enclosing condition lets only these two titles through, so whatever is not the width
		// is the height.
		float FCameraFilmbackSettings::*Member =
			Column == FName(TEXT("Sensor Width (mm)")) ? &FCameraFilmbackSettings::SensorWidth : &FCameraFilmbackSettings::SensorHeight;
		return MakeMillimetreCell([Format, Member]() { return UVantorFunctions::GetFormat(Format).OutputDimensions.*Member; },
			[Format, Member](float Value) { EditSensorSize(Format, Member, Value); });
	}
	return MakeEmptyPresetCell();
}

// Clearing the box is ignored, as a lens is replaced only by equipping another. The box reads its
// state from the core, so it shows the lens as equipped again.
void FLensSensorPackageWindow::EquipLens(bool bChecked, FVantorAssetIdentifier Lens)
{
	if (!bChecked) return;
	UVantorFunctions::SetEquippedLens(Lens);
	RefreshOperatorDropdown(&FVirtualCameraGUI::LensDropdown);
}

void FLensSensorPackageWindow::RenameLens(FString NewName, FVantorAssetIdentifier Lens)
{
	FLensProfileSettings Settings = UVantorFunctions::GetLens(Lens);
	Settings.Name = NewName;
	UVantorFunctions::SetLens(Lens, Settings);
}

void FLensSensorPackageWindow::EquipSensor(bool bChecked, FVantorIdentifier Format)
{
	if (!bChecked) return;
	UVantorFunctions::SetEquippedFormat(Format);
	RefreshOperatorDropdown(&FVirtualCameraGUI::FormatDropdown);
}

// Refreshes the dropdown as well, so that the operator window does not go on offering the format
// under its old name.
void FLensSensorPackageWindow::RenameSensor(FString NewName, FVantorIdentifier Format)
{
	FOutputFormat Edited = UVantorFunctions::GetFormat(Format);
	Edited.Name = NewName;
	UVantorFunctions::SetFormat(Format, Edited);
	RefreshOperatorDropdown(&FVirtualCameraGUI::FormatDropdown);
}

void FLensSensorPackageWindow::CreateLensPreset() { UVantorFunctions::CreateLens(FLensProfileSettings()); }

// The new sensor starts at 24 by 13.5 mm, a ratio of 16:9. It is added to the camera with number 1
// whichever camera is equipped, while the list shows the equipped camera's formats. A returned
// identifier of 0 means that nothing was created, which is only logged.
void FLensSensorPackageWindow::CreateSensorPreset()
{
	FOutputFormat Format;
	Format.Name = TEXT("Unnamed Format");
	Format.OutputDimensions.SensorWidth = 24.0f;
	Format.OutputDimensions.SensorHeight = 13.5f;
	Format.OutputResolution = FVector2D(0.0, 0.0);
	FVantorAssetIdentifier DefaultCamera;
	DefaultCamera.Identifier.Identifier = 1;
	if (UVantorFunctions::CreateFormat(DefaultCamera, Format).Identifier == 0) UE_LOG(VantorLog, Warning, TEXT("Failed to create new sensor."));
}

bool FLensSensorPackageWindow::CanDeleteSelectedLenses() const { return LensEntries.CanDeleteSelection(PackageList.Get()); }

bool FLensSensorPackageWindow::CanDeleteSelectedSensors() const { return SensorEntries.CanDeleteSelection(PackageList.Get()); }

void FLensSensorPackageWindow::DeleteSelectedLenses() { LensEntries.DeleteSelection(PackageList.Get(), &UVantorFunctions::DeleteLens); }

void FLensSensorPackageWindow::DeleteSelectedSensors() { SensorEntries.DeleteSelection(PackageList.Get(), &UVantorFunctions::DeleteFormat); }

// Number and path identify a camera together, so the number 1 counts only with an empty path.
// Static, because MakeSensorRow binds it without an object.
bool FLensSensorPackageWindow::IsDefaultCameraEquipped()
{
	const FVantorAssetIdentifier Camera = UVantorFunctions::GetEquippedCamera();
	return Camera.Identifier.Identifier == 1 && Camera.AssetPath.IsEmpty();
}
