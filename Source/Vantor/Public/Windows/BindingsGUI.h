// The state of the joystick bindings window, which lives as long as the editor behaviour, not as long as its tab.
#pragma once

#include "Bindings/BindingsStructs.h"
#include "CoreMinimal.h"
#include "Framework/Docking/TabManager.h"
#include "Templates/Function.h"
#include "UObject/Object.h"

#include "BindingsGUI.generated.h"

class IDetailsView;
class SDockTab;
class SWidget;
struct FPropertyChangedEvent;
namespace Quill { class ListView; }

/** This is needed since Detail View can only display UObjects */
UCLASS(BlueprintType)
class VANTOR_API UFunctionRefWrapper : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Virtual Camera")
	FFunctionRef Function;
};

// The joystick bindings window: the core's action bindings, then its axis bindings, as list rows,
// and the function reference of the selected action binding in a details view. It keeps copies
// of the bindings, reloaded after every edit and when the core's counts change, for showing;
// an edit changes its field in the binding as the core holds it at that moment.
class VANTOR_API FBindingsGUI
{
public:
	FBindingsGUI() = default;
	// The wrapper leaves the root set with its window: its class goes with the module.
	~FBindingsGUI();
	FBindingsGUI(const FBindingsGUI&) = delete;
	FBindingsGUI& operator=(const FBindingsGUI&) = delete;

	// The window's dock tab, built afresh each time the tab opens, with nothing selected.
	TSharedRef<SDockTab> SpawnTab(const FSpawnTabArgs& Args);
	// Reloads the copies of the bindings from the core and rebuilds the list's rows. A change of
	// the number of bindings clears the selection, whose row would now name another binding.
	void RefreshBindings();
	// Makes a binding of that kind and reloads; the selected binding stays selected, its row
	// following it.
	void CreateBinding(bool bIsAction);
	// No binding selected, in the window and in its list.
	void ClearSelection();

	// Row r is action binding r below the number of action copies, else axis binding r minus it;
	// false for a row that names no copy.
	bool GetBindingOfRow(int32 Row, bool& bOutIsAction, int32& OutIndex) const;

	TSharedRef<SWidget> GenerateCell(int32 Row, FName Column);
	// 0 ("Abort Binding") while the core waits for input, else 1 ("Bind"); reloads the bindings
	// when the capture state changed since the last evaluation.
	int32 GetBindSwitcherIndex();
	void OnBindClicked();
	void OnSelectionChanged(int32 Row);
	void OnFunctionRefChanged(const FPropertyChangedEvent& Event);

	// Made at the first spawn and kept, rooted, for every later one.
	UFunctionRefWrapper* FunctionRefWrapper = nullptr;
	// What the wrapper showed when it was last filled or written: a change of the view is what
	// differs from it.
	FFunctionRef ShownFunction;
	TSharedPtr<IDetailsView> FunctionDetailsView;
	// The list of the last spawn; none before the tab first opens.
	TSharedPtr<Quill::ListView> BindingsList;
	TArray<TSharedPtr<FActionBindSettings>> ActionBindings;
	TArray<TSharedPtr<FAxisBindSettings>> AxisBindings;
	// -1 while no row is selected.
	int32 SelectedRow = -1;
	// The capture state the Bind switcher saw last.
	bool bWasBinding = false;

private:
	void CreateFunctionDetailsView();
	TSharedRef<SWidget> MakeBindingsList();
	TSharedRef<SWidget> MakeDetailsArea();
	TSharedRef<SWidget> MakeNewBindingsSection();
	TSharedRef<SWidget> MakeMappingDetailsSection();
	TSharedRef<SWidget> MakeActionDetailsSection();
	TSharedRef<SWidget> MakeAxisDetailsSection();
	// Reloads the copies and the rows; true when the number of bindings changed.
	bool ReloadBindings();

	// The selected binding's copy; null when the selected row is no binding of that kind.
	FActionBindSettings* SelectedAction() const;
	FAxisBindSettings* SelectedAxis() const;
	FBindSettings* SelectedBindSettings() const;
	// Changes a field of the selected binding's copy, writes the whole binding and reloads;
	// nothing without a selected binding of that kind.
	void EditSelectedBinding(TFunctionRef<void(FBindSettings&)> Edit);
	void EditSelectedAction(TFunctionRef<void(FActionBindSettings&)> Edit);
	void EditSelectedAxis(TFunctionRef<void(FAxisBindSettings&)> Edit);
	void DeleteSelectedBinding();
};
