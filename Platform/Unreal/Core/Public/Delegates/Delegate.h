// Native delegates. A single-cast delegate holds one binding; binding again replaces it, and
// Execute on an unbound delegate is a checked failure while ExecuteIfBound is not. A multicast
// delegate calls its bindings newest first; one added during a broadcast is first called by the
// next broadcast, one removed during a broadcast is not called if it has not been yet; copying a
// multicast delegate copies its list. A binding to a UObject (CreateUObject, CreateWeakLambda)
// or to a shared object (CreateSP) lapses once the object is gone: IsBound is then false,
// ExecuteIfBound does nothing and a broadcast skips it.
#pragma once

#include "CoreTypes.h"
#include "Misc/AssertionMacros.h"
#include "Templates/SharedPointer.h"

#include <functional>
#include <type_traits>
#include <memory>
#include <tuple>
#include <vector>

// Holds callables of one signature and calls them later, singly or as a list. Each Create function
// wraps its target in a closure and passes it to Make, with a liveness test where the target is
// held weakly; the Bind and Add forms forward to these. TDelegate owns one such binding, and
// TMulticastDelegate a list of shared entries, each a delegate with its handle. Execute,
// ExecuteIfBound and Broadcast consult IsBound before they call. The handle is a plain number that
// Add returns and Remove searches for.
class CORE_API FDelegateHandle
{
public:
	enum EGenerateNewHandleType { GenerateNewHandle };

	FDelegateHandle() = default;
	explicit FDelegateHandle(EGenerateNewHandleType);

	bool IsValid() const { return ID != 0; }
	void Reset() { ID = 0; }
	bool operator==(const FDelegateHandle& Other) const { return ID == Other.ID; }
	bool operator!=(const FDelegateHandle& Other) const { return ID != Other.ID; }

private:
	// Zero means no binding; IsValid and Reset rely on it.
	uint64 ID = 0;
};

struct FWeakObjectPtr;

namespace UE::Delegates::Private
{
	// A UObject binding holds its object by a weak pointer of CoreUObject. Naming the type
	// through the bound class leaves it to the caller, whose class is a UObject and so has it.
	template <typename UserClass>
	struct TObjectWeakPtr
	{
		using Type = FWeakObjectPtr;
	};
}

// Left undefined, so that only a function signature, matched by the specialisation below, makes a
// usable delegate.
template <typename FuncType>
class TDelegate;

// Owns its binding alone. A copy clones the binding, so rebinding one delegate never affects the
// other; a move leaves the source unbound.
template <typename RetType, typename... ParamTypes>
class TDelegate<RetType(ParamTypes...)>
{
public:
	TDelegate() = default;
	TDelegate(const TDelegate& Other) : Binding(Other.Binding ? Other.Binding->Clone() : nullptr) {}
	TDelegate(TDelegate&&) noexcept = default;
	TDelegate& operator=(const TDelegate& Other)
	{
		if (this != &Other) Binding = Other.Binding ? Other.Binding->Clone() : nullptr;
		return *this;
	}
	TDelegate& operator=(TDelegate&&) noexcept = default;

	// Keeps a bare pointer and no liveness test. IsBound stays true whatever happens to Object, so
	// Object must outlive the binding or be unbound first.
	template <typename UserClass, typename MethodType, typename... VarTypes>
	static TDelegate CreateRaw(UserClass* Object, MethodType Method, VarTypes... Vars)
	{
		// Vars are copied when the delegate is made and follow the caller's arguments: a method
		// taking (int32, bool), bound with true and called with 5, receives (5, true).
		return Make(Object, [Object, Method, Vars...](ParamTypes... Params) -> RetType {
			return std::invoke(Method, Object, std::forward<ParamTypes>(Params)..., Vars...);
		});
	}

	// The functor is stored in the binding and must be copyable, because Clone copies it. The
	// closure is mutable, so state the functor changes lasts from call to call, and a copied
	// delegate continues from the state at the time of the copy.
	template <typename FunctorType, typename... VarTypes>
	static TDelegate CreateLambda(FunctorType&& Functor, VarTypes... Vars)
	{
		return Make(nullptr, [Functor = std::forward<FunctorType>(Functor), Vars...](ParamTypes... Params) mutable -> RetType {
			return Functor(std::forward<ParamTypes>(Params)..., Vars...);
		});
	}

