// Linked into every test program: a user act aimed at a widget nobody could reach fails the
// test that made it, naming the widget.
#include "CoreMinimal.h"
#include "UserInput.h"

#include <gtest/gtest.h>

namespace
{
	void FailTheMisaimingTest(const FString& Message)
	{
		ADD_FAILURE() << TCHAR_TO_UTF8(*Message);
	}

	class FMisaimedInputFailsTests final : public testing::Environment
	{
	public:
		void SetUp() override { SlateTest::SetMisaimHandler(&FailTheMisaimingTest); }
		void TearDown() override { SlateTest::SetMisaimHandler(nullptr); }
	};

	// gtest owns the environment; registering it before main is its documented way.
	[[maybe_unused]] testing::Environment* const RegisteredMisaimCheck = testing::AddGlobalTestEnvironment(new FMisaimedInputFailsTests);
}
