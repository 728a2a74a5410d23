#include "Windows/LensSensorPackageWindow.h"

#include "Behaviour/VirtualCameraBehaviour.h"
#include "VantorEditorLog.h"
#include "VantorFunctions.h"
#include "Widgets/Docking/SDockTab.h"
#include "Widgets/Layout/SScrollBox.h"
#include "Widgets/SQuillButton.h"
#include "Widgets/SQuillDropdown.h"
#include "Widgets/SQuillInfoLabel.h"
#include "Widgets/SQuillNumericField.h"
#include "Widgets/SQuillRow.h"
#include "Widgets/SQuillSection.h"
#include "Widgets/SQuillTextField.h"
#include "Widgets/SQuillToggle.h"

namespace
{
	FString LensKey(const FVantorAssetIdentifier& Lens) { return FString::FromInt(int32(Lens.Identifier.Identifier)) + TEXT("|") + Lens.AssetPath.ToString(); }
	bool IsSameLens(const FVantorAssetIdentifier& A, const FVantorAssetIdentifier& B) { return UVantorFunctions::EqualEqual_VantorAssetIdentifierType(A, B); }
	FVantorIdentifier SensorAt(int32 Row) { return UVantorFunctions::GetFormatIDByIndexOfCamera(UVantorFunctions::GetEquippedCamera(), Row); }

	void RefreshOperatorDropdown(TSharedPtr<Quill::Dropdown> FVirtualCameraGUI::*Dropdown)
	{
		const TSharedPtr<Quill::Dropdown>& Shown = FVirtualCameraBehaviour::GetInstance()->OperatorWindow.*Dropdown;
		if (Shown) Shown->RefreshOptions();
	}

	// A number cell of 1 to 1000 that writes every change.
	TSharedRef<SWidget> MakeMillimetreCell(TFunction<float()> Read, TFunction<void(float)> Write)
	{
		return SNew(Quill::NumericField<float>)
			.MinValue(1.0f)
			.MaxValue(1000.0f)
			.Value_Lambda([Read]() { return Read(); })
			.OnValueChanged_Lambda([Write](float Value) { Write(Value); });
	}

	// Changes one field of the lens and stores the whole lens.
	void EditLens(const FVantorAssetIdentifier& Lens, float FLensProfileSettings::*Field, float Value)
	{
		FLensProfileSettings Settings = UVantorFunctions::GetLens(Lens);
		Settings.*Field = Value;
		UVantorFunctions::SetLens(Lens, Settings);
	}

	void EditSensorSize(const FVantorIdentifier& Format, float FCameraFilmbackSettings::*Field, float Value)
	{
		FOutputFormat Edited = UVantorFunctions::GetFormat(Format);
		Edited.OutputDimensions.*Field = Value;
		UVantorFunctions::SetFormat(Format, Edited);
	}
}

TSharedRef<SDockTab> FLensSensorPackageWindow::MakeTab(const TCHAR* CreateText, const TCHAR* CreateToolTip, const TCHAR* DeleteText, const TCHAR* DeleteToolTip,
	void (FLensSensorPackageWindow::*Create)(), void (FLensSensorPackageWindow::*Delete)(), bool (FLensSensorPackageWindow::*CanDelete)() const)
{
	return SNew(SDockTab).TabRole(ETabRole::NomadTab)
		[
			SNew(SScrollBox)
			+ SScrollBox::Slot().HAlign(HAlign_Fill).VAlign(VAlign_Top)
			[
				SNew(Quill::Section)
				+ Quill::Section::Slot()[SNew(Quill::Row)
					+ Quill::Row::FillSlot()[SNew(Quill::Button).Text(CreateText).ToolTip(CreateToolTip).OnClicked_Raw(this, Create)]
					+ Quill::Row::FillSlot()[SNew(Quill::Button).Text(DeleteText).ToolTip(DeleteToolTip).IsEnabled_Raw(this, CanDelete).OnClicked_Raw(this, Delete)]]
				+ Quill::Section::Slot()[PackageList.ToSharedRef()]
			]
		];
}

