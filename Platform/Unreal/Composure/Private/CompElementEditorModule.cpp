// The Composure panel's editor module; it shares the Composure library, as a closely tied module.
#include "CompElementEditorModule.h"

#include "EditorSupport/CompositingEditorStandIn.h"
#include "Modules/ModuleManager.h"

namespace
{
	int32 ListRefreshes = 0;

	class FCompElementManager final : public ICompElementManager
	{
	public:
		void RefreshElementsList() override { ++ListRefreshes; }
	};

	class FCompElementEditorModule final : public ICompElementEditorModule
	{
	public:
		// The module offers the compositing editor while it is loaded.
		void StartupModule() override { IModularFeatures::Get().RegisterModularFeature(ICompositingEditor::GetModularFeatureName(), &UE::StandIn::CompositingEditor()); }
		void ShutdownModule() override
		{
			IModularFeatures::Get().UnregisterModularFeature(ICompositingEditor::GetModularFeatureName(), &UE::StandIn::CompositingEditor());
		}
		TSharedPtr<ICompElementManager> GetCompElementManager() override { return Manager; }

	private:
		TSharedPtr<ICompElementManager> Manager = MakeShared<FCompElementManager>();
	};
}

ICompElementEditorModule& ICompElementEditorModule::Get()
{
	return FModuleManager::GetModuleChecked<ICompElementEditorModule>(TEXT("ComposureLayersEditor"));
}

int32 UE::StandIn::TakeCompElementListRefreshes()
{
	return std::exchange(ListRefreshes, 0);
}

IMPLEMENT_MODULE(FCompElementEditorModule, ComposureLayersEditor)
