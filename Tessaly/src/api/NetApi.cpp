/*
 * Starts, stops and queries two network listeners, one for OSC and one for Vicon Shogun, under the
 * core lock. Starting goes through Main, which receives the port, while stopping and status
 * queries go straight to the listener object. A call that ends in an exception reports false.
 */
#include "Tessaly/API/NetApi.h"

#include "api/ApiGuard.h"
#include "core/CoreLock.h"
#include "core/Main.h"

namespace Tessaly::API
{

bool NET_StartOSCServer(int32_t port)
try
{
    CoreLock lock;
    return Main::Get().StartOSCServer(port);
}
TESSALY_API_CATCH(false)

bool NET_StopOSCServer()
try
{
    CoreLock lock;
    return Main::Get().Osc().Shutdown();
}
TESSALY_API_CATCH(false)

bool NET_IsOSCServerRunning()
try
{
    CoreLock lock;
    return Main::Get().Osc().IsRunning();
}
TESSALY_API_CATCH(false)

bool NET_StartViconShogunListener(int32_t port)
try
{
    CoreLock lock;
    return Main::Get().StartViconShogunListener(port);
}
TESSALY_API_CATCH(false)

bool NET_StopViconShogunListener()
try
{
    CoreLock lock;
    return Main::Get().ShogunListener().Shutdown();
}
TESSALY_API_CATCH(false)

bool NET_IsViconShogunListenerRunning()
try
{
    CoreLock lock;
    return Main::Get().ShogunListener().IsRunning();
}
TESSALY_API_CATCH(false)

}
