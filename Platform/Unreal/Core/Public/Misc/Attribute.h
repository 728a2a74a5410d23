// TAttribute: a value a widget reads, either set once or bound to a getter. Reading a bound one
// runs the getter and keeps what it returned; setting a value drops the getter.
#pragma once

#include "Delegates/Delegate.h"
#include "Templates/Function.h"

#include <type_traits>

template <typename ObjectType>
class TAttribute
{
public:
	using FGetter = TDelegate<ObjectType()>;

	TAttribute() = default;

	template <typename OtherType>
		requires(!std::is_same_v<std::decay_t<OtherType>, TAttribute> && std::is_constructible_v<ObjectType, OtherType&&>)
	TAttribute(OtherType&& InInitialValue) : Value(std::forward<OtherType>(InInitialValue)), bIsSet(true)
	{
	}

	// Bound to a method of a shared object, or of an object that is shared (a widget's `this`).
	template <typename SourceType, typename MethodType>
	TAttribute(const TSharedRef<SourceType>& InUserObject, MethodType InMethod) : bIsSet(true), Getter(FGetter::CreateSP(InUserObject, InMethod))
	{
	}
	template <typename SourceType, typename MethodType>
		requires std::is_member_function_pointer_v<MethodType>
	TAttribute(SourceType* InUserObject, MethodType InMethod) : bIsSet(true), Getter(FGetter::CreateSP(InUserObject, InMethod))
	{
	}

	static TAttribute Create(const FGetter& InGetter)
	{
		TAttribute Attribute;
		Attribute.Bind(InGetter);
		return Attribute;
	}
	static TAttribute Create(TFunction<ObjectType()>&& InLambda)
	{
		TAttribute Attribute;
		Attribute.Bind(std::move(InLambda));
		return Attribute;
	}
	template <typename SourceType, typename MethodType>
	static TAttribute CreateSP(SourceType* InUserObject, MethodType InMethod) { return Create(FGetter::CreateSP(InUserObject, InMethod)); }
	template <typename SourceType, typename MethodType>
	static TAttribute CreateRaw(SourceType* InUserObject, MethodType InMethod) { return Create(FGetter::CreateRaw(InUserObject, InMethod)); }
	template <typename SourceType, typename MethodType>
	static TAttribute CreateUObject(SourceType* InUserObject, MethodType InMethod) { return Create(FGetter::CreateUObject(InUserObject, InMethod)); }
	template <typename FunctionType>
	static TAttribute CreateStatic(FunctionType InFunction) { return Create(FGetter::CreateStatic(InFunction)); }
	template <typename FunctorType>
	static TAttribute CreateLambda(FunctorType&& InFunctor) { return Create(FGetter::CreateLambda(std::forward<FunctorType>(InFunctor))); }

	template <typename OtherType>
	void Set(OtherType&& InNewValue)
	{
		Getter.Unbind();
		Value = std::forward<OtherType>(InNewValue);
		bIsSet = true;
	}

	bool IsSet() const { return bIsSet; }
	bool IsBound() const { return Getter.IsBound(); }

	const ObjectType& Get() const
	{
		if (Getter.IsBound())
		{
			Value = Getter.Execute();
		}
		return Value;
	}
	const ObjectType& Get(const ObjectType& DefaultValue) const { return bIsSet ? Get() : DefaultValue; }

	void Bind(const FGetter& InGetter)
	{
		bIsSet = true;
		Getter = InGetter;
	}
	void Bind(TFunction<ObjectType()>&& InLambda) { Bind(FGetter::CreateLambda(std::move(InLambda))); }
	template <typename SourceType, typename MethodType>
	void Bind(const TSharedRef<SourceType>& InUserObject, MethodType InMethod) { Bind(FGetter::CreateSP(InUserObject, InMethod)); }
	template <typename SourceType, typename MethodType>
	void Bind(SourceType* InUserObject, MethodType InMethod) { Bind(FGetter::CreateSP(InUserObject, InMethod)); }
	template <typename SourceType, typename MethodType>
	void BindRaw(SourceType* InUserObject, MethodType InMethod) { Bind(FGetter::CreateRaw(InUserObject, InMethod)); }
	template <typename SourceType, typename MethodType>
	void BindUObject(SourceType* InUserObject, MethodType InMethod) { Bind(FGetter::CreateUObject(InUserObject, InMethod)); }
	template <typename FunctionType>
	void BindStatic(FunctionType InFunction) { Bind(FGetter::CreateStatic(InFunction)); }

	const FGetter& GetBinding() const { return Getter; }

private:
	mutable ObjectType Value = ObjectType();
	bool bIsSet = false;
	FGetter Getter;
};
