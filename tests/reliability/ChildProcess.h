#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Result.h"

namespace reliability {

// How a child process ended.
struct ChildExit {
    bool exited = false;    // it returned from main or called exit
    int code = -1;          // its exit status, when exited
    int signal = 0;         // the signal that ended it, when not exited
    bool timedOut = false;  // it outlived the wait and was killed for it

    std::string Describe() const;
};

// One run of a program in a process of its own, with its output going to files, so that a
// test can kill it at any moment and read what it wrote up to then. The process inherits the
// environment (the sanitizers' options included). A child still running when the object goes
// is killed and reaped, so a failing test leaves nothing behind.
class ChildProcess {
public:
    // Starts `program` with `arguments`; stdout and stderr go to the two files (created or
    // truncated).
    static engine::Result<ChildProcess> Start(const std::filesystem::path& program,
                                              const std::vector<std::string>& arguments,
                                              const std::filesystem::path& stdoutFile,
                                              const std::filesystem::path& stderrFile);

    ChildProcess(ChildProcess&& other) noexcept;
    ChildProcess& operator=(ChildProcess&& other) noexcept;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess();

    // SIGKILL, as a crash or the OS's task killer would end it: no handler runs, nothing is
    // flushed. Then waits for it to go.
    ChildExit Kill();
    // Waits until it ends; past `limit` of wall time it is killed and the exit says so.
    ChildExit Wait(std::chrono::milliseconds limit);

private:
    explicit ChildProcess(pid_t pid) : _pid(pid) {}
    ChildExit Reap();

    pid_t _pid = -1;  // -1 once reaped or moved from
};

// A whole run of a program to its end: exit, stdout and stderr as text.
struct FinishedRun {
    ChildExit exit;
    std::string out;
    std::string err;
};

// Runs the program to its end (at most `limit` of wall time), its output captured in files
// named after `outputStem` (stem.out, stem.err) that are kept for a failing test to show.
engine::Result<FinishedRun> RunToEnd(const std::filesystem::path& program,
                                     const std::vector<std::string>& arguments,
                                     const std::filesystem::path& outputStem,
                                     std::chrono::milliseconds limit);

// The whole file as text; empty when it cannot be read.
std::string ReadText(const std::filesystem::path& file);

}  // namespace reliability
