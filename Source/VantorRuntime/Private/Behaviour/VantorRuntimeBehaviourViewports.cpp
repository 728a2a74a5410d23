// The viewports the virtual camera shows in.
#include "UnrealClient.h"
#include "VantorRuntimeBehaviour.h"

void FVantorRuntimeBehaviour::RegisterViewport(TSharedPtr<FViewportClient> Client)
{
	ViewportClients.Add(Client);
	CreateVantorCameraActor();
}

bool FVantorRuntimeBehaviour::HasActiveViewports() const
{
	return ViewportClients.ContainsByPredicate([](const TWeakPtr<FViewportClient>& Client) { return Client.IsValid(); });
}
