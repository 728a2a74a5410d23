/*
 * Builds the tab that lists the input bindings and edits the selected one. Action bindings fill
 * the first rows and axis bindings follow, so one row number tells both the kind and the index.
 * The arrays here are copies, reloaded from UBindingsFunctions after a change made here. An
 * action's function is edited in a details view on a wrapper object, and the edit is merged into
 * the stored binding rather than written over it.
 */
#include "Windows/BindingsGUI.h"

#include "Bindings/BindingsFunction.h"
#include "Bindings/FunctionRefEditMerge.h"
#include "IDetailsView.h"
#include "Modules/ModuleManager.h"
#include "PropertyEditorModule.h"
#include "UObject/Package.h"
#include "Widgets/Docking/SDockTab.h"
#include "Widgets/Layout/SScrollBox.h"
#include "Widgets/Layout/SWidgetSwitcher.h"
#include "Widgets/SNullWidget.h"
#include "Widgets/SQuillInfoLabel.h"
#include "Widgets/SQuillListView.h"
#include "Widgets/SQuillRow.h"
#include "Widgets/SQuillSection.h"

FBindingsGUI::~FBindingsGUI()
{
	// Undoes AddToRoot; a rooted wrapper would otherwise never be collected.
	if (FunctionRefWrapper && IsValid(FunctionRefWrapper)) FunctionRefWrapper->RemoveFromRoot();
}

TSharedRef<SDockTab> FBindingsGUI::SpawnTab(const FSpawnTabArgs& /*Args*/)
{
	// Cleared before the reload, so a row left over from an earlier tab does not select anything
	// in the new one.
	SelectedRow = -1;
	RefreshBindings();
	CreateFunctionDetailsView();

	return SNew(SDockTab).TabRole(ETabRole::NomadTab)
		[
			SNew(SScrollBox)
			+ SScrollBox::Slot().HAlign(HAlign_Fill).VAlign(VAlign_Top)
			[
				SNew(Quill::Row)
				+ Quill::Row::FillSlot().FillWidth(1.0f).VAlign(VAlign_Top)[MakeBindingsList()]
				+ Quill::Row::FillSlot().FillWidth(0.75f).VAlign(VAlign_Top)
				[
					SNew(Quill::Section)
					+ Quill::Section::Slot()[MakeNewBindingsSection()]
					+ Quill::Section::Slot()[MakeMappingDetailsSection()]
					+ Quill::Section::Slot()[MakeDetailsArea()]
				]
			]
		];
}

void FBindingsGUI::CreateFunctionDetailsView()
{
	// The wrapper is made once and reused by later tabs, whereas each tab gets a new details view.
	if (!FunctionRefWrapper)
	{
		FunctionRefWrapper = NewObject<UFunctionRefWrapper>(GetTransientPackage(), UFunctionRefWrapper::StaticClass(), NAME_None, RF_Transient);
		// The root set keeps the wrapper from being garbage collected between uses.
		FunctionRefWrapper->AddToRoot();
	}
	FPropertyEditorModule& PropertyEditor = FModuleManager::GetModuleChecked<FPropertyEditorModule>(TEXT("PropertyEditor"));
	FunctionDetailsView = PropertyEditor.CreateDetailView(FDetailsViewArgs());
	FunctionDetailsView->SetObject(FunctionRefWrapper);
	FunctionDetailsView->OnFinishedChangingProperties().AddRaw(this, &FBindingsGUI::OnFunctionRefChanged);
}

TSharedRef<SWidget> FBindingsGUI::MakeBindingsList()
{
	// The row count is read from the arrays on demand, so a reload only has to refresh the list.
	// The column names must match those compared in GenerateCell.
	SAssignNew(BindingsList, Quill::ListView)
		.Columns({Quill::ListViewColumn(TEXT("Name")), Quill::ListViewColumn(TEXT("Input Binding")), Quill::ListViewColumn(TEXT("Action/Axis"))})
		.SelectionMode(ESelectionMode::Single)
		.NumRows_Lambda([this]() { return ActionBindings.Num() + AxisBindings.Num(); })
		.OnGenerateColumnWidget_Raw(this, &FBindingsGUI::GenerateCell)
		.OnRowSelected_Raw(this, &FBindingsGUI::OnSelectionChanged);
	return BindingsList.ToSharedRef();
}

TSharedRef<SWidget> FBindingsGUI::MakeDetailsArea()
{
	// The slot order must match the index: nothing, action, axis. With 3 actions, row 2 shows slot
	// 1 and row 3 shows slot 2.
	return SNew(SWidgetSwitcher)
		.WidgetIndex_Lambda([this]() { return SelectedRow < 0 ? 0 : SelectedRow < ActionBindings.Num() ? 1 : 2; })
		+ SWidgetSwitcher::Slot()[SNullWidget::NullWidget]
		+ SWidgetSwitcher::Slot()[MakeActionDetailsSection()]
		+ SWidgetSwitcher::Slot()[MakeAxisDetailsSection()];
}

bool FBindingsGUI::GetBindingOfRow(int32 Row, bool& bOutIsAction, int32& OutIndex) const
{
	// With 3 actions and 2 axes, row 4 is axis 1. Row 5 returns false although the outputs were
	// written, so callers must test the result before using them.
	if (Row < 0) return false;
	bOutIsAction = Row < ActionBindings.Num();
	OutIndex = bOutIsAction ? Row : Row - ActionBindings.Num();
	return bOutIsAction || OutIndex < AxisBindings.Num();
}

