#include "InputCoreTypes.h"

const FKey EKeys::LeftMouseButton(TEXT("LeftMouseButton"));
const FKey EKeys::RightMouseButton(TEXT("RightMouseButton"));
const FKey EKeys::MiddleMouseButton(TEXT("MiddleMouseButton"));
const FKey EKeys::Enter(TEXT("Enter"));
const FKey EKeys::Escape(TEXT("Escape"));
const FKey EKeys::Tab(TEXT("Tab"));
const FKey EKeys::BackSpace(TEXT("BackSpace"));
const FKey EKeys::Delete(TEXT("Delete"));
const FKey EKeys::SpaceBar(TEXT("SpaceBar"));
const FKey EKeys::Up(TEXT("Up"));
const FKey EKeys::Down(TEXT("Down"));
const FKey EKeys::LeftShift(TEXT("LeftShift"));
const FKey EKeys::LeftControl(TEXT("LeftControl"));
const FKey EKeys::R(TEXT("R"));
const FKey EKeys::S(TEXT("S"));
const FKey EKeys::V(TEXT("V"));
const FKey EKeys::X(TEXT("X"));
const FKey EKeys::Invalid;

bool FKey::IsMouseButton() const
{
	return *this == EKeys::LeftMouseButton || *this == EKeys::RightMouseButton || *this == EKeys::MiddleMouseButton;
}

TCHAR FKey::GetCharacter() const
{
	// Enter types a carriage return, as on the engine's desktop platforms.
	if (*this == EKeys::Enter) return TEXT('\r');
	if (*this == EKeys::Tab) return TEXT('\t');
	if (*this == EKeys::BackSpace) return TEXT('\b');
	if (*this == EKeys::SpaceBar) return TEXT(' ');
	return 0;
}