	template <typename FunctionType, typename... VarTypes>
	static TDelegate CreateStatic(FunctionType Function, VarTypes... Vars)
	{
		return Make(nullptr, [Function, Vars...](ParamTypes... Params) -> RetType {
			return Function(std::forward<ParamTypes>(Params)..., Vars...);
		});
	}

	// Bound to a shared object: the binding lapses when the object dies.
	template <typename UserClass, ESPMode Mode, typename MethodType, typename... VarTypes>
	static TDelegate CreateSP(const TSharedRef<UserClass, Mode>& Object, MethodType Method, VarTypes... Vars)
	{
		// Held weakly, so that a binding does not keep its object alive.
		std::weak_ptr<UserClass> Weak = Object.ToStd();
		return Make(&Object.Get(), [Weak, Method, Vars...](ParamTypes... Params) -> RetType {
			// The strong reference lasts through the call, so the object cannot die under its own
			// method even if the handler drops the last other reference. Callers test IsBound
			// first, which is what makes Pinned non-null here.
			const std::shared_ptr<UserClass> Pinned = Weak.lock();
			return std::invoke(Method, Pinned.get(), std::forward<ParamTypes>(Params)..., Vars...);
		}, [Weak] { return !Weak.expired(); });
	}
	template <typename UserClass, ESPMode Mode, typename MethodType, typename... VarTypes>
	static TDelegate CreateSP(const TSharedPtr<UserClass, Mode>& Object, MethodType Method, VarTypes... Vars)
	{
		// Object must be set, since a shared reference has no null state.
		return CreateSP(Object.ToSharedRef(), Method, Vars...);
	}
	// An object made shared that binds itself, as widgets do with `this`.
	template <typename UserClass, typename MethodType, typename... VarTypes>
	static TDelegate CreateSP(UserClass* Object, MethodType Method, VarTypes... Vars)
	{
		// AsShared may come from a base class, so its reference is cast back to UserClass, the
		// type Method is bound on.
		return CreateSP(StaticCastSharedRef<UserClass>(Object->AsShared()), Method, Vars...);
	}

	// Bound to a UObject: the binding lapses when the object is collected or marked as garbage.
	template <typename UserClass, typename MethodType, typename... VarTypes>
	static TDelegate CreateUObject(UserClass* Object, MethodType Method, VarTypes... Vars)
	{
		const typename UE::Delegates::Private::TObjectWeakPtr<UserClass>::Type Weak(Object);
		return Make(Object, [Weak, Method, Vars...](ParamTypes... Params) -> RetType {
			// Get returns the object as its base class, hence the cast. It is not tested here,
			// because the liveness test passed to Make runs before a call gets this far.
			return std::invoke(Method, static_cast<UserClass*>(Weak.Get()), std::forward<ParamTypes>(Params)..., Vars...);
		}, [Weak] { return Weak.Get() != nullptr; });
	}

	// A lambda that runs only while the UObject lives; RemoveAll of the object removes it.
	template <typename UserClass, typename FunctorType, typename... VarTypes>
	static TDelegate CreateWeakLambda(UserClass* Object, FunctorType&& Functor, VarTypes... Vars)
	{
		// The weak pointer goes into the liveness test alone. The functor is not given the object
		// and has to capture what it needs.
		const typename UE::Delegates::Private::TObjectWeakPtr<UserClass>::Type Weak(Object);
		return Make(Object, [Functor = std::forward<FunctorType>(Functor), Vars...](ParamTypes... Params) mutable -> RetType {
			return Functor(std::forward<ParamTypes>(Params)..., Vars...);
		}, [Weak] { return Weak.Get() != nullptr; });
	}

	template <typename... Args> void BindRaw(Args&&... Arguments) { *this = CreateRaw(std::forward<Args>(Arguments)...); }
	template <typename... Args> void BindLambda(Args&&... Arguments) { *this = CreateLambda(std::forward<Args>(Arguments)...); }
	template <typename... Args> void BindStatic(Args&&... Arguments) { *this = CreateStatic(std::forward<Args>(Arguments)...); }
	template <typename... Args> void BindSP(Args&&... Arguments) { *this = CreateSP(std::forward<Args>(Arguments)...); }
	template <typename... Args> void BindUObject(Args&&... Arguments) { *this = CreateUObject(std::forward<Args>(Arguments)...); }
	template <typename... Args> void BindWeakLambda(Args&&... Arguments) { *this = CreateWeakLambda(std::forward<Args>(Arguments)...); }

