// What the header tool's generated sources build reflection with. The property kind of each
// field, and the parameters of each function, follow from the C++ types, so the tool only passes
// names, offsets, flags and metadata.
#pragma once

#include "UObject/NoExportTypes.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/SoftObjectPtr.h"
#include "UObject/UnrealType.h"
#include "Templates/SubclassOf.h"

#include <initializer_list>
#include <tuple>
#include <type_traits>
#include <utility>

namespace UE::CodeGen
{
	// Builds reflection objects from C++ types at compile time. MakeProperty picks a property
	// class from a member's type and recurses into container elements; the struct, class and
	// function creators make the objects those properties belong to. Function parameters travel in
	// a raw block of bytes: CallEvent builds one and hands it to ProcessEvent, while CallNative
	// reads the arguments from such a block and stores the result there. AddParms, CallWithParms
	// and CallEventWithParms take their offsets from the same TLayoutOf, so a change to the layout
	// has to reach all three together.
	struct FMetaDataPair
	{
		const TCHAR* Key;
		const TCHAR* Value;
	};

	using FMetaData = std::initializer_list<FMetaDataPair>;

	// Makes a reflected type findable by path; lookups run every pending registration first.
	struct COREUOBJECT_API FRegistrant
	{
		explicit FRegistrant(void (*Register)());
	};

	COREUOBJECT_API void RegisterField(UField* Field);
	// Out of line, so that the generated sources stay quick to compile.
	COREUOBJECT_API void AddProperty(UStruct* Owner, FProperty* Property, FMetaData MetaData);
	COREUOBJECT_API void SetMetaData(UField* Field, FMetaData MetaData);

	// These traits match only the bare template: TArray<int32> is recognised, const TArray<int32>&
	// is not. Function parameters are therefore decayed before their types reach MakeProperty.
	template <typename T> struct TIsTArray : std::false_type {};
	template <typename T> struct TIsTArray<TArray<T>> : std::true_type { using Element = T; };
	template <typename T> struct TIsTMap : std::false_type {};
	template <typename K, typename V> struct TIsTMap<TMap<K, V>> : std::true_type { using Key = K; using Value = V; };
	template <typename T> struct TIsTSet : std::false_type {};
	template <typename T> struct TIsTSet<TSet<T>> : std::true_type { using Element = T; };
	template <typename T> struct TIsSoftObjectPtr : std::false_type {};
	template <typename T> struct TIsSoftObjectPtr<TSoftObjectPtr<T>> : std::true_type { using Object = T; };
	template <typename T> struct TIsSoftClassPtr : std::false_type {};
	template <typename T> struct TIsSoftClassPtr<TSoftClassPtr<T>> : std::true_type { using Class = T; };
	template <typename T> struct TIsSubclassOf : std::false_type {};
	template <typename T> struct TIsSubclassOf<TSubclassOf<T>> : std::true_type { using Class = T; };
	template <typename T> struct TIsObjectPtr : std::false_type {};
	template <typename T> struct TIsObjectPtr<TObjectPtr<T>> : std::true_type { using Object = T; };
	template <typename T> struct TIsEnumAsByte : std::false_type {};
	template <typename T> struct TIsEnumAsByte<TEnumAsByte<T>> : std::true_type { using Enum = T; };
	template <typename T> struct TIsWeakObjectPtr : std::false_type {};
	template <typename T> struct TIsWeakObjectPtr<TWeakObjectPtr<T>> : std::true_type { using Object = T; };

	template <typename T>
	UScriptStruct* StructOf()
	{
		if constexpr (requires { T::StaticStruct(); }) return T::StaticStruct();
		else return TBaseStructure<T>::Get();
	}

	template <typename T>
	FScriptArrayOps MakeArrayOps()
	{
		using A = TArray<T>;
		// The lambdas are matched to the members of FScriptArrayOps by position, so their order
		// must follow that struct. The first one needs raw memory, while the copy assigns and so
		// needs a destination that is already constructed. The pointer returned for an added
		// element is good only until the array next grows or is emptied.
		return FScriptArrayOps{
			[](void* Array) { new (Array) A(); },
			[](void* Array) { static_cast<A*>(Array)->~A(); },
			[](void* Dest, const void* Src) { *static_cast<A*>(Dest) = *static_cast<const A*>(Src); },
			[](const void* Array) { return static_cast<const A*>(Array)->Num(); },
			[](void* Array, int32 Index) -> void* { return &(*static_cast<A*>(Array))[Index]; },
			[](void* Array) -> void* { A& Items = *static_cast<A*>(Array); return &Items[Items.AddDefaulted()]; },
			[](void* Array) { static_cast<A*>(Array)->Empty(); },
		};
	}

