#include "ChildProcess.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

FChildProcess::FChildProcess(const std::vector<std::string>& Arguments, const std::vector<std::string>& Environment)
{
	int InputPipe[2];
	int OutputPipe[2];
	if (::pipe2(InputPipe, O_CLOEXEC) != 0) return;
	if (::pipe2(OutputPipe, O_CLOEXEC) != 0)
	{
		::close(InputPipe[0]);
		::close(InputPipe[1]);
		return;
	}
	posix_spawn_file_actions_t Actions;
	posix_spawn_file_actions_init(&Actions);
	posix_spawn_file_actions_adddup2(&Actions, InputPipe[0], 0);
	posix_spawn_file_actions_adddup2(&Actions, OutputPipe[1], 1);
	posix_spawn_file_actions_adddup2(&Actions, OutputPipe[1], 2);
	std::vector<char*> Argv;
	for (const std::string& Argument : Arguments) Argv.push_back(const_cast<char*>(Argument.c_str()));
	Argv.push_back(nullptr);
	// A given variable replaces the test's own of that name.
	const auto IsGiven = [&Environment](const std::string& Variable) {
		const std::string Name = Variable.substr(0, Variable.find('='));
		for (const std::string& Given : Environment)
			if (Given.compare(0, Name.size() + 1, Name + "=") == 0) return true;
		return false;
	};
	std::vector<std::string> Variables;
	for (char** Entry = environ; *Entry; ++Entry)
		if (!IsGiven(*Entry)) Variables.emplace_back(*Entry);
	for (const std::string& Added : Environment) Variables.push_back(Added);
	std::vector<char*> Envp;
	for (std::string& Variable : Variables) Envp.push_back(Variable.data());
	Envp.push_back(nullptr);
	if (::posix_spawn(&Pid, Argv[0], &Actions, nullptr, Argv.data(), Envp.data()) != 0) Pid = -1;
	posix_spawn_file_actions_destroy(&Actions);
	::close(InputPipe[0]);
	::close(OutputPipe[1]);
	Input = InputPipe[1];
	Output = OutputPipe[0];
}

FChildProcess::~FChildProcess()
{
	Kill();
}

void FChildProcess::WriteLine(const std::string& Line)
{
	if (Input < 0) return;
	const std::string Text = Line + "\n";
	std::size_t Written = 0;
	while (Written < Text.size())
	{
		const ssize_t Count = ::write(Input, Text.data() + Written, Text.size() - Written);
		if (Count < 0 && errno == EINTR) continue;
		if (Count <= 0) return;
		Written += static_cast<std::size_t>(Count);
	}
}

bool FChildProcess::ReadLine(std::string& OutLine, double TimeoutSeconds)
{
	const auto Deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(TimeoutSeconds);
	for (;;)
	{
		const std::size_t End = Buffered.find('\n');
		if (End != std::string::npos)
		{
			OutLine = Buffered.substr(0, End);
			Buffered.erase(0, End + 1);
			Seen.push_back(OutLine);
			return true;
		}
		const auto Left = std::chrono::duration_cast<std::chrono::milliseconds>(Deadline - std::chrono::steady_clock::now()).count();
		if (Output < 0 || Left <= 0) return false;
		pollfd Polled{Output, POLLIN, 0};
		if (::poll(&Polled, 1, static_cast<int>(Left)) <= 0) continue;
		char Chunk[4096];
		const ssize_t Count = ::read(Output, Chunk, sizeof(Chunk));
		if (Count < 0 && errno == EINTR) continue;
		if (Count <= 0) return false;
		Buffered.append(Chunk, static_cast<std::size_t>(Count));
	}
}

bool FChildProcess::ReadUntil(const std::string& Prefix, std::string& OutLine, double TimeoutSeconds)
{
	const auto Deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(TimeoutSeconds);
	for (;;)
	{
		const double Left = std::chrono::duration<double>(Deadline - std::chrono::steady_clock::now()).count();
		if (Left <= 0 || !ReadLine(OutLine, Left)) return false;
		if (OutLine.rfind(Prefix, 0) == 0) return true;
	}
}

int FChildProcess::CloseAndWait(double TimeoutSeconds)
{
	if (Input >= 0) ::close(Input);
	Input = -1;
	const auto Deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(TimeoutSeconds);
	while (Pid > 0)
	{
		int Status = 0;
		const pid_t Done = ::waitpid(Pid, &Status, WNOHANG);
		if (Done == Pid)
		{
			Pid = -1;
			return WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
		}
		if (std::chrono::steady_clock::now() > Deadline) break;
		// Output is drained so that the child never blocks on a full pipe while it exits.
		std::string Line;
		ReadLine(Line, 0.05);
	}
	Kill();
	return -1;
}

void FChildProcess::Kill()
{
	if (Pid > 0)
	{
		::kill(Pid, SIGKILL);
		::waitpid(Pid, nullptr, 0);
		Pid = -1;
	}
	if (Input >= 0) ::close(Input);
	if (Output >= 0) ::close(Output);
	Input = Output = -1;
}

std::vector<std::string> UnderLimits(const std::vector<std::string>& Limits, const std::vector<std::string>& Command)
{
	if (Limits.empty()) return Command;
	std::vector<std::string> Limited = {"/usr/bin/prlimit"};
	Limited.insert(Limited.end(), Limits.begin(), Limits.end());
	Limited.insert(Limited.end(), Command.begin(), Command.end());
	return Limited;
}

FSessionServerProcess::FSessionServerProcess(const std::vector<std::string>& Limits)
	: Server(UnderLimits(Limits, {UNREAL_MULTI_USER_SERVER_PROGRAM, "--port", "0"}))
{
	std::string Line;
	if (Server.ReadUntil("port ", Line, 10.0)) Port = static_cast<unsigned>(std::stoul(Line.substr(5)));
}

bool FSessionServerProcess::WaitForLine(const std::string& Text, double TimeoutSeconds)
{
	for (const std::string& Line : Server.Seen)
		if (Line.find(Text) != std::string::npos) return true;
	const auto Deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(TimeoutSeconds);
	std::string Line;
	for (;;)
	{
		const double Left = std::chrono::duration<double>(Deadline - std::chrono::steady_clock::now()).count();
		if (Left <= 0 || !Server.ReadLine(Line, Left)) return false;
		if (Line.find(Text) != std::string::npos) return true;
	}
}