TSharedRef<SDockTab> FLensSensorPackageWindow::SpawnLensTab(const FSpawnTabArgs& /*Args*/)
{
	RowKeys.Reset();
	SAssignNew(PackageList, Quill::ListView)
		.Columns({Quill::ListViewColumn(TEXT("Equipped")), Quill::ListViewColumn(TEXT("Name")), Quill::ListViewColumn(TEXT("Min Focal Length (mm)")),
			Quill::ListViewColumn(TEXT("Max Focal Length (mm)")), Quill::ListViewColumn(TEXT("Min F-Stop")), Quill::ListViewColumn(TEXT("Max F-Stop"))})
		.SelectionMode(ESelectionMode::Multi)
		.NumRows_Raw(this, &FLensSensorPackageWindow::GetNumLensRows)
		.OnGenerateColumnWidget_Raw(this, &FLensSensorPackageWindow::MakeLensRow);
	return MakeTab(TEXT("Create New Lens"), TEXT("Create a new lens profile"), TEXT("Delete Selected Lens(es)"),
		TEXT("Deletes the currently selected profile. This cannot be undone"), &FLensSensorPackageWindow::CreateLensPreset,
		&FLensSensorPackageWindow::DeleteSelectedLenses, &FLensSensorPackageWindow::CanDeleteSelectedLenses);
}

TSharedRef<SDockTab> FLensSensorPackageWindow::SpawnSensorTab(const FSpawnTabArgs& /*Args*/)
{
	RowKeys.Reset();
	SAssignNew(PackageList, Quill::ListView)
		.Columns({Quill::ListViewColumn(TEXT("Equipped")), Quill::ListViewColumn(TEXT("Name")), Quill::ListViewColumn(TEXT("Sensor Width (mm)")),
			Quill::ListViewColumn(TEXT("Sensor Height (mm)"))})
		.SelectionMode(ESelectionMode::Multi)
		.NumRows_Raw(this, &FLensSensorPackageWindow::GetNumSensorRows)
		.OnGenerateColumnWidget_Raw(this, &FLensSensorPackageWindow::MakeSensorRow);
	return MakeTab(TEXT("Create New Sensor"), TEXT("Create a new sensor preset"), TEXT("Delete Selected Sensor(s)"),
		TEXT("Deletes the currently selected preset. This cannot be undone"), &FLensSensorPackageWindow::CreateSensorPreset,
		&FLensSensorPackageWindow::DeleteSelectedSensors, &FLensSensorPackageWindow::CanDeleteSelectedSensors);
}

int32 FLensSensorPackageWindow::GetNumLensRows()
{
	return RowKeys.Check(PackageList.Get(), UVantorFunctions::GetNumLenses(), [](int32 Row) { return LensKey(UVantorFunctions::GetLensIDByIndex(Row)); });
}

// The key names the camera too: another camera with as many formats rebuilds every row.
int32 FLensSensorPackageWindow::GetNumSensorRows()
{
	const FVantorAssetIdentifier Camera = UVantorFunctions::GetEquippedCamera();
	return RowKeys.Check(PackageList.Get(), UVantorFunctions::GetNumFormatsOfCamera(Camera),
		[&Camera](int32 Row) { return FString::FromInt(int32(UVantorFunctions::GetFormatIDByIndexOfCamera(Camera, Row).Identifier)); });
}

TSharedRef<SWidget> FLensSensorPackageWindow::MakeLensRow(int32 Row, FName Column)
{
	const FVantorAssetIdentifier Lens = UVantorFunctions::GetLensIDByIndex(Row);
	RowKeys.Built(Row, LensKey(Lens));
	if (Column == FName(TEXT("Equipped")))
	{
		return SNew(Quill::Toggle)
			.ReserveLabelSpace(false)
			.IsChecked_Lambda([Lens]() { return IsSameLens(Lens, UVantorFunctions::GetEquippedLens()); })
			.OnToggled_Lambda([this, Lens](bool bChecked) { EquipLens(bChecked, Lens); });
	}
	if (Column == FName(TEXT("Name")))
	{
		return SNew(Quill::TextField)
			.Sanitize(false)
			.ReserveLabelSpace(false)
			.Text_Lambda([Lens]() { return UVantorFunctions::GetLens(Lens).Name; })
			.OnTextCommitted_Lambda([this, Lens](const FString& Text) { RenameLens(Text, Lens); });
	}
	static const TMap<FName, float FLensProfileSettings::*> NumberColumns = {
		{FName(TEXT("Min Focal Length (mm)")), &FLensProfileSettings::MinFocalLength},
		{FName(TEXT("Max Focal Length (mm)")), &FLensProfileSettings::MaxFocalLength},
		{FName(TEXT("Min F-Stop")), &FLensProfileSettings::MinFStop},
		{FName(TEXT("Max F-Stop")), &FLensProfileSettings::MaxFStop},
	};
	if (float FLensProfileSettings::* const* Field = NumberColumns.Find(Column))
	{
		float FLensProfileSettings::*Member = *Field;
		return MakeMillimetreCell([Lens, Member]() { return UVantorFunctions::GetLens(Lens).*Member; }, [Lens, Member](float Value) { EditLens(Lens, Member, Value); });
	}
	return SNew(Quill::InfoLabel).ReserveLabelSpace(false);
}

