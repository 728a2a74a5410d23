// The snapshots panel: the list of the project's snapshots, built in the operator window's
// "Snapshots" section and in the Snapshots tab by one object per place, which outlives its
// widgets. Rows are keyed by their position in the core's ascending-id order at the last
// rebuild; an operation on a row first turns the row index into a snapshot id.
#pragma once

#include "CoreMinimal.h"
#include "Framework/Docking/TabManager.h"
#include "Layout/Visibility.h"
#include "Records/VantorIdentifierStructs.h"
#include "Records/VantorRecordingStructs.h"

class SDockTab;
class SWidget;
struct FSlateBrush;

namespace Quill
{
	class ListView;
}

// A listed snapshot: its id and the panel's copy of its record, read at the last rebuild.
struct FSnapshotListEntry
{
	FVantorIdentifier SnapshotId;
	TSharedPtr<FSnapshotData> Data;
};

class VANTOR_API FSnapshotGUI
{
public:
	// Rebuilds its entries whenever the runtime's snapshot system refreshes, for its whole life.
	FSnapshotGUI();
	~FSnapshotGUI();
	FSnapshotGUI(const FSnapshotGUI&) = delete;
	FSnapshotGUI& operator=(const FSnapshotGUI&) = delete;

	// The Snapshots dock tab, built afresh each time the tab opens.
	TSharedRef<SDockTab> SpawnTab(const FSpawnTabArgs& Args);
	// The operator window's "Snapshots" section.
	TSharedRef<SWidget> BuildSnapshotsSection();

	// Refills the entries from the core and has the list make its rows again; a panel whose
	// list was never built ignores it.
	void RebuildSnapshotList();

	// The brush of a row's thumbnail: its marker's, or the kit's picture for another level.
	const FSlateBrush* GetSnapshotThumbnailBrush(int32 Index) const;

private:
	TSharedRef<SWidget> MakeSnapshotList(bool bForSection);
	TSharedRef<SWidget> MakeExpandAllButton();
	TSharedRef<SWidget> MakeFilterButton();
	TSharedRef<SWidget> MakeHelpBox() const;
	void ToggleAllSnapshotsExpanded();
	void OpenSnapshotsTab();
	void CreateSnapshot();
	void RefreshSnapshots();
	void SelectSnapshotActor(int32 Index);
	void GoToAndRestoreSnapshot(int32 Index);

	// One row (SnapshotListItem.cpp).
	TSharedRef<SWidget> MakeSnapshotItem(int32 Index);
	TSharedRef<SWidget> MakeSnapshotHeaderRow(int32 Index);
	TSharedRef<SWidget> MakeSnapshotDetails(int32 Index);
	const FSnapshotListEntry* FindEntry(int32 Index) const;
	EVisibility GetSnapshotRowVisibility(int32 Index) const;
	EVisibility GetSnapshotDetailsVisibility(int32 Index) const;
	FString GetSnapshotName(int32 Index) const;
	void OnSnapshotNameCommitted(int32 Index, const FString& Text);
	void GoToSnapshotAtRow(int32 Index);
	void RestoreSnapshotAtRow(int32 Index);
	void ToggleSnapshotExpanded(int32 Index);
	FString GetSnapshotExpandIcon(int32 Index) const;
	FString GetSnapshotExpandToolTip(int32 Index) const;
	FString GetSnapshotSequenceText(int32 Index) const;
	FString GetSnapshotFormatText(int32 Index) const;
	FString GetSnapshotLensText(int32 Index) const;
	FString GetSnapshotPlatformingText(int32 Index) const;
	FString GetSnapshotFocusText(int32 Index) const;

	// The actions menu of a row (SnapshotActions.cpp).
	void MakeActionsMenu(int32 Index);
	void ExportThumbnail(FVantorIdentifier SnapshotId);

	TSharedPtr<Quill::ListView> SnapshotListView;
	TMap<int32, FSnapshotListEntry> SnapshotItems;
	bool bSnapshotListCollapsed = true;
	bool bAllSnapshotsExpanded = true;
	FDelegateHandle SnapshotsRefreshedHandle;
};
