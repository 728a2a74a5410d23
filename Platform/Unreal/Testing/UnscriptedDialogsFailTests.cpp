// Linked into every test program: a dialog that no test scripted fails the test that showed it,
// with what the dialog said.
#include "CoreMinimal.h"
#include "Misc/MessageDialog.h"

#include <gtest/gtest.h>

namespace
{
	void FailTheRunningTest(const FString& Text)
	{
		ADD_FAILURE() << TCHAR_TO_UTF8(*Text);
	}

	class FUnscriptedDialogsFailTests final : public testing::Environment
	{
	public:
		void SetUp() override { UE::StandIn::SetUnscriptedDialogHandler(&FailTheRunningTest); }
		void TearDown() override { UE::StandIn::SetUnscriptedDialogHandler(nullptr); }
	};

	// gtest owns the environment; registering it before main is its documented way.
	[[maybe_unused]] testing::Environment* const Registered = testing::AddGlobalTestEnvironment(new FUnscriptedDialogsFailTests);
}
