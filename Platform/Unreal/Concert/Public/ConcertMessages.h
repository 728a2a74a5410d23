// What the multi-user framework tells its users about the clients of a session and the custom
// events they exchange.
#pragma once

#include "Containers/UnrealString.h"
#include "Misc/EnumClassFlags.h"
#include "Misc/Guid.h"

// Who a client is: the same on every editor of one user on one machine.
struct FConcertClientInfo
{
	FString DeviceName;
	FString PlatformName;
	FString UserName;
	FString DisplayName;

	bool operator==(const FConcertClientInfo& Other) const
	{
		return DeviceName.Equals(Other.DeviceName, ESearchCase::CaseSensitive) && PlatformName.Equals(Other.PlatformName, ESearchCase::CaseSensitive) &&
			UserName.Equals(Other.UserName, ESearchCase::CaseSensitive) && DisplayName.Equals(Other.DisplayName, ESearchCase::CaseSensitive);
	}
	bool operator!=(const FConcertClientInfo& Other) const { return !(*this == Other); }
};

// A client of a session: its endpoint in the session and its info.
struct FConcertSessionClientInfo
{
	FGuid ClientEndpointId;
	FConcertClientInfo ClientInfo;
};

enum class EConcertClientStatus : uint8
{
	Connected,
	Disconnected,
	Updated,
};

enum class EConcertMessageFlags : uint8
{
	None = 0,
	ReliableOrdered = 1 << 0,
	UniqueId = 1 << 1,
};
ENUM_CLASS_FLAGS(EConcertMessageFlags)

// Handed to a custom event's handler: the endpoint that sent it, as the server stamped it.
struct FConcertSessionContext
{
	FGuid SourceEndpointId;
	EConcertMessageFlags MessageFlags = EConcertMessageFlags::None;
};
