// The snapshots panel's two layouts, its shared buttons, the list and its entries, and what a
// selection, a double click and the thumbnail of a row do.
#include "Windows/SnapshotGUI.h"

#include "Editor.h"
#include "Snapshots/SnapshotActor.h"
#include "Styles/QuillStyles.h"
#include "VantorEditorConstants.h"
#include "VantorEditorLog.h"
#include "VantorFunctions.h"
#include "VantorRuntimeBehaviour.h"
#include "VantorRuntimeDelegates.h"
#include "Widgets/Docking/SDockTab.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/Layout/SScrollBox.h"
#include "Widgets/Layout/SWidgetSwitcher.h"
#include "Widgets/SQuillButton.h"
#include "Widgets/SQuillHelpBox.h"
#include "Widgets/SQuillInfoLabel.h"
#include "Widgets/SQuillListView.h"
#include "Widgets/SQuillRow.h"
#include "Widgets/SQuillSection.h"

#include "Tessaly/API/SnapApi.h"

namespace
{
	constexpr int32 SectionListMaxHeight = 350;
	constexpr float SectionToggleMaxWidth = 30.0f;
	const TCHAR* const CreateSnapshotToolTip = TEXT("This will create a snapshot");
	const TCHAR* const RefreshToolTip = TEXT("If you manually created a snapshot, this will check for new snapshots and update the list");
}

FSnapshotGUI::FSnapshotGUI()
{
	SnapshotsRefreshedHandle = FVantorRuntimeDelegates::OnSnapshotsRefreshed.AddRaw(this, &FSnapshotGUI::RebuildSnapshotList);
}

FSnapshotGUI::~FSnapshotGUI()
{
	if (SnapshotsRefreshedHandle.IsValid()) FVantorRuntimeDelegates::OnSnapshotsRefreshed.Remove(SnapshotsRefreshedHandle);
}

TSharedRef<SWidget> FSnapshotGUI::BuildSnapshotsSection()
{
	SnapshotListView.Reset();
	SHorizontalBox::FSlot::FSlotArguments ToggleSlot = Quill::Row::FillSlot();
	ToggleSlot.AutoWidth().MaxWidth(SectionToggleMaxWidth)[SNew(Quill::Button)
			.Icon_Lambda([this]() { return FString(bSnapshotListCollapsed ? TEXT("Quill.Snapshots.Collapsed") : TEXT("Quill.Snapshots.Expanded")); })
			.ToolTip_Lambda([this]() { return FString(bSnapshotListCollapsed ? TEXT("Show the list of snapshots") : TEXT("Hide the list of snapshots")); })
			.Color(FLinearColor::Transparent)
			.OnClicked_Lambda([this]() { bSnapshotListCollapsed = !bSnapshotListCollapsed; })];

	return SNew(Quill::Section).Title(TEXT("Snapshots"))
		+ Quill::Section::Slot()[SNew(Quill::Row)
				.Visibility_Lambda([this]() { return SnapshotItems.IsEmpty() ? EVisibility::Visible : EVisibility::Collapsed; })
			+ Quill::Row::FillSlot()[SNew(Quill::Button)
					.Text(TEXT("Create Snapshot"))
					.ToolTip(CreateSnapshotToolTip)
					.OnClicked_Raw(this, &FSnapshotGUI::CreateSnapshot)]]
		+ Quill::Section::Slot()[SNew(SWidgetSwitcher)
				.WidgetIndex_Lambda([this]() { return SnapshotItems.IsEmpty() ? 0 : 1; })
			+ SWidgetSwitcher::Slot()[MakeHelpBox()]
			+ SWidgetSwitcher::Slot()[SNew(Quill::Row)
				+ MoveTemp(ToggleSlot)
				+ Quill::Row::FillSlot()[SNew(Quill::InfoLabel).Text(TEXT("Show Snapshots")).ReserveLabelSpace(false)]
				+ Quill::Row::FillSlot()[SNew(Quill::Button)
						.Text(TEXT("Create Snapshot"))
						.ToolTip(CreateSnapshotToolTip)
						.OnClicked_Raw(this, &FSnapshotGUI::CreateSnapshot)]
				+ Quill::Row::FillSlot()[MakeExpandAllButton()]
				+ Quill::Row::RightSlot()[SNew(Quill::Button)
						.Icon(TEXT("Quill.Snapshots.OpenInWindow"))
						.ToolTip(TEXT("Show the snapshot list in a separate panel"))
						.Color(FLinearColor::Transparent)
						.OnClicked_Raw(this, &FSnapshotGUI::OpenSnapshotsTab)]]]
		+ Quill::Section::Slot()[SNew(SWidgetSwitcher)
				.WidgetIndex_Lambda([this]() { return bSnapshotListCollapsed ? 0 : 1; })
			+ SWidgetSwitcher::Slot()[SNullWidget::NullWidget]
			+ SWidgetSwitcher::Slot()[SNew(SScrollBox).Clipping(EWidgetClipping::ClipToBoundsAlways)
				+ SScrollBox::Slot().VAlign(VAlign_Top)[MakeSnapshotList(true)]]]
		+ Quill::Section::Slot()[SNew(Quill::Row)
				.Visibility_Lambda([this]() { return bSnapshotListCollapsed ? EVisibility::Collapsed : EVisibility::Visible; })
			+ Quill::Row::FillSlot()[SNew(Quill::Button)
					.Text(TEXT("Refresh Snapshot List"))
					.ToolTip(RefreshToolTip)
					.OnClicked_Raw(this, &FSnapshotGUI::RefreshSnapshots)]
			+ Quill::Row::FillSlot()[MakeFilterButton()]];
}

