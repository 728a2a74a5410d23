#pragma once

#include <string>

#include "devices/remote/SenderAllowList.h"

namespace Tessaly
{

// Where a remote-control listener binds and whom it hears; the defaults hear every sender on
// every interface.
struct ListenOptions
{
    std::string BindAddress;
    SenderAllowList Senders;
};

}
