/*
 * Fills a view from its init options, taking the constrained rectangle as the unscaled one, and
 * sets the projection through the view matrices' own update call.
 */
#include "SceneView.h"

FSceneView::FSceneView(const FSceneViewInitOptions& InitOptions)
	: Family(InitOptions.ViewFamily), SceneViewInitOptions(InitOptions), ViewLocation(InitOptions.ViewOrigin), ViewRotation(InitOptions.ViewRotation),
	  FOV(InitOptions.FOV), UnscaledViewRect(InitOptions.GetConstrainedViewRect()), UnconstrainedViewRect(InitOptions.GetViewRect()),
	  BackgroundColor(InitOptions.BackgroundColor), HiddenPrimitives(InitOptions.HiddenPrimitives), ShowOnlyPrimitives(InitOptions.ShowOnlyPrimitives)
{
	ViewMatrices.UpdateProjectionMatrix(InitOptions.ProjectionMatrix);
}
