/*
 * Tests attributes, which hold a value or a getter, and the shared pointers that some getters are
 * bound through. A call counter in the source object shows whether a getter was really invoked or
 * a stored value returned.
 */
#include "CoreMinimal.h"

#include <gtest/gtest.h>

namespace
{
	struct FAttributeSource : public TSharedFromThis<FAttributeSource>
	{
		int32 GetFive() const
		{
			++Calls;
			return 5;
		}
		static int32 GetNine() { return 9; }
		mutable int32 Calls = 0;
	};
}

TEST(Attribute, StartsUnsetAndIsSetByAValue)
{
	const TAttribute<int32> Unset;
	EXPECT_FALSE(Unset.IsSet());
	EXPECT_FALSE(Unset.IsBound());
	// The argument is a fallback for an unset attribute; the set one below ignores it and gives 4.
	EXPECT_EQ(Unset.Get(3), 3);

	const TAttribute<int32> Valued = 4;
	EXPECT_TRUE(Valued.IsSet());
	EXPECT_FALSE(Valued.IsBound());
	EXPECT_EQ(Valued.Get(3), 4);
}

TEST(Attribute, ReadsItsGetterUntilAValueReplacesIt)
{
	const TSharedRef<FAttributeSource> Source = MakeShared<FAttributeSource>();
	TAttribute<int32> Bound = TAttribute<int32>::Create(TAttribute<int32>::FGetter::CreateSP(Source, &FAttributeSource::GetFive));
	EXPECT_TRUE(Bound.IsSet());
	EXPECT_TRUE(Bound.IsBound());
	EXPECT_EQ(Bound.Get(), 5);
	EXPECT_EQ(Source->Calls, 1);

	// Setting a value drops the getter, so the call count stays at 1 through the later reads.
	Bound.Set(7);
	EXPECT_FALSE(Bound.IsBound());
	EXPECT_EQ(Bound.Get(), 7);
	EXPECT_EQ(Bound.Get(), 7);
	EXPECT_EQ(Source->Calls, 1);
}

TEST(Attribute, KeepsWhatItsGetterLastReturned)
{
	int32 Next = 0;
	const TAttribute<int32> Counting = TAttribute<int32>::Create([&Next] { return ++Next; });
	// Get returns a reference to the value stored in the attribute. The second Get calls the
	// getter again and overwrites that value, so Read changes from 1 to 2.
	const int32& Read = Counting.Get();
	EXPECT_EQ(Read, 1);
	Counting.Get();
	EXPECT_EQ(Read, 2);
}

TEST(Attribute, BindsEveryForm)
{
	const TSharedRef<FAttributeSource> Source = MakeShared<FAttributeSource>();
	FAttributeSource Raw;
	struct FCase
	{
		const char* Form;
		TAttribute<int32> Attribute;
		int32 Expected;
	};
	TAttribute<int32> ByRaw;
	// A raw binding does not track its object. Raw is declared before the attributes, so it
	// outlives them.
	ByRaw.BindRaw(&Raw, &FAttributeSource::GetFive);
	TAttribute<int32> ByStatic;
	ByStatic.BindStatic(&FAttributeSource::GetNine);
	TAttribute<int32> ByShared;
	ByShared.Bind(Source, &FAttributeSource::GetFive);
	TAttribute<int32> ByLambda;
	ByLambda.Bind([] { return 11; });
	// The table holds copies of the attributes, so the bindings must survive copying too.
	const FCase Cases[] = {
		{"raw", ByRaw, 5},
		{"static", ByStatic, 9},
		{"shared", ByShared, 5},
		{"lambda", ByLambda, 11},
		{"shared constructor", TAttribute<int32>(Source, &FAttributeSource::GetFive), 5},
		{"CreateLambda", TAttribute<int32>::CreateLambda([] { return 13; }), 13},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_TRUE(Case.Attribute.IsBound()) << Case.Form;
		EXPECT_EQ(Case.Attribute.Get(), Case.Expected) << Case.Form;
	}
}

TEST(Attribute, SharedBindingLapsesWithItsObject)
{
	TAttribute<int32> Bound;
	{
		const TSharedRef<FAttributeSource> Source = MakeShared<FAttributeSource>();
		Bound.Bind(Source, &FAttributeSource::GetFive);
		EXPECT_EQ(Bound.Get(), 5);
	}
	// The binding holds its object weakly, so it lapses when the scope ends. Get then returns the
	// 5 cached by the earlier read, which is why that read is needed.
	EXPECT_FALSE(Bound.IsBound());
	EXPECT_EQ(Bound.Get(), 5);
}

TEST(SharedPointer, IsUniqueWhileOneOwnerHoldsIt)
{
	TSharedPtr<int32> First = MakeShared<int32>(1);
	EXPECT_TRUE(First.IsUnique());
	TSharedPtr<int32> Second = First;
	EXPECT_FALSE(First.IsUnique());
	// Dropping the second owner makes the first unique again, as the count follows live owners.
	Second.Reset();
	EXPECT_TRUE(First.IsUnique());
	EXPECT_TRUE(MakeShared<int32>(2).IsUnique());
}

namespace
{
	struct FSharedBase : public TSharedFromThis<FSharedBase>
	{
		virtual ~FSharedBase() = default;
	};
	struct FSharedDerived : public FSharedBase
	{
		// The base class supplies the shared pointer as FSharedBase; SharedThis casts it to the
		// type of the pointer passed in.
		TSharedRef<FSharedDerived> Me() { return SharedThis(this); }
		TSharedRef<const FSharedDerived> Me() const { return SharedThis(this); }
	};
}

TEST(SharedPointer, SharedThisGivesTheObjectAsItsOwnClass)
{
	const TSharedRef<FSharedDerived> Derived = MakeShared<FSharedDerived>();
	const TSharedRef<FSharedDerived> Again = Derived->Me();
	EXPECT_EQ(&Again.Get(), &Derived.Get());
	const FSharedDerived& Const = Derived.Get();
	EXPECT_EQ(&Const.Me().Get(), &Derived.Get());
	// Derived, Again and the temporary copy all own the object here, so it cannot be unique.
	EXPECT_FALSE(TSharedPtr<FSharedDerived>(Derived).IsUnique());
}
