// FKey: a key or mouse button by name; EKeys: the ones the editor's code names.
#pragma once

#include "CoreMinimal.h"

struct INPUTCORE_API FKey
{
	FKey() = default;
	explicit FKey(const FName& InName) : KeyName(InName) {}

	FName GetFName() const { return KeyName; }
	FString ToString() const { return KeyName.ToString(); }
	bool IsValid() const { return KeyName != NAME_None; }
	bool IsMouseButton() const;
	// The character a key types, 0 for keys that type none.
	TCHAR GetCharacter() const;

	bool operator==(const FKey& Other) const { return KeyName == Other.KeyName; }
	bool operator!=(const FKey& Other) const { return KeyName != Other.KeyName; }

private:
	FName KeyName;
};

struct INPUTCORE_API EKeys
{
	static const FKey LeftMouseButton;
	static const FKey RightMouseButton;
	static const FKey MiddleMouseButton;
	static const FKey Enter;
	static const FKey Escape;
	static const FKey Tab;
	static const FKey BackSpace;
	static const FKey Delete;
	static const FKey SpaceBar;
	static const FKey Up;
	static const FKey Down;
	static const FKey LeftShift;
	static const FKey LeftControl;
	static const FKey R;
	static const FKey S;
	static const FKey V;
	static const FKey X;
	static const FKey Invalid;
};