	template <typename K, typename V>
	FScriptMapOps MakeMapOps()
	{
		using M = TMap<K, V>;
		return FScriptMapOps{
			[](void* Map) { new (Map) M(); },
			[](void* Map) { static_cast<M*>(Map)->~M(); },
			[](void* Dest, const void* Src) { *static_cast<M*>(Dest) = *static_cast<const M*>(Src); },
			[](const void* Map) { return static_cast<const M*>(Map)->Num(); },
			[](void* Map, const std::function<void(void*, void*)>& Visit) {
				// Both halves are passed as writable so that one visitor signature serves every
				// map type. Values may be changed in place, but a changed key would no longer
				// match the place the map filed it under.
				for (auto& Pair : *static_cast<M*>(Map)) Visit(const_cast<K*>(&Pair.Key), &Pair.Value);
			},
			[](void* Map, const std::function<bool(void*, void*)>& Fill) {
				// The pair is filled in locals first, so a Fill that fails leaves the map as it
				// was, and the map sees the key only once it is complete. A key that is already
				// present gets the new value instead of a second entry.
				K Key{};
				V Value{};
				if (!Fill(&Key, &Value)) return false;
				static_cast<M*>(Map)->Add(Key, Value);
				return true;
			},
			[](void* Map) { static_cast<M*>(Map)->Empty(); },
		};
	}

	template <typename T>
	FScriptSetOps MakeSetOps()
	{
		using S = TSet<T>;
		return FScriptSetOps{
			[](void* Set) { new (Set) S(); },
			[](void* Set) { static_cast<S*>(Set)->~S(); },
			[](void* Dest, const void* Src) { *static_cast<S*>(Dest) = *static_cast<const S*>(Src); },
			[](const void* Set) { return static_cast<const S*>(Set)->Num(); },
			[](void* Set, const std::function<void(void*)>& Visit) {
				for (const T& Element : *static_cast<S*>(Set)) Visit(const_cast<T*>(&Element));
			},
			[](void* Set, const std::function<bool(void*)>& Fill) {
				// As with maps, the element is finished before it is added: a failed Fill adds
				// nothing, and an element equal to one already in the set does not increase the
				// count.
				T Element{};
				if (!Fill(&Element)) return false;
				static_cast<S*>(Set)->Add(Element);
				return true;
			},
			[](void* Set) { static_cast<S*>(Set)->Empty(); },
		};
	}