	// A binding that cannot lapse skips the virtual call. One that has lapsed stays allocated but
	// counts as unbound.
	bool IsBound() const { return Binding && (!Binding->bCanLapse || Binding->IsAlive()); }
	// Compares addresses, so pass the same pointer that was bound. Lambda and static bindings
	// store null and therefore match null.
	bool IsBoundToObject(const void* Object) const { return IsBound() && Object == Binding->Object; }
	// Unlike IsBoundToObject, gives the stored address without asking whether the object still
	// lives; use it as an identity.
	const void* GetObjectForTimerManager() const { return Binding ? Binding->Object : nullptr; }
	void Unbind() { Binding.reset(); }

	RetType Execute(ParamTypes... Params) const
	{
		checkf(IsBound(), "Execute called on an unbound delegate");
		return Binding->Execute(std::forward<ParamTypes>(Params)...);
	}

	// Offered for void signatures only, as there would be nothing to return when unbound. R
	// repeats RetType so that the condition is judged when the method is called, not when the
	// class is instantiated.
	template <typename R = RetType>
	std::enable_if_t<std::is_void_v<R>, bool> ExecuteIfBound(ParamTypes... Params) const
	{
		if (!IsBound()) return false;
		Binding->Execute(std::forward<ParamTypes>(Params)...);
		return true;
	}

private:
	// One heap binding, so that an unbound delegate is a null pointer and a widget's many
	// unbound handlers and attributes cost a word each.
	struct FBinding
	{
		explicit FBinding(const void* InObject, bool bInCanLapse) : Object(InObject), bCanLapse(bInCanLapse) {}
		virtual ~FBinding() = default;
		// These virtual methods hide the concrete closure type, so delegates of one signature
		// share one type whatever they are bound to.
		virtual RetType Execute(ParamTypes... Params) = 0;
		virtual bool IsAlive() const = 0;
		virtual std::unique_ptr<FBinding> Clone() const = 0;

		// Serves only for comparison and is never dereferenced here; the closure holds its own
		// pointer to the target.
		const void* Object;
		bool bCanLapse;
	};

	// AliveType is nullptr_t for bindings with no liveness test, and bCanLapse is worked out from
	// that at compile time.
	template <typename FunctorType, typename AliveType>
	struct TBindingOf final : FBinding
	{
		TBindingOf(const void* InObject, FunctorType&& InFunctor, AliveType&& InAlive)
			: FBinding(InObject, !std::is_same_v<AliveType, std::nullptr_t>), Functor(std::move(InFunctor)), Alive(std::move(InAlive))
		{
		}
		RetType Execute(ParamTypes... Params) override { return Functor(std::forward<ParamTypes>(Params)...); }
		bool IsAlive() const override
		{
			if constexpr (std::is_same_v<AliveType, std::nullptr_t>) return true;
			else return Alive();
		}
		// Copies functor, liveness test and object address together, which is why both callables
		// must be copyable.
		std::unique_ptr<FBinding> Clone() const override { return std::make_unique<TBindingOf>(*this); }

		FunctorType Functor;
		AliveType Alive;
	};

	// The one place where bindings are made. Callers pass temporary closures, so both are moved
	// into the heap object; leaving out Alive gives a binding that cannot lapse.
	template <typename FunctorType, typename AliveType = std::nullptr_t>
	static TDelegate Make(const void* Object, FunctorType&& Functor, AliveType&& Alive = nullptr)
	{
		TDelegate Delegate;
		Delegate.Binding = std::make_unique<TBindingOf<std::decay_t<FunctorType>, std::decay_t<AliveType>>>(Object, std::move(Functor), std::move(Alive));
		return Delegate;
	}

	std::unique_ptr<FBinding> Binding;
};

template <typename FuncType>
class TMulticastDelegate;

// Accepts void signatures only, since several bindings could not give one result. The declared
// copy operations suppress the implicit moves, so moving a list copies it.
template <typename... ParamTypes>
class TMulticastDelegate<void(ParamTypes...)>
{
public:
	using FDelegate = TDelegate<void(ParamTypes...)>;

	TMulticastDelegate() = default;
	TMulticastDelegate(const TMulticastDelegate& Other) { CopyFrom(Other); }
	TMulticastDelegate& operator=(const TMulticastDelegate& Other)
	{
		if (this != &Other) CopyFrom(Other);
		return *this;
	}

