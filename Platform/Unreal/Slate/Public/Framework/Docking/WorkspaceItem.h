// FWorkspaceItem: a group of the editor's Window menu that tab spawners are listed under.
#pragma once

#include "CoreMinimal.h"

// Groups form a tree owned from the top down: a parent holds strong references to its children,
// and a child keeps no link back.
class SLATE_API FWorkspaceItem : public TSharedFromThis<FWorkspaceItem>
{
public:
	static TSharedRef<FWorkspaceItem> NewGroup(const FText& DisplayName) { return MakeShared<FWorkspaceItem>(DisplayName); }

	explicit FWorkspaceItem(const FText& InDisplayName) : DisplayName(InDisplayName) {}

	const FText& GetDisplayName() const { return DisplayName; }
	// Returns the new child, not this group, so chained calls nest deeper; a repeated name adds a
	// second group.
	TSharedRef<FWorkspaceItem> AddGroup(const FText& GroupDisplayName)
	{
		const TSharedRef<FWorkspaceItem> Group = NewGroup(GroupDisplayName);
		ChildItems.Add(Group);
		return Group;
	}
	const TArray<TSharedRef<FWorkspaceItem>>& GetChildItems() const { return ChildItems; }

private:
	FText DisplayName;
	TArray<TSharedRef<FWorkspaceItem>> ChildItems;
};
