// GEditor and the editor's events.
#pragma once

#include "Editor/EditorEngine.h"

// The answer of the delete check: a delete goes ahead only when no listener refused it.
struct FCanDeleteAssetResult
{
	bool Get() const { return bResult; }
	// A refusal stays a refusal.
	void Set(const bool InValue) { bResult &= InValue; }

private:
	bool bResult = true;
};

class UNREALED_API FEditorDelegates
{
public:
	using FOnAssetsCanDelete = TMulticastDelegate<void(const TArray<UObject*>&, FCanDeleteAssetResult&)>;
	// Before assets are deleted; a listener may refuse the whole delete.
	static FOnAssetsCanDelete OnAssetsCanDelete;
	using FOnPIEEvent = TMulticastDelegate<void(bool /*bIsSimulating*/)>;
	using FOnMapChanged = TMulticastDelegate<void(uint32 /*MapChangeFlags*/)>;

	// Before the play world exists.
	static FOnPIEEvent BeginPIE;
	// After the play world exists and has begun play.
	static FOnPIEEvent PostPIEStarted;
	// As the end of play is asked for, before EndPIE.
	static FOnPIEEvent PrePIEEnded;
	// While the play world still exists, before it is torn down.
	static FOnPIEEvent EndPIE;
	static FOnMapChanged MapChange;
};

namespace MapChangeEventFlags
{
	enum Type : uint32
	{
		Default = 0,
		NewMap = 1 << 0,
		MapRebuild = 1 << 1,
		WorldTornDown = 1 << 2,
	};
}

extern UNREALED_API UEditorEngine* GEditor;
