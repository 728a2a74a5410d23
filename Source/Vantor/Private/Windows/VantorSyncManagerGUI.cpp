#include "Windows/VantorSyncManagerGUI.h"

#include "Sync/VantorSyncManager.h"
#include "VantorFunctions.h"
#include "VantorRuntimeBehaviour.h"
#include "Widgets/SQuillButton.h"
#include "Widgets/SQuillDropdown.h"
#include "Widgets/SQuillRow.h"
#include "Widgets/SQuillSection.h"

namespace
{
	FVantorSyncManager& SyncManager() { return FVantorRuntimeBehaviour::GetInstance()->SyncManager; }

	bool IsEitherScanning()
	{
		return SyncManager().GetTimecodeAutodetectStatus() == EAutodetectSyncStatus::Scanning
			|| SyncManager().GetTimestepAutodetectStatus() == EAutodetectSyncStatus::Scanning;
	}

	// One kind of provider (timecode or genlock) as the section's row works it.
	struct FProviderKind
	{
		const TCHAR* Label;
		const TCHAR* DropdownToolTip;
		const TCHAR* ButtonToolTip;
		TArray<FString> (FVantorSyncManager::*Names)() const;
		int32 (FVantorSyncManager::*SelectedIndex)() const;
		void (FVantorSyncManager::*SetFromIndex)(int32);
		bool (FVantorSyncManager::*IsCurrentValid)() const;
		EAutodetectSyncStatus (FVantorSyncManager::*Status)() const;
		EAutodetectSyncStatus (FVantorSyncManager::*OtherStatus)() const;
		FLinearColor (FVantorSyncManager::*Color)() const;
		void (FVantorSyncManager::*Autodetect)();
		void (FVantorSyncManager::*CancelAutodetect)();
	};

	const FProviderKind TimecodeKind = {TEXT("Timecode Provider"), TEXT("Select a Timecode provider"),
		TEXT("Scans and sets the current timecode to the next valid provider"), &FVantorSyncManager::GetAllValidTimecodeProviderNames,
		&FVantorSyncManager::GetSelectedTimecodeIndex, &FVantorSyncManager::SetTimecodeProviderFromIndex, &FVantorSyncManager::IsCurrentTimecodeValid,
		&FVantorSyncManager::GetTimecodeAutodetectStatus, &FVantorSyncManager::GetTimestepAutodetectStatus, &FVantorSyncManager::GetTimecodeColor,
		&FVantorSyncManager::AutodetectTimecode, &FVantorSyncManager::CancelAutodetectTimecode};
	const FProviderKind TimestepKind = {TEXT("Genlock Provider"), TEXT("Select a Genlock provider"),
		TEXT("Scans and sets the current genlock to the next valid provider"), &FVantorSyncManager::GetAllValidTimestepProviderNames,
		&FVantorSyncManager::GetSelectedTimestepIndex, &FVantorSyncManager::SetTimestepProviderFromIndex, &FVantorSyncManager::IsCurrentTimestepValid,
		&FVantorSyncManager::GetTimestepAutodetectStatus, &FVantorSyncManager::GetTimecodeAutodetectStatus, &FVantorSyncManager::GetTimestepColor,
		&FVantorSyncManager::AutodetectTimestep, &FVantorSyncManager::CancelAutodetectTimestep};

	TSharedRef<SWidget> MakeProviderRow(const FProviderKind& Kind, TSharedPtr<Quill::Dropdown>& OutDropdown)
	{
		auto IsScanning = [&Kind]() { return (SyncManager().*Kind.Status)() == EAutodetectSyncStatus::Scanning; };
		SAssignNew(OutDropdown, Quill::Dropdown)
			.Label(Kind.Label)
			.ToolTip(Kind.DropdownToolTip)
			.Options_Lambda([&Kind]() { return (SyncManager().*Kind.Names)(); })
			.SelectedIndex_Lambda([&Kind]() { return (SyncManager().*Kind.SelectedIndex)(); })
			.IsEnabled_Lambda([&Kind]()
			{
				return !IsEitherScanning() && !(SyncManager().*Kind.Names)().IsEmpty() && (SyncManager().*Kind.IsCurrentValid)();
			})
			.OnSelectionChanged_Lambda([&Kind](int32 Index) { (SyncManager().*Kind.SetFromIndex)(Index); });
		return SNew(Quill::Row)
			+ Quill::Row::FillSlot().FillWidth(0.75f)[OutDropdown.ToSharedRef()]
			+ Quill::Row::FillSlot().FillWidth(0.25f)[SNew(Quill::Button)
				.Text_Lambda([IsScanning]() { return FString(IsScanning() ? TEXT("Scanning providers (Press to cancel)") : TEXT("Auto-detect")); })
				.ToolTip(Kind.ButtonToolTip)
				.Color_Lambda([&Kind, IsScanning]() { return IsScanning() ? FLinearColor::Yellow : (SyncManager().*Kind.Color)(); })
				.IsEnabled_Lambda([&Kind]() { return (SyncManager().*Kind.OtherStatus)() != EAutodetectSyncStatus::Scanning; })
				.OnClicked_Lambda([&Kind, IsScanning]()
				{
					if (IsScanning()) (SyncManager().*Kind.CancelAutodetect)();
					else (SyncManager().*Kind.Autodetect)();
				})];
	}
}

TSharedRef<SWidget> SVantorSyncManagerGUI::GetGUI()
{
	return SNew(Quill::Section)
		.Title(TEXT("Media IO"))
		.Visibility_Lambda([]() { return UVantorFunctions::GetApplicationMode() == EUApplicationMode::Simulcam ? EVisibility::Visible : EVisibility::Collapsed; })
		+ Quill::Section::Slot()[GetTimecodeSelection()]
		+ Quill::Section::Slot()[GetTimestepSelection()];
}

TSharedRef<SWidget> SVantorSyncManagerGUI::GetTimecodeSelection()
{
	return MakeProviderRow(TimecodeKind, TimecodeDropdown);
}

TSharedRef<SWidget> SVantorSyncManagerGUI::GetTimestepSelection()
{
	return MakeProviderRow(TimestepKind, TimestepDropdown);
}

void SVantorSyncManagerGUI::RefreshDropdowns()
{
	for (const TSharedPtr<Quill::Dropdown>& Dropdown : {TimecodeDropdown, TimestepDropdown})
	{
		if (Dropdown) Dropdown->RefreshOptions();
	}
}
