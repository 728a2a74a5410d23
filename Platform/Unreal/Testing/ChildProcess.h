// A program a test runs beside itself: its standard input and output are pipes the test writes
// and reads line by line, its standard error merged into the output. The process is killed and
// reaped with the object.
#pragma once

#include <string>
#include <vector>
#include <sys/types.h>

class FChildProcess
{
public:
	// Starts Arguments[0] with the rest as its arguments; Environment entries ("NAME=value")
	// replace or add to the test's own.
	FChildProcess(const std::vector<std::string>& Arguments, const std::vector<std::string>& Environment = {});
	~FChildProcess();
	FChildProcess(const FChildProcess&) = delete;
	FChildProcess& operator=(const FChildProcess&) = delete;

	bool IsRunning() const { return Pid > 0; }
	pid_t GetPid() const { return Pid; }
	void WriteLine(const std::string& Line);
	// The next line of output without its newline; false at the end of output or after the timeout.
	bool ReadLine(std::string& OutLine, double TimeoutSeconds = 30.0);
	// Reads lines until one starts with Prefix; every line read is kept in Seen.
	bool ReadUntil(const std::string& Prefix, std::string& OutLine, double TimeoutSeconds = 30.0);
	// Closes its input and waits for it; the exit status, or -1 when it was killed.
	int CloseAndWait(double TimeoutSeconds = 30.0);
	void Kill();

	std::vector<std::string> Seen;

private:
	pid_t Pid = -1;
	int Input = -1;
	int Output = -1;
	std::string Buffered;
};

// Command run by prlimit with its options (Limits, "--fsize=4194304"); Command itself without any.
std::vector<std::string> UnderLimits(const std::vector<std::string>& Limits, const std::vector<std::string>& Command);

// Tools/MultiUserServer on a free port of 127.0.0.1.
class FSessionServerProcess
{
public:
	// Limits are prlimit's options ("--nofile=32"); none runs the server as it is.
	explicit FSessionServerProcess(const std::vector<std::string>& Limits = {});
	bool IsRunning() const { return Port != 0; }
	pid_t GetPid() const { return Server.GetPid(); }
	// "127.0.0.1:<port>".
	std::string Address() const { return "127.0.0.1:" + std::to_string(Port); }
	unsigned GetPort() const { return Port; }
	// Reads the server's output until a line contains Text.
	bool WaitForLine(const std::string& Text, double TimeoutSeconds = 10.0);

private:
	FChildProcess Server;
	unsigned Port = 0;
};