TSharedRef<SDockTab> FSnapshotGUI::SpawnTab(const FSpawnTabArgs& /*Args*/)
{
	SnapshotListView.Reset();
	Quill::Section::FSlot::FSlotArguments ListSlot = Quill::Section::Slot();
	ListSlot.VAlign(VAlign_Top).FillHeight(1.0f)[SNew(SWidgetSwitcher)
			.WidgetIndex_Lambda([this]() { return SnapshotItems.IsEmpty() ? 0 : 1; })
		+ SWidgetSwitcher::Slot()[MakeHelpBox()]
		+ SWidgetSwitcher::Slot()[MakeSnapshotList(false)]];

	return SNew(SDockTab).TabRole(ETabRole::NomadTab)
		[
			SNew(Quill::Section)
			+ Quill::Section::Slot()[SNew(Quill::Row)
				+ Quill::Row::FillSlot()[SNew(Quill::Button)
						.Text(TEXT("Create Snapshot"))
						.ToolTip(CreateSnapshotToolTip)
						.OnClicked_Raw(this, &FSnapshotGUI::CreateSnapshot)]
				+ Quill::Row::FillSlot()[MakeExpandAllButton()]]
			+ MoveTemp(ListSlot)
			+ Quill::Section::Slot()[SNew(Quill::Row)
				+ Quill::Row::FillSlot()[SNew(Quill::Button)
						.Text(TEXT("Refresh Snapshot List"))
						.ToolTip(RefreshToolTip)
						.OnClicked_Raw(this, &FSnapshotGUI::RefreshSnapshots)]
				+ Quill::Row::FillSlot()[MakeFilterButton()]]
		];
}

TSharedRef<SWidget> FSnapshotGUI::MakeHelpBox() const
{
	return SNew(Quill::HelpBox)
		.MessageType(EHelpboxMessageType::Info)
		.Message(TEXT("There currently are no Snapshots in the Scene. \nIf you manually instantiated one, press the button below."));
}

TSharedRef<SWidget> FSnapshotGUI::MakeExpandAllButton()
{
	return SNew(Quill::Button)
		.Text_Lambda([this]() { return FString(bAllSnapshotsExpanded ? TEXT("Collapse All") : TEXT("Expand All")); })
		.ToolTip_Lambda([this]() {
			return FString(bAllSnapshotsExpanded ? TEXT("This will display only the name of the Snapshots") : TEXT("This will display all attributes of the Snapshots"));
		})
		.OnClicked_Lambda([this]() {
			ToggleAllSnapshotsExpanded();
			if (bAllSnapshotsExpanded) bSnapshotListCollapsed = false;
		});
}

TSharedRef<SWidget> FSnapshotGUI::MakeFilterButton()
{
	return SNew(SBox).Padding(FMargin(5.0f))
		[
			SNew(Quill::Button)
			.Text_Lambda([]() { return FString(UVantorFunctions::ShouldFilterSnapshots() ? TEXT("Show all") : TEXT("Filter: Current Level")); })
			.OnClicked_Lambda([]() { UVantorFunctions::ToggleSnapshotsFilter(); })
		];
}

