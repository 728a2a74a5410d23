// A joystick plugged in through SDL's virtual-joystick driver while the object lives, which the
// real core reads in its frame as it reads a real one.
#pragma once

#include "Tessaly/API/CtrlApi.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

// The constructor attaches and opens the device and the destructor takes both back. What the
// setters script reaches the core with its next frame, so a test runs one between a Press and its
// check.
class FVirtualJoystick
{
public:
	explicit FVirtualJoystick(const char* Name, int NumAxes = 0, int NumButtons = 2) : Name(Name)
	{
		// Set before the subsystem starts, so that SDL leaves the process's SIGINT and SIGTERM
		// handling alone.
		SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
		bStarted = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
		EXPECT_TRUE(bStarted) << SDL_GetError();
		SDL_VirtualJoystickDesc Description{};
		Description.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
		Description.type = SDL_JOYSTICK_TYPE_UNKNOWN;
		Description.naxes = Uint16(NumAxes);
		Description.nbuttons = Uint16(NumButtons);
		Description.vendor_id = 0x7e55;
		Description.product_id = 0x0a55;
		// Inside the constructor this is the parameter, not the member of the same name.
		Description.name = Name;
		const int DeviceIndex = SDL_JoystickAttachVirtualEx(&Description);
		EXPECT_GE(DeviceIndex, 0) << SDL_GetError();
		Handle = SDL_JoystickOpen(DeviceIndex);
		EXPECT_NE(Handle, nullptr) << SDL_GetError();
	}
	~FVirtualJoystick()
	{
		if (Handle)
		{
			// Detaching takes a device index, which can shift as devices come and go, so the
			// current one is found through the lasting instance id.
			const SDL_JoystickID Instance = SDL_JoystickInstanceID(Handle);
			for (int Index = 0; Index < SDL_NumJoysticks(); ++Index)
			{
				if (SDL_JoystickGetDeviceInstanceID(Index) == Instance) SDL_JoystickDetachVirtual(Index);
			}
			SDL_JoystickClose(Handle);
		}
		// SDL counts the starts of a subsystem, so only a start that succeeded is given back.
		if (bStarted) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
	}
	FVirtualJoystick(const FVirtualJoystick&) = delete;
	FVirtualJoystick& operator=(const FVirtualJoystick&) = delete;

	void Press(int Button) { EXPECT_EQ(SDL_JoystickSetVirtualButton(Handle, Button, SDL_PRESSED), 0) << SDL_GetError(); }
	void Release(int Button) { EXPECT_EQ(SDL_JoystickSetVirtualButton(Handle, Button, SDL_RELEASED), 0) << SDL_GetError(); }
	void MoveAxis(int Axis, Sint16 Value) { EXPECT_EQ(SDL_JoystickSetVirtualAxis(Handle, Axis, Value), 0) << SDL_GetError(); }

	// The id the core gave the joystick once a core frame has seen it.
	uint32 CoreId() const
	{
		// The first joystick with a matching name wins, so joysticks alive together need different
		// names.
		for (int32 Index = 0; Index < int32(Tessaly::API::CTRL_GetNumJoysticks()); ++Index)
		{
			Tessaly::JoystickInfo Info;
			if (Tessaly::API::CTRL_GetJoystickInfoFromIndex(Index, &Info) && Info.Name == Name.c_str()) return Info.JoystickID;
		}
		ADD_FAILURE() << "The core does not know the joystick " << Name;
		return 0;
	}

private:
	std::string Name;
	SDL_Joystick* Handle = nullptr;
	bool bStarted = false;
};
