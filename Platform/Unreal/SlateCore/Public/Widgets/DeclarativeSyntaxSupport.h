// The declarative syntax: SNew(T) and SAssignNew(Ptr, T) allocate the widget, record "T" as its
// type (SAssignNew assigns the pointer there, before Construct), apply the common arguments
// (IsEnabled, Visibility, ToolTipText, ToolTip, Clipping), then run Construct with the arguments and any
// required ones. SLATE_BEGIN_ARGS opens a widget's FArguments; SLATE_ARGUMENT, SLATE_ATTRIBUTE,
// SLATE_EVENT, SLATE_DEFAULT_SLOT, SLATE_NAMED_SLOT and SLATE_SLOT_ARGUMENT add to it.
#pragma once

#include "CoreMinimal.h"
#include "Layout/Clipping.h"
#include "Layout/Visibility.h"
#include "Widgets/IToolTip.h"
#include "Widgets/SNullWidget.h"
#include "Widgets/SWidget.h"

#include <tuple>
#include <utility>

namespace UE::Slate::Private
{
	template <typename ObjectType, typename DelegateType>
	void AssignBinding(TAttribute<ObjectType>& Target, const DelegateType& Getter) { Target = TAttribute<ObjectType>::Create(Getter); }
	template <typename DelegateType>
	void AssignBinding(DelegateType& Target, const DelegateType& Delegate) { Target = Delegate; }
}

