#include "ISettingsModule.h"

#include "Modules/ModuleManager.h"

namespace
{
	class FSettingsSection final : public ISettingsSection
	{
	public:
		FSettingsSection(FName InName, FText InDisplayName, FText InDescription, TWeakObjectPtr<UObject> InObject)
			: Name(InName), DisplayName(std::move(InDisplayName)), Description(std::move(InDescription)), Object(InObject) {}

		FName GetName() const override { return Name; }
		FText GetDisplayName() const override { return DisplayName; }
		FText GetDescription() const override { return Description; }
		TWeakObjectPtr<UObject> GetSettingsObject() const override { return Object; }
		FOnSettingsSectionResetDefaults& OnResetDefaults() override { return ResetDefaultsDelegate; }
		bool ResetDefaults() override { return ResetDefaultsDelegate.IsBound() && ResetDefaultsDelegate.Execute(); }

	private:
		FName Name;
		FText DisplayName;
		FText Description;
		TWeakObjectPtr<UObject> Object;
		FOnSettingsSectionResetDefaults ResetDefaultsDelegate;
	};

	class FSettingsModule final : public ISettingsModule
	{
	public:
		ISettingsSectionPtr RegisterSettings(const FName& ContainerName, const FName& CategoryName, const FName& SectionName,
			const FText& DisplayName, const FText& Description, const TWeakObjectPtr<UObject>& SettingsObject) override
		{
			ISettingsSectionPtr Section = MakeShared<FSettingsSection>(SectionName, DisplayName, Description, SettingsObject);
			Sections.Add(Key(ContainerName, CategoryName, SectionName), Section);
			return Section;
		}

		void UnregisterSettings(const FName& ContainerName, const FName& CategoryName, const FName& SectionName) override
		{
			Sections.Remove(Key(ContainerName, CategoryName, SectionName));
		}

		ISettingsSectionPtr FindSection(const FName& ContainerName, const FName& CategoryName, const FName& SectionName) const override
		{
			const ISettingsSectionPtr* Found = Sections.Find(Key(ContainerName, CategoryName, SectionName));
			return Found ? *Found : ISettingsSectionPtr();
		}

	private:
		static FString Key(const FName& Container, const FName& Category, const FName& Section)
		{
			return Container.ToString() / Category.ToString() / Section.ToString();
		}

		TMap<FString, ISettingsSectionPtr> Sections;
	};
}

IMPLEMENT_MODULE(FSettingsModule, Settings)