TSharedRef<SWidget> FLensSensorPackageWindow::MakeSensorRow(int32 Row, FName Column)
{
	const FVantorIdentifier Format = SensorAt(Row);
	RowKeys.Built(Row, FString::FromInt(int32(Format.Identifier)));
	if (Column == FName(TEXT("Equipped")))
	{
		return SNew(Quill::Toggle)
			.ReserveLabelSpace(false)
			.IsEnabled_Lambda([]() { return IsDefaultCameraEquipped(); })
			.IsChecked_Lambda([Format]() { return UVantorFunctions::GetEquippedFormat().Identifier == Format.Identifier; })
			.OnToggled_Lambda([this, Format](bool bChecked) { EquipSensor(bChecked, Format); });
	}
	if (Column == FName(TEXT("Name")))
	{
		return SNew(Quill::TextField)
			.Sanitize(false)
			.ReserveLabelSpace(false)
			.Text_Lambda([Format]() { return UVantorFunctions::GetFormat(Format).Name; })
			.OnTextCommitted_Lambda([this, Format](const FString& Text) { RenameSensor(Text, Format); });
	}
	if (Column == FName(TEXT("Sensor Width (mm)")) || Column == FName(TEXT("Sensor Height (mm)")))
	{
		float FCameraFilmbackSettings::*Member =
			Column == FName(TEXT("Sensor Width (mm)")) ? &FCameraFilmbackSettings::SensorWidth : &FCameraFilmbackSettings::SensorHeight;
		return MakeMillimetreCell([Format, Member]() { return UVantorFunctions::GetFormat(Format).OutputDimensions.*Member; },
			[Format, Member](float Value) { EditSensorSize(Format, Member, Value); });
	}
	return SNew(Quill::InfoLabel).ReserveLabelSpace(false);
}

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

void FLensSensorPackageWindow::RenameSensor(FString NewName, FVantorIdentifier Format)
{
	FOutputFormat Edited = UVantorFunctions::GetFormat(Format);
	Edited.Name = NewName;
	UVantorFunctions::SetFormat(Format, Edited);
	RefreshOperatorDropdown(&FVirtualCameraGUI::FormatDropdown);
}

void FLensSensorPackageWindow::CreateLensPreset() { UVantorFunctions::CreateLens(FLensProfileSettings()); }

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

bool FLensSensorPackageWindow::CanDeleteSelectedLenses() const
{
	if (!PackageList || PackageList->GetSelectedRows().IsEmpty()) return false;
	const FVantorAssetIdentifier Equipped = UVantorFunctions::GetEquippedLens();
	return !PackageList->GetSelectedRows().ContainsByPredicate(
		[&Equipped](const TSharedRef<int32>& Row) { return IsSameLens(UVantorFunctions::GetLensIDByIndex(*Row), Equipped); });
}

bool FLensSensorPackageWindow::CanDeleteSelectedSensors() const
{
	if (!PackageList || PackageList->GetSelectedRows().IsEmpty()) return false;
	const uint32 Equipped = UVantorFunctions::GetEquippedFormat().Identifier;
	return !PackageList->GetSelectedRows().ContainsByPredicate([Equipped](const TSharedRef<int32>& Row) { return SensorAt(*Row).Identifier == Equipped; });
}

void FLensSensorPackageWindow::DeleteSelectedLenses()
{
	if (!PackageList) return;
	// Every entry first: each deletion shifts the positions of the rows after it.
	TArray<FVantorAssetIdentifier> Doomed;
	for (const TSharedRef<int32>& Row : PackageList->GetSelectedRows()) Doomed.Add(UVantorFunctions::GetLensIDByIndex(*Row));
	for (const FVantorAssetIdentifier& Lens : Doomed) UVantorFunctions::DeleteLens(Lens);
}

void FLensSensorPackageWindow::DeleteSelectedSensors()
{
	if (!PackageList) return;
	TArray<FVantorIdentifier> Doomed;
	for (const TSharedRef<int32>& Row : PackageList->GetSelectedRows()) Doomed.Add(SensorAt(*Row));
	for (const FVantorIdentifier& Format : Doomed) UVantorFunctions::DeleteFormat(Format);
}

bool FLensSensorPackageWindow::IsDefaultCameraEquipped()
{
	const FVantorAssetIdentifier Camera = UVantorFunctions::GetEquippedCamera();
	return Camera.Identifier.Identifier == 1 && Camera.AssetPath.IsEmpty();
}
