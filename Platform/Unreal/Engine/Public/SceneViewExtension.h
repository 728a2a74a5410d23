// Scene view extensions: objects the renderer calls while it builds and renders the views of
// every view family. Made through FSceneViewExtensions::NewExtension, they stay registered while
// someone holds their shared reference, and are called in descending priority.
#pragma once

#include "CoreMinimal.h"
#include "SceneView.h"

class FRDGBuilder;
class FSceneInterface;
class FViewport;

struct FSceneViewExtensionContext
{
	FSceneViewExtensionContext() = default;
	explicit FSceneViewExtensionContext(FViewport* InViewport) : Viewport(InViewport) {}

	FViewport* Viewport = nullptr;
	FSceneInterface* Scene = nullptr;
};

class ENGINE_API ISceneViewExtension
{
public:
	virtual ~ISceneViewExtension() = default;

	virtual void SetupViewFamily(FSceneViewFamily& /*InViewFamily*/) {}
	virtual void SetupView(FSceneViewFamily& /*InViewFamily*/, FSceneView& /*InView*/) {}
	virtual void SetupViewProjectionMatrix(FSceneViewProjectionData& /*InOutProjectionData*/) {}
	virtual void BeginRenderViewFamily(FSceneViewFamily& /*InViewFamily*/) {}
	virtual void PreRenderViewFamily_RenderThread(FRDGBuilder& /*GraphBuilder*/, FSceneViewFamily& /*InViewFamily*/) {}
	virtual void PreRenderView_RenderThread(FRDGBuilder& /*GraphBuilder*/, FSceneView& /*InView*/) {}
	virtual int32 GetPriority() const { return 0; }
	virtual bool IsActiveThisFrame(const FSceneViewExtensionContext& /*Context*/) const { return true; }
};

// Only NewExtension makes one.
class FAutoRegister
{
	friend class FSceneViewExtensions;
	FAutoRegister() = default;
};

class ENGINE_API FSceneViewExtensionBase : public ISceneViewExtension, public TSharedFromThis<FSceneViewExtensionBase>
{
public:
	explicit FSceneViewExtensionBase(const FAutoRegister&) {}

	bool IsActiveThisFrame(const FSceneViewExtensionContext& Context) const final { return IsActiveThisFrame_Internal(Context); }

protected:
	virtual bool IsActiveThisFrame_Internal(const FSceneViewExtensionContext& /*Context*/) const { return true; }
};

class ENGINE_API FSceneViewExtensions
{
public:
	template <typename ExtensionType, typename... ArgTypes>
	static TSharedRef<ExtensionType, ESPMode::ThreadSafe> NewExtension(ArgTypes&&... Arguments)
	{
		TSharedRef<ExtensionType, ESPMode::ThreadSafe> Extension = MakeShared<ExtensionType>(FAutoRegister(), std::forward<ArgTypes>(Arguments)...);
		RegisterExtension(Extension);
		return Extension;
	}

	// The live extensions active for the context, highest priority first.
	static TArray<TSharedRef<ISceneViewExtension, ESPMode::ThreadSafe>> GatherActiveExtensions(const FSceneViewExtensionContext& Context);

private:
	static void RegisterExtension(const TSharedRef<ISceneViewExtension, ESPMode::ThreadSafe>& Extension);
};

namespace UE::StandIn
{
	// A view of the family made as the renderer makes one: for the play-in-editor game view the
	// extensions first adjust the projection data (SetupViewProjectionMatrix); then the view is
	// set up by every active extension (SetupViewFamily, SetupView, BeginRenderViewFamily).
	ENGINE_API TUniquePtr<FSceneView> SetUpView(FSceneViewFamily& Family, FSceneViewInitOptions InitOptions, FViewport* Viewport, bool bIsPlayInEditorGameView);
	// One view of that projection set up for the viewport (SetUpView), nothing rendered. Gives
	// the projection the view renders with.
	ENGINE_API FMatrix RenderViewFamily(FViewport* Viewport, const FMatrix& Projection, bool bIsPlayInEditorGameView);
	// How many registered extensions are alive.
	ENGINE_API int32 GetNumLiveSceneViewExtensions();
}