	// Makes the property for a member of type T at Offset bytes into its owner. A TMap<FName,
	// TArray<int32>> at offset 16 gives an FMapProperty at 16 with an FNameProperty key and an
	// FArrayProperty value, both at 0, and the array holds an FIntProperty at 0. T must have no
	// const or reference, or the exact type tests miss it.
	template <typename T>
	FProperty* MakeProperty(const FName& Name, EPropertyFlags Flags, int32 Offset)
	{
		// The order of the tests matters in places: UClass* has to come before the general pointer
		// branch, which would accept it as an ordinary object pointer. Whatever matches no test is
		// taken to be a reflected struct, so a new property kind needs its branch above the last
		// one.
		if constexpr (std::is_same_v<T, bool>) return new FBoolProperty(Name, Flags, Offset);
		else if constexpr (std::is_same_v<T, uint8>) return new FByteProperty(Name, Flags, Offset);
		else if constexpr (std::is_same_v<T, int32>) return new FIntProperty(Name, Flags, Offset);
		else if constexpr (std::is_same_v<T, uint32>) return new FUInt32Property(Name, Flags, Offset);
		else if constexpr (std::is_same_v<T, int64>) return new FInt64Property(Name, Flags, Offset);
		else if constexpr (std::is_same_v<T, uint64>) return new FUInt64Property(Name, Flags, Offset);
		else if constexpr (std::is_same_v<T, float>) return new FFloatProperty(Name, Flags, Offset);
		else if constexpr (std::is_same_v<T, double>) return new FDoubleProperty(Name, Flags, Offset);
		else if constexpr (std::is_same_v<T, FString>) return new FStrProperty(Name, Flags, Offset);
		else if constexpr (std::is_same_v<T, FName>) return new FNameProperty(Name, Flags, Offset);
		else if constexpr (std::is_same_v<T, FText>) return new FTextProperty(Name, Flags, Offset);
		else if constexpr (TIsEnumAsByte<T>::value) return new FByteProperty(Name, Flags, Offset, StaticEnum<typename TIsEnumAsByte<T>::Enum>());
		else if constexpr (std::is_enum_v<T>) return new FEnumProperty(Name, Flags, Offset, int32(sizeof(T)), StaticEnum<T>());
		else if constexpr (std::is_same_v<T, UClass*>) return new FClassProperty(Name, Flags, Offset, UObject::StaticClass(), false);
		else if constexpr (TIsSubclassOf<T>::value)
		{
			// A plain UClass* member becomes an FClassProperty too, so both must have the same
			// storage. Adding a field to TSubclassOf stops the build here.
			static_assert(sizeof(T) == sizeof(UClass*), "A subclass reference is its class");
			return new FClassProperty(Name, Flags, Offset, TIsSubclassOf<T>::Class::StaticClass(), true);
		}
		else if constexpr (TIsObjectPtr<T>::value)
		{
			// TObjectPtr and raw object pointers share FObjectProperty, which is why the wrapper
			// may hold nothing besides the pointer.
			static_assert(sizeof(T) == sizeof(UObject*), "An object pointer member is its pointer");
			return new FObjectProperty(Name, Flags, Offset, TIsObjectPtr<T>::Object::StaticClass());
		}
		else if constexpr (std::is_pointer_v<T>)
		{
			using O = std::remove_cv_t<std::remove_pointer_t<T>>;
			// The const of the pointee is dropped first, so const UObject* and UObject* give the
			// same property. The test needs the full definition of O; a forward declaration is not
			// enough.
			static_assert(std::is_base_of_v<UObject, O>, "A reflected pointer must point to an object");
			return new FObjectProperty(Name, Flags, Offset, O::StaticClass());
		}
		else if constexpr (std::is_same_v<T, FSoftObjectPath> || std::is_same_v<T, FSoftClassPath>) return new FSoftObjectProperty(Name, Flags, Offset, nullptr);
		else if constexpr (TIsSoftObjectPtr<T>::value)
		{
			// A bare FSoftObjectPath uses this property class as well, with a null class in place
			// of the bound given here.
			static_assert(sizeof(T) == sizeof(FSoftObjectPath), "A soft object pointer is its path");
			return new FSoftObjectProperty(Name, Flags, Offset, TIsSoftObjectPtr<T>::Object::StaticClass());
		}
		else if constexpr (TIsSoftClassPtr<T>::value)
		{
			static_assert(sizeof(T) == sizeof(FSoftObjectPath), "A soft class pointer is its path");
			return new FSoftClassProperty(Name, Flags, Offset, TIsSoftClassPtr<T>::Class::StaticClass());
		}
		else if constexpr (std::is_base_of_v<FScriptDelegate, T>) return new FDelegateProperty(Name, Flags, Offset, T::GetSignatureFunction());
		else if constexpr (std::is_base_of_v<FMulticastScriptDelegate, T>) return new FMulticastDelegateProperty(Name, Flags, Offset, T::GetSignatureFunction());
		else if constexpr (TIsWeakObjectPtr<T>::value) return new FWeakObjectProperty(Name, Flags, Offset, TIsWeakObjectPtr<T>::Object::StaticClass());
		else if constexpr (TIsTArray<T>::value)
		{
			using E = typename TIsTArray<T>::Element;
			// The element property sits at offset 0 because the array operations already give the
			// address of the element itself. It takes the name and flags of the array.
			return new FArrayProperty(Name, Flags, Offset, int32(sizeof(T)), MakeArrayOps<E>(), MakeProperty<E>(Name, Flags, 0));
		}
		else if constexpr (TIsTSet<T>::value)
		{
			using E = typename TIsTSet<T>::Element;
			return new FSetProperty(Name, Flags, Offset, int32(sizeof(T)), MakeSetOps<E>(), MakeProperty<E>(Name, Flags, 0));
		}
		else if constexpr (TIsTMap<T>::value)
		{
			using K = typename TIsTMap<T>::Key;
			using V = typename TIsTMap<T>::Value;
			// Key and value are both at offset 0, since the map operations pass a separate pointer
			// for each and not one pointer to the pair.
			return new FMapProperty(Name, Flags, Offset, int32(sizeof(T)), MakeMapOps<K, V>(), MakeProperty<K>(Name, Flags, 0), MakeProperty<V>(Name, Flags, 0));
		}
		else return new FStructProperty(Name, Flags, Offset, StructOf<T>());
	}