	// Stores a copy of Delegate, so later changes to the caller's delegate have no effect on the
	// list. The handle is the means to remove this one binding; lose it and only RemoveAll or
	// Clear will do.
	FDelegateHandle Add(const FDelegate& Delegate)
	{
		auto Entry = std::make_shared<FEntry>();
		Entry->Handle = FDelegateHandle(FDelegateHandle::GenerateNewHandle);
		Entry->Delegate = Delegate;
		Entries.push_back(Entry);
		return Entry->Handle;
	}
	template <typename... Args> FDelegateHandle AddRaw(Args&&... Arguments) { return Add(FDelegate::CreateRaw(std::forward<Args>(Arguments)...)); }
	template <typename... Args> FDelegateHandle AddLambda(Args&&... Arguments) { return Add(FDelegate::CreateLambda(std::forward<Args>(Arguments)...)); }
	template <typename... Args> FDelegateHandle AddStatic(Args&&... Arguments) { return Add(FDelegate::CreateStatic(std::forward<Args>(Arguments)...)); }
	template <typename... Args> FDelegateHandle AddSP(Args&&... Arguments) { return Add(FDelegate::CreateSP(std::forward<Args>(Arguments)...)); }
	template <typename... Args> FDelegateHandle AddUObject(Args&&... Arguments) { return Add(FDelegate::CreateUObject(std::forward<Args>(Arguments)...)); }
	template <typename... Args> FDelegateHandle AddWeakLambda(Args&&... Arguments) { return Add(FDelegate::CreateWeakLambda(std::forward<Args>(Arguments)...)); }

	bool Remove(FDelegateHandle Handle)
	{
		for (auto It = Entries.begin(); It != Entries.end(); ++It)
		{
			if ((*It)->Handle == Handle)
			{
				(*It)->bRemoved = true;
				// The entry is flagged before it is erased because a running broadcast may hold it
				// in its snapshot, where the flag is all that stops the call. It is invalid after
				// the erase, so the method returns at once.
				Entries.erase(It);
				return true;
			}
		}
		return false;
	}

	// Removes each live binding made for this address and returns how many there were. Null
	// matches the lambda and static bindings, which store no object.
	int32 RemoveAll(const void* Object)
	{
		int32 Count = 0;
		for (auto It = Entries.begin(); It != Entries.end();)
		{
			if ((*It)->Delegate.IsBoundToObject(Object))
			{
				(*It)->bRemoved = true;
				// erase returns the next entry, so It must not be advanced as well.
				It = Entries.erase(It);
				++Count;
			}
			else
			{
				++It;
			}
		}
		return Count;
	}

	void Clear()
	{
		// Flags first, for the sake of a broadcast that is still running over its own snapshot.
		for (auto& Entry : Entries) Entry->bRemoved = true;
		Entries.clear();
	}

	// True if at least one binding is live; a list whose bindings have all lapsed counts as
	// unbound.
	bool IsBound() const
	{
		for (const auto& Entry : Entries) if (Entry->Delegate.IsBound()) return true;
		return false;
	}
	bool IsBoundToObject(const void* Object) const
	{
		for (const auto& Entry : Entries) if (Entry->Delegate.IsBoundToObject(Object)) return true;
		return false;
	}

	void Broadcast(ParamTypes... Params) const
	{
		// Copies the list of pointers, not the delegates. Handlers may then add or remove freely:
		// the loop's iterators stay valid, and a handler that removes itself is kept alive until
		// the broadcast ends.
		const std::vector<std::shared_ptr<FEntry>> Snapshot = Entries;
		for (auto It = Snapshot.rbegin(); It != Snapshot.rend(); ++It)
		{
			// With A, B and C added in that order, C runs first. If C removes A and adds D, B runs
			// next, A is skipped by its flag, and D is not in the snapshot. Params are passed on
			// without being moved, as later bindings need them too.
			if (!(*It)->bRemoved) (*It)->Delegate.ExecuteIfBound(Params...);
		}
	}

private:
	// Shared between the list and any snapshots, so a removal made through the list is seen by a
	// broadcast in progress.
	struct FEntry
	{
		FDelegateHandle Handle;
		FDelegate Delegate;
		bool bRemoved = false;
	};

