#include "Layout/Visibility.h"

const EVisibility EVisibility::Visible(EVisibility::VisibleValue);
const EVisibility EVisibility::Collapsed(EVisibility::CollapsedValue);
const EVisibility EVisibility::Hidden(EVisibility::HiddenValue);
const EVisibility EVisibility::HitTestInvisible(EVisibility::HitTestInvisibleValue);
const EVisibility EVisibility::SelfHitTestInvisible(EVisibility::SelfHitTestInvisibleValue);
const EVisibility EVisibility::All(EVisibility::AllValue);

FString EVisibility::ToString() const
{
	static const TCHAR* const Names[] = {TEXT("Visible"), TEXT("Collapsed"), TEXT("Hidden"), TEXT("HitTestInvisible"), TEXT("SelfHitTestInvisible"), TEXT("All")};
	return Names[Value];
}