	template <typename T>
	void AddProperty(UStruct* Owner, const TCHAR* Name, EPropertyFlags Flags, int32 Offset, FMetaData MetaData)
	{
		AddProperty(Owner, MakeProperty<T>(Name, Flags, Offset), MetaData);
	}

	// A parameter as the header tool read it: its name, the flags its markup adds (UPARAM(ref))
	// and its metadata.
	struct FParmInfo
	{
		// MetaData is an initializer_list, which refers to its entries without owning them. Use an
		// FParmInfo within the call it was written for; a stored copy would be left pointing at a
		// dead array.
		const TCHAR* Name;
		EPropertyFlags Flags;
		FMetaData MetaData;
	};

	// Splits a function type into return, arguments and class. Class is void for free and static
	// functions, which is how CallWithParms knows that no object is needed. A noexcept function
	// has a different type that matches none of these specializations, so it does not compile
	// here.
	template <typename F>
	struct TFunctionTraits;
	template <typename R, typename... A>
	struct TFunctionTraits<R (*)(A...)> { using Return = R; using Args = std::tuple<A...>; using Class = void; };
	template <typename R, typename... A>
	struct TFunctionTraits<R(A...)> : TFunctionTraits<R (*)(A...)> {};
	template <typename R, typename C, typename... A>
	struct TFunctionTraits<R (C::*)(A...)> { using Return = R; using Args = std::tuple<A...>; using Class = C; };
	template <typename R, typename C, typename... A>
	struct TFunctionTraits<R (C::*)(A...) const> { using Return = R; using Args = std::tuple<A...>; using Class = C; };

	template <typename R, typename Tuple>
	struct TLayoutOfTuple;
	template <typename R, typename... A>
	struct TLayoutOfTuple<R, std::tuple<A...>> { using Type = typename TParmsLayoutOf<R, A...>::Type; };

	template <typename Traits>
	using TLayoutOf = typename TLayoutOfTuple<typename Traits::Return, typename Traits::Args>::Type;

	// A non-const reference is an out parameter; const (by value or reference) a const one.
	template <typename A>
	constexpr EPropertyFlags ParmFlags()
	{
		using V = std::remove_reference_t<A>;
		// FString& gives an out parameter, const FString& a const one and FString a plain one. For
		// const UObject* the const belongs to the pointee and not to the parameter, so that is
		// plain too.
		if constexpr (std::is_lvalue_reference_v<A> && !std::is_const_v<V>) return CPF_Parm | CPF_OutParm;
		else if constexpr (std::is_const_v<V>) return CPF_Parm | CPF_ConstParm;
		else return CPF_Parm;
	}

	COREUOBJECT_API void AddParm(UFunction* Function, FProperty* Parm, FMetaData MetaData);

	// Adds the parameters (and return value) of a function of type Traits to Function.
	template <typename Traits, size_t... I>
	void AddParms(UFunction* Function, std::initializer_list<FParmInfo> Names, std::index_sequence<I...>)
	{
		using Layout = TLayoutOf<Traits>;
		// The indices come from the C++ signature and the names from the generated code; a shorter
		// name list would make Info[I] read past its end.
		check(Names.size() == sizeof...(I));
		// The fold over the comma operator runs left to right, so parameters are added in
		// declaration order, with the return value after them.
		[[maybe_unused]] const FParmInfo* Info = Names.begin();
		(AddParm(Function, MakeProperty<std::decay_t<std::tuple_element_t<I, typename Traits::Args>>>(Info[I].Name,
			ParmFlags<std::tuple_element_t<I, typename Traits::Args>>() | Info[I].Flags, Layout::Offset(int32(I))), Info[I].MetaData), ...);
		if constexpr (!std::is_void_v<typename Traits::Return>)
		{
			// The return value takes the slot after the last parameter. For bool F(int32, double)
			// the offsets are 0 and 8, the result is at Offset(2) = 16, and the block is rounded
			// up to 24 bytes.
			AddParm(Function, MakeProperty<std::decay_t<typename Traits::Return>>(TEXT("ReturnValue"), CPF_Parm | CPF_OutParm | CPF_ReturnParm,
				Layout::Offset(int32(sizeof...(I)))), {});
		}
	}