	void CopyFrom(const TMulticastDelegate& Other)
	{
		// Also flags the old entries, so a broadcast running on this delegate stops calling them.
		Clear();
		// New entries keep the old handles, so a handle from the original removes the matching
		// binding in the copy as well. The flags are separate, so a removal from one list leaves
		// the other alone.
		for (const auto& Entry : Other.Entries) Entries.push_back(std::make_shared<FEntry>(FEntry{Entry->Handle, Entry->Delegate, false}));
	}

	std::vector<std::shared_ptr<FEntry>> Entries;
};

#define DECLARE_DELEGATE(Name) typedef TDelegate<void()> Name;
// The preprocessor splits arguments at commas, so a type such as TMap<A, B> needs an alias before
// it can be passed as one parameter.
#define DECLARE_DELEGATE_OneParam(Name, T1) typedef TDelegate<void(T1)> Name;
#define DECLARE_DELEGATE_TwoParams(Name, T1, T2) typedef TDelegate<void(T1, T2)> Name;
#define DECLARE_DELEGATE_ThreeParams(Name, T1, T2, T3) typedef TDelegate<void(T1, T2, T3)> Name;
#define DECLARE_DELEGATE_FourParams(Name, T1, T2, T3, T4) typedef TDelegate<void(T1, T2, T3, T4)> Name;
#define DECLARE_DELEGATE_FiveParams(Name, T1, T2, T3, T4, T5) typedef TDelegate<void(T1, T2, T3, T4, T5)> Name;
// Delegates with a return value lack ExecuteIfBound; test IsBound before calling Execute.
#define DECLARE_DELEGATE_RetVal(R, Name) typedef TDelegate<R()> Name;
#define DECLARE_DELEGATE_RetVal_OneParam(R, Name, T1) typedef TDelegate<R(T1)> Name;
#define DECLARE_DELEGATE_RetVal_TwoParams(R, Name, T1, T2) typedef TDelegate<R(T1, T2)> Name;
#define DECLARE_DELEGATE_RetVal_ThreeParams(R, Name, T1, T2, T3) typedef TDelegate<R(T1, T2, T3)> Name;
#define DECLARE_DELEGATE_RetVal_FourParams(R, Name, T1, T2, T3, T4) typedef TDelegate<R(T1, T2, T3, T4)> Name;
#define DECLARE_MULTICAST_DELEGATE(Name) typedef TMulticastDelegate<void()> Name;
#define DECLARE_MULTICAST_DELEGATE_OneParam(Name, T1) typedef TMulticastDelegate<void(T1)> Name;
#define DECLARE_MULTICAST_DELEGATE_TwoParams(Name, T1, T2) typedef TMulticastDelegate<void(T1, T2)> Name;
#define DECLARE_MULTICAST_DELEGATE_ThreeParams(Name, T1, T2, T3) typedef TMulticastDelegate<void(T1, T2, T3)> Name;
#define DECLARE_MULTICAST_DELEGATE_FourParams(Name, T1, T2, T3, T4) typedef TMulticastDelegate<void(T1, T2, T3, T4)> Name;
#define DECLARE_MULTICAST_DELEGATE_FiveParams(Name, T1, T2, T3, T4, T5) typedef TMulticastDelegate<void(T1, T2, T3, T4, T5)> Name;
// An event: a multicast delegate that its owning class declares for others to bind to.
#define DECLARE_EVENT(OwningType, EventName) class EventName : public TMulticastDelegate<void()> { friend class OwningType; };
// Makes a class of its own, not an alias, so two events with the same parameters remain different
// types.
#define DECLARE_EVENT_OneParam(OwningType, EventName, T1) class EventName : public TMulticastDelegate<void(T1)> { friend class OwningType; };
#define DECLARE_EVENT_TwoParams(OwningType, EventName, T1, T2) class EventName : public TMulticastDelegate<void(T1, T2)> { friend class OwningType; };
#define DECLARE_EVENT_ThreeParams(OwningType, EventName, T1, T2, T3) class EventName : public TMulticastDelegate<void(T1, T2, T3)> { friend class OwningType; };
#define DECLARE_EVENT_FourParams(OwningType, EventName, T1, T2, T3, T4) class EventName : public TMulticastDelegate<void(T1, T2, T3, T4)> { friend class OwningType; };

// The delegates of no parameters that engine interfaces take.
DECLARE_DELEGATE(FSimpleDelegate)
DECLARE_MULTICAST_DELEGATE(FSimpleMulticastDelegate)
