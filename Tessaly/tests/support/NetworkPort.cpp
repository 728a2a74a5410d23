/*
 * Words a port for messages, with the protocol before the number.
 */
#include "support/NetworkPort.h"

namespace TessalyTest
{

std::string Describe(const NetworkPort& port)
{
    return std::string(port.Protocol == PortProtocol::Udp ? "UDP" : "TCP") + " port " + std::to_string(port.Number);
}

}