// The forms an attribute or event binds with, each returning the arguments for chaining.
#define SLATE_PRIVATE_BINDING_SETTERS(Name, DelegateType) \
	using FPrivate_##Name##Binding = DelegateType; \
	template <typename FunctorType, typename... VarTypes> \
	WidgetArgsType& Name##_Lambda(FunctorType&& InFunctor, VarTypes... Vars) \
	{ \
		UE::Slate::Private::AssignBinding(_##Name, FPrivate_##Name##Binding::CreateLambda(std::forward<FunctorType>(InFunctor), Vars...)); \
		return this->Me(); \
	} \
	template <typename FunctionType, typename... VarTypes> \
	WidgetArgsType& Name##_Static(FunctionType InFunction, VarTypes... Vars) \
	{ \
		UE::Slate::Private::AssignBinding(_##Name, FPrivate_##Name##Binding::CreateStatic(InFunction, Vars...)); \
		return this->Me(); \
	} \
	template <typename UserClass, typename MethodType, typename... VarTypes> \
	WidgetArgsType& Name##_Raw(UserClass* InUserObject, MethodType InMethod, VarTypes... Vars) \
	{ \
		UE::Slate::Private::AssignBinding(_##Name, FPrivate_##Name##Binding::CreateRaw(InUserObject, InMethod, Vars...)); \
		return this->Me(); \
	} \
	template <typename UserClass, typename MethodType, typename... VarTypes> \
	WidgetArgsType& Name##_UObject(UserClass* InUserObject, MethodType InMethod, VarTypes... Vars) \
	{ \
		UE::Slate::Private::AssignBinding(_##Name, FPrivate_##Name##Binding::CreateUObject(InUserObject, InMethod, Vars...)); \
		return this->Me(); \
	} \
	template <typename UserClass, typename MethodType, typename... VarTypes> \
	WidgetArgsType& Name(const TSharedRef<UserClass>& InUserObject, MethodType InMethod, VarTypes... Vars) \
	{ \
		UE::Slate::Private::AssignBinding(_##Name, FPrivate_##Name##Binding::CreateSP(InUserObject, InMethod, Vars...)); \
		return this->Me(); \
	} \
	template <typename UserClass, typename MethodType, typename... VarTypes> \
		requires std::is_member_function_pointer_v<MethodType> \
	WidgetArgsType& Name(UserClass* InUserObject, MethodType InMethod, VarTypes... Vars) \
	{ \
		UE::Slate::Private::AssignBinding(_##Name, FPrivate_##Name##Binding::CreateSP(InUserObject, InMethod, Vars...)); \
		return this->Me(); \
	}

#define SLATE_PRIVATE_ATTRIBUTE_FUNCTION(AttrType, AttrName) \
	WidgetArgsType& AttrName(TAttribute<AttrType> InAttribute) \
	{ \
		_##AttrName = MoveTemp(InAttribute); \
		return this->Me(); \
	} \
	SLATE_PRIVATE_BINDING_SETTERS(AttrName, typename TAttribute<AttrType>::FGetter)

// The arguments every widget takes.
struct FSlateBaseNamedArgs
{
	TAttribute<FText> _ToolTipText;
	TAttribute<TSharedPtr<IToolTip>> _ToolTip;
	TAttribute<bool> _IsEnabled = true;
	TAttribute<EVisibility> _Visibility = EVisibility::Visible;
	EWidgetClipping _Clipping = EWidgetClipping::Inherit;
};

template <typename InWidgetType>
struct TSlateBaseNamedArgs : public FSlateBaseNamedArgs
{
	using WidgetArgsType = typename InWidgetType::FArguments;

	WidgetArgsType& Me() { return *static_cast<WidgetArgsType*>(this); }

	SLATE_PRIVATE_ATTRIBUTE_FUNCTION(FText, ToolTipText)
	SLATE_PRIVATE_ATTRIBUTE_FUNCTION(TSharedPtr<IToolTip>, ToolTip)
	SLATE_PRIVATE_ATTRIBUTE_FUNCTION(bool, IsEnabled)
	SLATE_PRIVATE_ATTRIBUTE_FUNCTION(EVisibility, Visibility)
	WidgetArgsType& Clipping(EWidgetClipping InClipping)
	{
		_Clipping = InClipping;
		return Me();
	}
};

#define SLATE_BEGIN_ARGS(InWidgetType) \
public: \
	struct FArguments : public TSlateBaseNamedArgs<InWidgetType> \
	{ \
		using WidgetArgsType = FArguments; \
		using WidgetType = InWidgetType; \
		FArguments()

#define SLATE_END_ARGS() \
	};

#define SLATE_ARGUMENT(ArgType, ArgName) \
	ArgType _##ArgName; \
	WidgetArgsType& ArgName(ArgType InArg) \
	{ \
		_##ArgName = MoveTemp(InArg); \
		return this->Me(); \
	}

#define SLATE_ATTRIBUTE(AttrType, AttrName) \
	TAttribute<AttrType> _##AttrName; \
	SLATE_PRIVATE_ATTRIBUTE_FUNCTION(AttrType, AttrName)

#define SLATE_EVENT(DelegateName, EventName) \
	DelegateName _##EventName; \
	WidgetArgsType& EventName(const DelegateName& InDelegate) \
	{ \
		_##EventName = InDelegate; \
		return this->Me(); \
	} \
	SLATE_PRIVATE_BINDING_SETTERS(EventName, DelegateName)

// A slot argument's content: the null widget until something fills it.
struct TAlwaysValidWidget
{
	// Only made empty, as the engine's: content comes through the slot's operator[].
	TAlwaysValidWidget() : Widget(SNullWidget::NullWidget) {}

	TSharedRef<SWidget> Widget;
};

template <typename DeclarationType>
struct NamedSlotProperty
{
	NamedSlotProperty(DeclarationType& InOwnerDeclaration, TAlwaysValidWidget& InSlotContent)
		: OwnerDeclaration(InOwnerDeclaration), SlotContent(InSlotContent)
	{
	}

	DeclarationType& operator[](const TSharedRef<SWidget>& InChild)
	{
		SlotContent.Widget = InChild;
		return OwnerDeclaration;
	}

	DeclarationType& OwnerDeclaration;
	TAlwaysValidWidget& SlotContent;
};

#define SLATE_NAMED_SLOT(DeclarationType, SlotName) \
	NamedSlotProperty<DeclarationType> SlotName() { return NamedSlotProperty<DeclarationType>(*this, _##SlotName); } \
	TAlwaysValidWidget _##SlotName;

#define SLATE_DEFAULT_SLOT(DeclarationType, SlotName) \
	SLATE_NAMED_SLOT(DeclarationType, SlotName) \
	DeclarationType& operator[](const TSharedRef<SWidget>& InChild) \
	{ \
		_##SlotName.Widget = InChild; \
		return this->Me(); \
	}

// Slots given with `+ SBox::Slot()`; Construct moves them into the panel.
#define SLATE_SLOT_ARGUMENT(SlotType, SlotName) \
	TArray<typename SlotType::FSlotArguments> _##SlotName; \
	WidgetArgsType& operator+(typename SlotType::FSlotArguments& SlotToAdd) \
	{ \
		_##SlotName.Add(MoveTemp(SlotToAdd)); \
		return this->Me(); \
	} \
	WidgetArgsType& operator+(typename SlotType::FSlotArguments&& SlotToAdd) \
	{ \
		_##SlotName.Add(MoveTemp(SlotToAdd)); \
		return this->Me(); \
	}

// A widget being declared: allocated, named, and constructed by `<<=` with its arguments.
template <typename WidgetType, typename RequiredArgsTuple>
class TDecl
{
public:
	TDecl(const ANSICHAR* InType, RequiredArgsTuple&& InRequiredArgs) : Widget(MakeShared<WidgetType>()), RequiredArgs(MoveTemp(InRequiredArgs))
	{
		Widget->SetWidgetType(FName(InType));
	}

	template <typename ExposeAsWidgetType>
	TDecl&& Expose(TSharedPtr<ExposeAsWidgetType>& OutVarToInit)
	{
		OutVarToInit = Widget;
		return MoveTemp(*this);
	}
	template <typename ExposeAsWidgetType>
	TDecl&& Expose(TSharedRef<ExposeAsWidgetType>& OutVarToInit)
	{
		OutVarToInit = Widget;
		return MoveTemp(*this);
	}
	template <typename ExposeAsWidgetType>
	TDecl&& Expose(TWeakPtr<ExposeAsWidgetType>& OutVarToInit)
	{
		OutVarToInit = Widget;
		return MoveTemp(*this);
	}

	TSharedRef<WidgetType> operator<<=(const typename WidgetType::FArguments& InArgs)
	{
		Widget->SWidgetConstruct(InArgs);
		std::apply([this, &InArgs](auto&&... Args) { Widget->Construct(InArgs, std::forward<decltype(Args)>(Args)...); }, RequiredArgs);
		return Widget;
	}

private:
	TSharedRef<WidgetType> Widget;
	RequiredArgsTuple RequiredArgs;
};

template <typename WidgetType, typename... RequiredArgTypes>
TDecl<WidgetType, std::tuple<RequiredArgTypes&&...>> MakeTDecl(const ANSICHAR* InType, RequiredArgTypes&&... InRequiredArgs)
{
	return TDecl<WidgetType, std::tuple<RequiredArgTypes&&...>>(InType, std::forward_as_tuple(std::forward<RequiredArgTypes>(InRequiredArgs)...));
}

#define SNew(WidgetType, ...) MakeTDecl<WidgetType>(#WidgetType, ##__VA_ARGS__) <<= typename WidgetType::FArguments()
#define SAssignNew(ExposeAs, WidgetType, ...) MakeTDecl<WidgetType>(#WidgetType, ##__VA_ARGS__).Expose(ExposeAs) <<= typename WidgetType::FArguments()