	template <auto Func, typename Traits, size_t... I>
	decltype(auto) CallWithParms(UObject* Context, uint8* Base, std::index_sequence<I...>)
	{
		using Layout = TLayoutOf<Traits>;
		using Args = typename Traits::Args;
		// Arguments are passed as references into the block, so what the function writes to an out
		// parameter lands there directly, while by-value parameters are copied from it. The cast
		// of Context is unchecked: a member function needs an object of the class that declares
		// it.
		if constexpr (std::is_void_v<typename Traits::Class>)
			return Func(*reinterpret_cast<std::decay_t<std::tuple_element_t<I, Args>>*>(Base + Layout::Offset(int32(I)))...);
		else
			return (static_cast<typename Traits::Class*>(Context)->*Func)(*reinterpret_cast<std::decay_t<std::tuple_element_t<I, Args>>*>(Base + Layout::Offset(int32(I)))...);
	}

	// The exec thunk: reads the arguments from the parameter struct, calls, stores the result.
	template <auto Func>
	void CallNative(UObject* Context, void* Parms)
	{
		using Traits = TFunctionTraits<decltype(Func)>;
		constexpr size_t Count = std::tuple_size_v<typename Traits::Args>;
		uint8* Base = static_cast<uint8*>(Parms);
		// The result is assigned, not constructed, so the caller must already have built a value
		// in the return slot, as CallEventWithParms does. A function returning a reference has the
		// referred value copied.
		if constexpr (std::is_void_v<typename Traits::Return>) CallWithParms<Func, Traits>(Context, Base, std::make_index_sequence<Count>{});
		else *reinterpret_cast<std::decay_t<typename Traits::Return>*>(Base + TLayoutOf<Traits>::Offset(int32(Count))) = CallWithParms<Func, Traits>(Context, Base, std::make_index_sequence<Count>{});
	}

	COREUOBJECT_API UFunction* CreateFunction(UClass* Class, const TCHAR* Name, EFunctionFlags Flags, int32 ParmsSize, UFunction::FNativeFuncPtr Thunk);

	// An event only a Blueprint implements: without one, its outputs keep their defaults.
	inline void CallNothing(UObject*, void*) {}

	// Func gives the parameters; without bNative the function has no native code.
	template <auto Func, bool bNative = true>
	void AddFunction(UClass* Class, const TCHAR* Name, EFunctionFlags Flags, std::initializer_list<FParmInfo> Parms, FMetaData MetaData)
	{
		using Traits = TFunctionTraits<decltype(Func)>;
		// Without bNative, Func serves only for its signature and CallNothing leaves the block
		// exactly as the caller filled it.
		UFunction::FNativeFuncPtr Thunk = &CallNothing;
		if constexpr (bNative) Thunk = &CallNative<Func>;
		UFunction* Function = CreateFunction(Class, Name, Flags, TLayoutOf<Traits>::Size, Thunk);
		AddParms<Traits>(Function, Parms, std::make_index_sequence<std::tuple_size_v<typename Traits::Args>>{});
		SetMetaData(Function, MetaData);
	}

	// Owns the whole life of the block: constructs each argument and the return value in it, runs
	// the function, copies the out parameters back, then destroys every value. Parms is plain
	// bytes, so no destructor runs unless it is called here.
	template <typename Traits, size_t... I, typename... A>
	decltype(auto) CallEventWithParms(UObject* Object, const TCHAR* Name, std::index_sequence<I...>, A&&... Arguments)
	{
		using Layout = TLayoutOf<Traits>;
		using Args = typename Traits::Args;
		using Return = std::decay_t<typename Traits::Return>;
		// The block is aligned for its strictest member. A function with no parameters and no
		// result has size 0, which an array cannot have, hence the minimum of one byte.
		alignas(Layout::Alignment) uint8 Parms[Layout::Size > 0 ? Layout::Size : 1];
		(new (Parms + Layout::Offset(int32(I))) std::decay_t<std::tuple_element_t<I, Args>>(std::forward<A>(Arguments)), ...);
		// Gives the thunk a live object to assign to, and is also the answer when nothing
		// implements the event: an int32 event then returns 0.
		if constexpr (!std::is_void_v<Return>) new (Parms + Layout::Offset(int32(sizeof...(I)))) Return();
		Object->ProcessEvent(Object->FindFunctionChecked(Name), Parms);
		// Runs once per argument after the call. The copy to the caller's variable has to precede
		// the destructor, and it happens only for non-const references; a const reference leaves
		// the caller's variable alone.
		[[maybe_unused]] auto Finish = [&]<size_t Index>(auto& Argument) {
			using Parm = std::tuple_element_t<Index, Args>;
			using Value = std::decay_t<Parm>;
			Value* Stored = reinterpret_cast<Value*>(Parms + Layout::Offset(int32(Index)));
			if constexpr (std::is_lvalue_reference_v<Parm> && !std::is_const_v<std::remove_reference_t<Parm>>) Argument = *Stored;
			Stored->~Value();
		};
		(Finish.template operator()<I>(Arguments), ...);
		if constexpr (!std::is_void_v<Return>)
		{
			Return* Stored = reinterpret_cast<Return*>(Parms + Layout::Offset(int32(sizeof...(I))));
			// The value is moved to a local so that its slot can be destroyed before returning.
			// Keep the return without parentheses: under decltype(auto), return (Result) would
			// give a reference to this local.
			Return Result = std::move(*Stored);
			Stored->~Return();
			return Result;
		}
	}