TSharedRef<SWidget> FSnapshotGUI::MakeSnapshotList(bool bForSection)
{
	if (SnapshotListView) return SnapshotListView.ToSharedRef();
	// The list is the panel's before it is constructed, so that its constructed callback fills the entries.
	SAssignNew(SnapshotListView, Quill::ListView)
		.NumRows_Lambda([]() { return UVantorFunctions::GetNumSnapshots(); })
		.OnGenerateColumnWidget_Lambda([this](int32 Index, FName) { return MakeSnapshotItem(Index); })
		.OnRowSelected_Raw(this, &FSnapshotGUI::SelectSnapshotActor)
		.OnRowDoubleClicked_Raw(this, &FSnapshotGUI::GoToAndRestoreSnapshot)
		.OnRowRightClicked_Raw(this, &FSnapshotGUI::MakeActionsMenu)
		.OnConstructed_Raw(this, &FSnapshotGUI::RebuildSnapshotList)
		.AutoHeight(bForSection)
		.MaxHeight_Lambda([bForSection]() { return bForSection ? SectionListMaxHeight : 0; });
	return SnapshotListView.ToSharedRef();
}

void FSnapshotGUI::RebuildSnapshotList()
{
	if (!SnapshotListView) return;
	TMap<uint32, bool> WasExpanded;
	for (const TPair<int32, FSnapshotListEntry>& Item : SnapshotItems)
	{
		if (Item.Value.Data) WasExpanded.Add(Item.Value.SnapshotId.Identifier, Item.Value.Data->bIsExpanded);
	}
	SnapshotItems.Empty();
	for (int32 Index = 0; Index < UVantorFunctions::GetNumSnapshots(); ++Index)
	{
		const TSharedPtr<FSnapshotData> Data = MakeShared<FSnapshotData>();
		const FVantorIdentifier Id = UVantorFunctions::GetSnapshotIDFromIndex(Index);
		if (!UVantorFunctions::GetSnapshotData(Id, *Data)) return;
		if (const bool* Expanded = WasExpanded.Find(Id.Identifier)) Data->bIsExpanded = *Expanded;
		SnapshotItems.Add(Index, FSnapshotListEntry{Id, Data});
	}
	SnapshotListView->Refresh();
}

void FSnapshotGUI::ToggleAllSnapshotsExpanded()
{
	bAllSnapshotsExpanded = !bAllSnapshotsExpanded;
	for (TPair<int32, FSnapshotListEntry>& Item : SnapshotItems)
	{
		if (Item.Value.Data) Item.Value.Data->bIsExpanded = bAllSnapshotsExpanded;
	}
}

void FSnapshotGUI::OpenSnapshotsTab()
{
	bSnapshotListCollapsed = true;
	FGlobalTabmanager::Get()->TryInvokeTab(FTabId(VantorSnapshotsTabId));
}

void FSnapshotGUI::CreateSnapshot()
{
	if (UVantorFunctions::TakeSnapshot().Identifier != 0) RebuildSnapshotList();
}

void FSnapshotGUI::RefreshSnapshots()
{
	UVantorFunctions::ReloadSnapshots();
	FVantorRuntimeBehaviour::GetInstance()->SnapshotSystem.Refresh();
}

void FSnapshotGUI::SelectSnapshotActor(int32 Index)
{
	if (Index < 0) return;
	ASnapshotActor* Actor = FVantorRuntimeBehaviour::GetInstance()->SnapshotSystem.GetActor(UVantorFunctions::GetSnapshotIDFromIndex(Index));
	if (!Actor)
	{
		UE_LOG(VantorLog, Error, TEXT("GetActor returned nullptr!"));
		return;
	}
	GEditor->SelectNone(false, true);
	GEditor->SelectActor(Actor, true, false);
	GEditor->NoteSelectionChange();
}

void FSnapshotGUI::GoToAndRestoreSnapshot(int32 Index)
{
	const FVantorIdentifier Id = UVantorFunctions::GetSnapshotIDFromIndex(Index);
	FSnapshotData Data;
	if (!UVantorFunctions::GetSnapshotData(Id, Data)) return;
	// The restore follows even when going there was refused.
	UVantorFunctions::GotoSnapshot(Id);
	UVantorFunctions::RestoreSnapshot(Id);
}

const FSlateBrush* FSnapshotGUI::GetSnapshotThumbnailBrush(int32 Index) const
{
	FVantorIdentifier Id;
	Id.Identifier = Tessaly::API::SNAP_GetSnapShotIDFromIndex(Index);
	if (ASnapshotActor* Actor = FVantorRuntimeBehaviour::GetInstance()->SnapshotSystem.GetActor(Id)) return &Actor->Brush;
	return QuillStyles::Get().GetBrush(TEXT("Quill.Snapshots.DifferentLevel"));
}
