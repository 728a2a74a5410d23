// A Native export of a take whose file says a rate that no level sequence can hold: the take is read
// with its rate raised, or not loaded, so no such rate reaches the factory, whether or not the sequence
// would start at the take's timecode.
#include "Export/ExportSequenceSession.h"
#include "OperatorWindow/TakeFileDocument.h"

#include "Tessaly/API/RecApi.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>

namespace
{
	class FUnusableRateExport : public FExportSequenceSession
	{
	};

	TEST_F(FUnusableRateExport, ATakeFileRateOfZeroIsRaisedAndOneBeyondAFrameRateIsNotLoaded)
	{
		struct FCase
		{
			uint64_t Numerator;
			uint64_t Denominator;
			// The rate the take is read with; 0 where the take is not loaded.
			int32 ReadNumerator;
			int32 ReadDenominator;
		};
		int32 Exported = 0;
		for (const FCase Case : {FCase{0, 1, 1, 1}, FCase{24, 0, 24, 1}, FCase{uint64_t(1) << 33, 1, 0, 0}})
		{
			for (const bool bAtTimecode : {false, true})
			{
				SCOPED_TRACE(testing::Message() << Case.Numerator << "/" << Case.Denominator << (bAtTimecode ? " at the timecode" : ""));
				const FVantorIdentifier Take = RecordTakeNamed("Rate", 10);
				ASSERT_NE(Take.Identifier, 0u);
				// This session's core keeps its project under the home folder.
				const std::filesystem::path Recordings = std::filesystem::path(std::getenv("HOME")) / "Project" / "Recordings";
				nlohmann::json Document = TakeFile::Read(Take, Recordings);
				ASSERT_TRUE(Document.contains("FrameRate"));
				Document["FrameRate"]["Numerator"] = Case.Numerator;
				Document["FrameRate"]["Denominator"] = Case.Denominator;
				TakeFile::Write(Take, Document, Recordings);
				Tessaly::API::REC_ReloadRecordings();
				Tessaly::FrameRatePreset Read;
				const bool bLoaded = Tessaly::API::REC_GetFrameRatePreset(static_cast<int32>(Take.Identifier), &Read);
				ASSERT_EQ(bLoaded, Case.ReadNumerator != 0);

				const std::string Prefix = "Rate" + std::to_string(++Exported) + "-";
				const int32 SequencesBefore = Created.Num();
				// One frame: a take of one frame a second counts one.
				ULevelSequence* Sequence = ExportNative(Take, 0, 0, bAtTimecode, Prefix.c_str());
				if (!bLoaded)
				{
					EXPECT_EQ(Created.Num(), SequencesBefore);
					continue;
				}
				EXPECT_EQ(Read.Numerator, static_cast<uint64_t>(Case.ReadNumerator));
				EXPECT_EQ(Read.Denominator, static_cast<uint64_t>(Case.ReadDenominator));
				ASSERT_EQ(Created.Num(), SequencesBefore + 1);
				ASSERT_NE(Sequence, nullptr);
				EXPECT_EQ(Sequence->GetMovieScene()->GetDisplayRate(), FFrameRate(Case.ReadNumerator, Case.ReadDenominator));
			}
		}
	}
}