	// The body of a Blueprint event: runs the function by name on a parameter struct built from
	// the arguments (Func gives its parameters), then copies the out parameters back.
	template <auto Func, typename... A>
	decltype(auto) CallEvent(const UObject* Object, const TCHAR* Name, A&&... Arguments)
	{
		using Traits = TFunctionTraits<decltype(Func)>;
		// The indices are counted from the arguments passed, not from the signature, so callers
		// must pass every parameter; default arguments are not filled in, and a missing one would
		// put the return value in a parameter's slot.
		return CallEventWithParms<Traits>(const_cast<UObject*>(Object), Name, std::index_sequence_for<A...>{}, std::forward<A>(Arguments)...);
	}

	// The signature function "<Name>__DelegateSignature" of a dynamic delegate type.
	template <typename DelegateType>
	UFunction* CreateDelegateSignature(const TCHAR* Package, const TCHAR* Name, EFunctionFlags Flags, std::initializer_list<FParmInfo> Parms)
	{
		using Traits = TFunctionTraits<typename DelegateType::FuncType>;
		// A signature only describes parameters, so it has neither an owner class nor a thunk to
		// run. It is registered after its parameters are added, so that a lookup finds it
		// complete.
		UFunction* Function = new UFunction(Package, Name, nullptr, Flags, TLayoutOf<Traits>::Size, nullptr);
		AddParms<Traits>(Function, Parms, std::make_index_sequence<std::tuple_size_v<typename Traits::Args>>{});
		RegisterField(Function);
		return Function;
	}

	// Lets UScriptStruct handle T through void pointers. T needs a default constructor and copy
	// assignment, and Copy needs both sides already constructed.
	template <typename T>
	struct TStructOps final : UScriptStruct::ICppStructOps
	{
		void Construct(void* Dest) const override { new (Dest) T(); }
		void Destruct(void* Dest) const override { static_cast<T*>(Dest)->~T(); }
		void Copy(void* Dest, const void* Src) const override { *static_cast<T*>(Dest) = *static_cast<const T*>(Src); }
	};

	template <typename T>
	UScriptStruct* CreateStruct(const TCHAR* Package, const TCHAR* Name, const TCHAR* CppName, UScriptStruct* Super)
	{
		// The new UScriptStruct owns the operations object and deletes it in its destructor, so
		// each struct needs its own.
		return new UScriptStruct(Package, Name, CppName, Super, int32(sizeof(T)), new TStructOps<T>());
	}

	// A class is made with its FObjectInitializer constructor, else its default one, as in the engine.
	template <typename T>
	UClass* CreateClass(const TCHAR* Package, const TCHAR* Name, const TCHAR* CppName, UClass* Super, EClassFlags Flags)
	{
		UClass::FConstructor Constructor = nullptr;
		// A class with both constructors gets the FObjectInitializer one. The pointer stays null
		// for an abstract class, or when neither constructor is publicly usable, and that marks
		// the class as one that cannot be made.
		if constexpr (!std::is_abstract_v<T> && std::is_constructible_v<T, const FObjectInitializer&>)
			Constructor = [](const FObjectInitializer& Initializer) -> UObject* { return new T(Initializer); };
		else if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
			Constructor = [](const FObjectInitializer&) -> UObject* { return new T(); };
		return new UClass(Package, Name, CppName, Super, int32(sizeof(T)), Constructor, Flags);
	}
}
