// Editors in separate processes joined to one session server: the camera operator's project,
// settings, camera and takes reach the other editor, and roles hold.
#include "MultiUserEditors.h"
#include "RawSessionPeer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>

namespace
{
	class FMultiUserSession : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			char Template[] = "/tmp/vantor-multi-user-XXXXXX";
			ASSERT_NE(::mkdtemp(Template), nullptr);
			Root = Template;
			ASSERT_TRUE(Server.IsRunning());
		}

		void TearDown() override
		{
			std::error_code Ignored;
			std::filesystem::remove_all(Root, Ignored);
		}

		// The files directly in Folder, by name.
		static std::vector<std::string> FileNames(const std::filesystem::path& Folder)
		{
			std::vector<std::string> Names;
			std::error_code Error;
			for (const auto& Entry : std::filesystem::directory_iterator(Folder, Error))
				if (Entry.is_regular_file()) Names.push_back(Entry.path().filename().string());
			std::sort(Names.begin(), Names.end());
			return Names;
		}

		// The one folder in Folder whose name starts with Prefix.
		static std::filesystem::path DatedFolder(const std::filesystem::path& Folder, const std::string& Prefix)
		{
			std::error_code Error;
			for (const auto& Entry : std::filesystem::directory_iterator(Folder, Error))
				if (Entry.is_directory() && Entry.path().filename().string().rfind(Prefix, 0) == 0) return Entry.path();
			return {};
		}

		// Compared without printing: takes are binary.
		static bool SameBytes(const std::filesystem::path& First, const std::filesystem::path& Second)
		{
			return std::filesystem::exists(First) && ReadWholeFile(First) == ReadWholeFile(Second);
		}

		std::filesystem::path Root;
		FSessionServerProcess Server;
	};

	TEST_F(FMultiUserSession, AJoiningEditorBacksUpItsProjectAndTakesTheOperatorsFilesRolesAndSettings)
	{
		// The operator's project: a take of two files and a snapshot; the joining editor's own.
		WriteWholeFile(Root / "A/project/Recordings/7_Take.rec", "take seven");
		WriteWholeFile(Root / "A/project/Recordings/7_Take.meta", "meta seven");
		WriteWholeFile(Root / "A/project/Snapshots/3.snap", "snapshot three");
		WriteWholeFile(Root / "B/project/Recordings/1_Old.rec", "old take");
		WriteWholeFile(Root / "B/project/Snapshots/9.snap", "old snapshot");

		// The operator's per-user settings file, written by a run of its own before the session.
		{
			FMultiUserEditor Alone(Root, "A", "", true);
			ASSERT_TRUE(Alone.IsReady());
			// A take changes the per-user recording settings, which the core then saves.
			Alone.Command("node StartRecording", "node ");
			Alone.Frames(10);
			Alone.Command("node StopRecording", "node ");
			Alone.Frames(3);
			Alone.Quit();
		}
		FMultiUserEditor A(Root, "A", Server.Address(), true);
		ASSERT_TRUE(A.IsReady());
		A.Frames(2);
		FMultiUserEditor B(Root, "B", Server.Address(), false);
		ASSERT_TRUE(B.IsReady());
		EXPECT_TRUE(FramesUntil([&] { return std::filesystem::exists(B.Project / "Snapshots/3.snap"); }, A, B));
		// The settings answer comes after the project's.
		A.Frames(5);
		B.Frames(5);

		EXPECT_TRUE(A.Logged("[VantorMultiUser] Session startup, Are we the server: YES"));
		EXPECT_TRUE(B.Logged("[VantorMultiUser] Session startup, Are we the server: NO"));
		EXPECT_TRUE(A.Logged("[VantorMultiUser] Not sending 'EVantorMultiUserSyncType::InitialSync' event from the Server!"));
		EXPECT_EQ(A.State("authority"), "1");
		EXPECT_EQ(B.State("authority"), "0");

		const std::vector<std::string> Takes = FileNames(A.Project / "Recordings");
		EXPECT_EQ(Takes.size(), 4u);
		EXPECT_EQ(FileNames(B.Project / "Recordings"), Takes);
		for (const std::string& Name : Takes) EXPECT_TRUE(SameBytes(B.Project / "Recordings" / Name, A.Project / "Recordings" / Name)) << Name;
		EXPECT_EQ(ReadWholeFile(B.Project / "Recordings/7_Take.rec"), "take seven");
		EXPECT_EQ(ReadWholeFile(B.Project / "Recordings/7_Take.meta"), "meta seven");
		EXPECT_EQ(FileNames(B.Project / "Snapshots"), (std::vector<std::string>{"3.snap"}));
		EXPECT_EQ(ReadWholeFile(B.Project / "Snapshots/3.snap"), "snapshot three");
		const std::filesystem::path RecordingsBackup = DatedFolder(B.Project / "RecordingsBackup", "Recordings[");
		const std::filesystem::path SnapshotsBackup = DatedFolder(B.Project / "SnapshotsBackup", "Snapshots[");
		ASSERT_FALSE(RecordingsBackup.empty());
		ASSERT_FALSE(SnapshotsBackup.empty());
		// "Recordings[yyyy.mm.dd-hh.mm.ss]".
		EXPECT_EQ(RecordingsBackup.filename().string().size(), std::string("Recordings[2026.01.05-09.00.02]").size());
		EXPECT_EQ(ReadWholeFile(RecordingsBackup / "1_Old.rec"), "old take");
		EXPECT_EQ(ReadWholeFile(SnapshotsBackup / "9.snap"), "old snapshot");
		// The operator keeps its own project.
		EXPECT_FALSE(std::filesystem::exists(A.Project / "RecordingsBackup"));

		ASSERT_TRUE(std::filesystem::exists(A.GlobalSettings()));
		EXPECT_TRUE(SameBytes(B.GlobalSettings(), A.GlobalSettings()));
		A.Quit();
		B.Quit();
	}

	TEST_F(FMultiUserSession, TheOperatorsCameraReachesTheOtherEditorAndNeverTheOtherWayRound)
	{
		FMultiUserEditor A(Root, "A", Server.Address(), true);
		FMultiUserEditor B(Root, "B", Server.Address(), false);
		ASSERT_TRUE(A.IsReady() && B.IsReady());
		ASSERT_TRUE(FramesUntil([&] { return B.State("authority") == "0"; }, A, B));

		// The tracker's first pose is its zero; the next one moves the camera.
		EXPECT_EQ(A.Command("tracker 1 2 3", "tracker "), "tracker moved");
		A.Frames(3);
		EXPECT_EQ(A.Command("tracker 4 5 6", "tracker "), "tracker moved");
		A.Frames(3);
		const std::string Pose = A.State("camera");
		EXPECT_NE(Pose, "0.000,0.000,0.000");
		EXPECT_TRUE(FramesUntil([&] { return B.State("camera") == Pose; }, A, B));

		// B's own tracker moves neither camera: B follows the operator.
		EXPECT_EQ(B.Command("tracker 50 60 70", "tracker "), "tracker moved");
		B.Frames(3);
		EXPECT_EQ(B.Command("tracker 80 90 100", "tracker "), "tracker moved");
		for (int Round = 0; Round < 10; ++Round)
		{
			A.Frames(3);
			B.Frames(3);
		}
		EXPECT_EQ(A.State("camera"), Pose);
		EXPECT_EQ(B.State("camera"), Pose);
		A.Quit();
		B.Quit();
	}

	TEST_F(FMultiUserSession, ATakeOnTheOperatorBlocksTakesElsewhereAndArrivesWhenItStops)
	{
		FMultiUserEditor A(Root, "A", Server.Address(), true);
		FMultiUserEditor B(Root, "B", Server.Address(), false);
		ASSERT_TRUE(A.IsReady() && B.IsReady());
		ASSERT_TRUE(FramesUntil([&] { return B.State("authority") == "0"; }, A, B));

		EXPECT_EQ(A.Command("node StartRecording", "node "), "node StartRecording True");
		EXPECT_TRUE(FramesUntil([&] { return B.State("remote-recording") == "1"; }, A, B));
		EXPECT_EQ(B.State("core-recording"), "1");
		EXPECT_EQ(B.Command("node StartRecording", "node "), "node StartRecording False");
		A.Frames(20);
		const std::string Stopped = A.Command("node StopRecording", "node ");
		EXPECT_NE(Stopped, "node StopRecording (Identifier=0)");
		// The take is written at the stop and again with its levels: B ends with the last of both.
		const auto SameTakes = [&] {
			const std::vector<std::string> Files = FileNames(A.Project / "Recordings");
			if (Files.size() != 2 || FileNames(B.Project / "Recordings") != Files) return false;
			for (const std::string& Name : Files)
				if (!SameBytes(B.Project / "Recordings" / Name, A.Project / "Recordings" / Name)) return false;
			return true;
		};
		EXPECT_TRUE(FramesUntil([&] { return B.State("remote-recording") == "0" && SameTakes(); }, A, B));
		EXPECT_EQ(B.State("core-recording"), "0");
		A.Quit();
		B.Quit();
	}

	TEST_F(FMultiUserSession, WhenTheOperatorLeavesTheOtherEditorDrivesItsCameraAgain)
	{
		FMultiUserEditor A(Root, "A", Server.Address(), true);
		FMultiUserEditor B(Root, "B", Server.Address(), false);
		ASSERT_TRUE(A.IsReady() && B.IsReady());
		ASSERT_TRUE(FramesUntil([&] { return B.State("authority") == "0"; }, A, B));
		A.Quit();
		EXPECT_TRUE(FramesUntil([&] { return B.State("authority") == "1"; }, B));
		EXPECT_EQ(B.Command("leave", "left"), "left");
		EXPECT_TRUE(B.Logged("[VantorMultiUser] Session shutdown."));
		B.Quit();
	}

	TEST_F(FMultiUserSession, ANewcomerSyncsIntoItsOwnBackupWhileTheSyncedEditorKeepsItsOneAndItsLeavingKeepsTheOperator)
	{
		WriteWholeFile(Root / "A/project/Snapshots/3.snap", "snapshot three");
		WriteWholeFile(Root / "B/project/Recordings/1_Old.rec", "old take");
		WriteWholeFile(Root / "C/project/Recordings/2_Own.rec", "own take");
		FMultiUserEditor A(Root, "A", Server.Address(), true);
		FMultiUserEditor B(Root, "B", Server.Address(), false);
		ASSERT_TRUE(A.IsReady() && B.IsReady());
		ASSERT_TRUE(FramesUntil([&] { return B.State("authority") == "0" && std::filesystem::exists(B.Project / "Snapshots/3.snap"); }, A, B));
		const auto BackupCount = [](const std::filesystem::path& Project) {
			std::size_t Count = 0;
			std::error_code Error;
			for (const auto& Entry : std::filesystem::directory_iterator(Project / "SnapshotsBackup", Error)) Count += Entry.is_directory() ? 1 : 0;
			return Count;
		};
		EXPECT_EQ(BackupCount(B.Project), 1u);

		// Every editor of one machine shows the same client info: only endpoints tell them apart.
		std::unique_ptr<FMultiUserEditor> C = std::make_unique<FMultiUserEditor>(Root, "C", Server.Address(), false);
		ASSERT_TRUE(C->IsReady());
		EXPECT_TRUE(FramesUntil([&] { return C->State("authority") == "0" && std::filesystem::exists(C->Project / "Snapshots/3.snap"); }, A, B, *C));
		EXPECT_EQ(BackupCount(C->Project), 1u);
		const std::filesystem::path CBackup = DatedFolder(C->Project / "RecordingsBackup", "Recordings[");
		EXPECT_EQ(ReadWholeFile(CBackup / "2_Own.rec"), "own take");
		// B asks again when C joins; the operator answered it once, and the answer C's request
		// brings finds B already synchronised with that operator: no second backup.
		for (int Round = 0; Round < 10; ++Round)
		{
			A.Frames(2);
			B.Frames(2);
			C->Frames(2);
		}
		EXPECT_EQ(BackupCount(B.Project), 1u);
		EXPECT_EQ(ReadWholeFile(DatedFolder(B.Project / "RecordingsBackup", "Recordings[") / "1_Old.rec"), "old take");
		EXPECT_EQ(ReadWholeFile(B.Project / "Snapshots/3.snap"), "snapshot three");

		C->Quit();
		C.reset();
		for (int Round = 0; Round < 20; ++Round)
		{
			A.Frames(2);
			B.Frames(2);
		}
		EXPECT_EQ(B.State("authority"), "0");
		A.Quit();
		B.Quit();
	}

	// At 100 frames a second the operator's camera goes out at most once per 30 ms: one frame
	// in three, not every frame.
	TEST_F(FMultiUserSession, TheOperatorsCameraGoesOutAtMostOncePer30Milliseconds)
	{
		FMultiUserEditor A(Root, "A", Server.Address(), true, 100);
		ASSERT_TRUE(A.IsReady());
		FRawSessionPeer Peer(Server.GetPort(), "Vantor");
		ASSERT_TRUE(Peer.IsJoined());
		ASSERT_TRUE(FramesUntil([&]() { return A.State("authority") == "1"; }, A));
		const std::string CameraPath = "/Script/VantorRuntime.VantorCameraData";
		Peer.EventsFor(CameraPath, 0.5);
		A.Frames(60);
		const std::size_t Sent = Peer.EventsFor(CameraPath, 2.0).size();
		EXPECT_GE(Sent, 18u);
		EXPECT_LE(Sent, 21u);
	}

	// Without APPDATA, appdata or XDG_CONFIG_HOME the joining editor's per-user settings are
	// under HOME's ".config", where its core reads them.
	TEST_F(FMultiUserSession, TheOperatorsSettingsReachAJoiningEditorWhosePerUserFolderIsUnderHome)
	{
		{
			FMultiUserEditor Alone(Root, "A", "", true);
			ASSERT_TRUE(Alone.IsReady());
			Alone.Command("node StartRecording", "node ");
			Alone.Frames(10);
			Alone.Command("node StopRecording", "node ");
			Alone.Frames(3);
			Alone.Quit();
		}
		ASSERT_TRUE(std::filesystem::exists(Root / "A/user/Corvel/Vantor/GlobalSettings.cfg"));
		FMultiUserEditor A(Root, "A", Server.Address(), true);
		ASSERT_TRUE(A.IsReady());
		A.Frames(2);
		FMultiUserEditor B(Root, "B", Server.Address(), false, 30, true);
		ASSERT_TRUE(B.IsReady());
		EXPECT_TRUE(FramesUntil([&] { return SameBytes(B.GlobalSettings(), A.GlobalSettings()); }, A, B));
		EXPECT_EQ(B.GlobalSettings(), Root / "B/.config/Corvel/Vantor/GlobalSettings.cfg");
		EXPECT_FALSE(std::filesystem::exists(Root / "B/user"));
		EXPECT_FALSE(std::filesystem::exists("Corvel/Vantor/GlobalSettings.cfg"));
		A.Quit();
		B.Quit();
	}

	// A project-settings request reaches the operator, which answers with its project's settings
	// file.
	TEST_F(FMultiUserSession, TheOperatorAnswersAProjectSettingsRequestWithItsSettingsFile)
	{
		// The core writes the project's settings when it shuts down.
		{
			FMultiUserEditor Alone(Root, "A", "", true);
			ASSERT_TRUE(Alone.IsReady());
			Alone.Frames(3);
			Alone.Quit();
		}
		FMultiUserEditor A(Root, "A", Server.Address(), true);
		ASSERT_TRUE(A.IsReady());
		FRawSessionPeer Peer(Server.GetPort(), "Vantor");
		ASSERT_TRUE(Peer.IsJoined());
		ASSERT_TRUE(FramesUntil([&]() { return A.State("authority") == "1"; }, A));
		const std::string FilesPath = "/Script/VantorRuntime.VantorSyncFileDataEvent";
		EXPECT_TRUE(Peer.EventsFor(FilesPath, 0.3).empty());
		ASSERT_TRUE(std::filesystem::exists(A.Project / "ProjectSettings.cfg"));
		const std::string Settings = ReadWholeFile(A.Project / "ProjectSettings.cfg");
		ASSERT_FALSE(Settings.empty());

		constexpr uint8_t ProjectSettingsSync = 4;
		Peer.SendPayload(RawPayloads::ProjectRequest(ProjectSettingsSync));
		// The request is handled in a frame after it arrived.
		std::vector<std::vector<uint8_t>> Answers;
		for (int Round = 0; Round < 200 && Answers.empty(); ++Round)
		{
			A.Frames(2);
			Answers = Peer.EventsFor(FilesPath, 0.05);
		}
		A.Frames(5);
		for (std::vector<uint8_t>& Later : Peer.EventsFor(FilesPath, 0.5)) Answers.push_back(std::move(Later));
		ASSERT_EQ(Answers.size(), 1u);
		const std::string Answer(Answers[0].begin(), Answers[0].end());
		EXPECT_NE(Answer.find(Settings), std::string::npos);
		A.Quit();
	}
	// A change of the operator's project settings reaches the others as the settings file that the
	// core had written when it announced the change.
	TEST_F(FMultiUserSession, TheOperatorSendsTheProjectSettingsFileThatHoldsTheAnnouncedChange)
	{
		FMultiUserEditor A(Root, "A", Server.Address(), true);
		ASSERT_TRUE(A.IsReady());
		FRawSessionPeer Peer(Server.GetPort(), "Vantor");
		ASSERT_TRUE(Peer.IsJoined());
		ASSERT_TRUE(FramesUntil([&]() { return A.State("authority") == "1"; }, A));
		A.Frames(20);
		const std::string FilesPath = "/Script/VantorRuntime.VantorSyncFileDataEvent";
		Peer.EventsFor(FilesPath, 0.5);
		const std::string Before = ReadWholeFile(A.Project / "ProjectSettings.cfg");

		// The node's default argument sets the ISO to 0 from the default 600: a change of the
		// project's lens values.
		A.Command("node SetISO", "node ");
		std::string Sent;
		for (int Round = 0; Round < 200 && Sent.empty(); ++Round)
		{
			A.Frames(2);
			for (const std::vector<uint8_t>& Event : Peer.EventsFor(FilesPath, 0.05))
			{
				const std::string Text(Event.begin(), Event.end());
				if (Text.find("\"ISO\": 0,") != std::string::npos) Sent = Text;
			}
		}
		ASSERT_FALSE(Sent.empty());
		A.Frames(10);
		const std::string Written = ReadWholeFile(A.Project / "ProjectSettings.cfg");
		EXPECT_NE(Written, Before);
		EXPECT_NE(Sent.find(Written), std::string::npos);
		A.Quit();
	}
}