TSharedRef<SWidget> FBindingsGUI::GenerateCell(int32 Row, FName Column)
{
	bool bIsAction = false;
	int32 Index = 0;
	FString Text;
	// A row past the end leaves the text empty and gives a blank cell.
	if (GetBindingOfRow(Row, bIsAction, Index))
	{
		if (Column == FName(TEXT("Name"))) UBindingsFunctions::GetBindingName(Index, bIsAction, Text);
		else if (Column == FName(TEXT("Input Binding"))) UBindingsFunctions::GetBindingMapping(Index, bIsAction, Text);
		else if (Column == FName(TEXT("Action/Axis"))) UBindingsFunctions::GetBindingActionString(Index, bIsAction, Text);
	}
	return SNew(Quill::InfoLabel).Text(Text).ReserveLabelSpace(false);
}

void FBindingsGUI::OnSelectionChanged(int32 Row)
{
	// A capture still waiting for input belongs to the earlier row, so it is ended before the
	// selection moves.
	if (UBindingsFunctions::IsBusyBinding()) UBindingsFunctions::AbortBinding();
	SelectedRow = Row;
	// An axis row stops here: it has no function to show, and the wrapper keeps the last action's.
	if (Row < 0 || Row >= ActionBindings.Num() || !FunctionRefWrapper) return;
	FunctionRefWrapper->Function = ActionBindings[Row]->Function;
	// Remembers what the view started from, so that a later commit can tell the operator's edits
	// from older values.
	ShownFunction = FunctionRefWrapper->Function;
	// The wrapper was written directly, so the view has to be told to read it again.
	if (FunctionDetailsView) FunctionDetailsView->ForceRefresh();
}

void FBindingsGUI::OnFunctionRefChanged(const FPropertyChangedEvent& /*Event*/)
{
	if (SelectedRow < 0 || SelectedRow >= ActionBindings.Num() || !FunctionRefWrapper) return;
	// A field that kept the focus commits again as the tab closes, maybe after a change made
	// elsewhere: only what the operator changed in the view goes over the stored binding.
	FActionBindSettings Stored;
	// Reads the stored binding afresh, since the copy in ActionBindings may be older than a change
	// made elsewhere.
	if (!UBindingsFunctions::GetActionBindingAtIndex(SelectedRow, Stored)) return;
	const FFunctionRef Merged = MergeEditedFunctionRef(Stored.Function, ShownFunction, FunctionRefWrapper->Function);
	// Moved forward before the early return, so the next commit counts only edits made after this
	// one.
	ShownFunction = FunctionRefWrapper->Function;
	// A commit that changes nothing, such as one from a closing tab, stores nothing and reloads
	// nothing.
	if (FunctionRefsEqual(Merged, Stored.Function)) return;
	UBindingsFunctions::SetActionFunction(SelectedRow, Stored, Merged);
	RefreshBindings();
}

// Returns whether either count changed, not whether any content did, so editing a binding in place
// keeps the selection.
bool FBindingsGUI::ReloadBindings()
{
	const int32 ActionsBefore = ActionBindings.Num();
	const int32 AxesBefore = AxisBindings.Num();
	ActionBindings.Reset();
	AxisBindings.Reset();
	for (int32 Index = 0; Index < UBindingsFunctions::GetNumActionBindings(); ++Index)
	{
		FActionBindSettings Binding;
		UBindingsFunctions::GetActionBindingAtIndex(Index, Binding);
		ActionBindings.Add(MakeShared<FActionBindSettings>(Binding));
	}
	for (int32 Index = 0; Index < UBindingsFunctions::GetNumAxisBindings(); ++Index)
	{
		FAxisBindSettings Binding;
		UBindingsFunctions::GetAxisBindingAtIndex(Index, Binding);
		AxisBindings.Add(MakeShared<FAxisBindSettings>(Binding));
	}
	// Comes after both arrays are full, because the list takes its row count from them. On the
	// first load there is no list yet.
	if (BindingsList) BindingsList->Refresh();
	return ActionBindings.Num() != ActionsBefore || AxisBindings.Num() != AxesBefore;
}

void FBindingsGUI::RefreshBindings()
{
	// The selected row now names another binding (or none): the next edit must not land there.
	if (ReloadBindings() && SelectedRow >= 0) ClearSelection();
}

void FBindingsGUI::CreateBinding(bool bIsAction)
{
	bool bSelectedIsAction = false;
	int32 SelectedIndex = 0;
	// Worked out before the new binding shifts the rows. With 3 actions and 2 axes, row 4 is axis
	// 1; after adding an action it becomes 4 + 1, row 5.
	const bool bHadSelection = GetBindingOfRow(SelectedRow, bSelectedIsAction, SelectedIndex);
	if (bIsAction) UBindingsFunctions::CreateActionBinding();
	else UBindingsFunctions::CreateAxisBinding();
	// RefreshBindings would drop the selection here because the count has grown, so only the
	// reload is used.
	ReloadBindings();
	if (!bHadSelection) return;
	// A new action binding comes before every axis binding: a selected axis row moves down.
	SelectedRow = bSelectedIsAction ? SelectedIndex : ActionBindings.Num() + SelectedIndex;
	if (BindingsList) BindingsList->SetSelectedRow(SelectedRow);
}

void FBindingsGUI::ClearSelection()
{
	// At -1 the details area switches to its empty slot, and function edits are ignored until a
	// row is selected.
	SelectedRow = -1;
	if (BindingsList) BindingsList->SetSelectedRow(-1);
}
