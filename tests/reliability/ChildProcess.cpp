/*
 * Runs a program through posix_spawn with its output in files, and ends or awaits it through kill
 * and waitpid. Start returns the object that owns the pid; Wait polls it and falls back on Kill,
 * which signals and then lets Reap block until the child is collected. The pid is the only state:
 * every way of collecting the child sets it to -1, because the system may give a collected pid to
 * another process. RunToEnd chains Start, Wait and ReadText.
 */
#include "tests/reliability/ChildProcess.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>
#include <utility>

extern char** environ;

namespace reliability {
namespace {

// The exit status and the signal are each meaningful only when their own test holds. A child ended
// by SIGKILL gives exited false, code -1 and signal 9.
ChildExit FromStatus(int status) {
    ChildExit exit;
    exit.exited = WIFEXITED(status);
    exit.code = exit.exited ? WEXITSTATUS(status) : -1;
    exit.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return exit;
}

}  // namespace

std::string ChildExit::Describe() const {
    if (exited) {
        return fmt::format("exited with status {}", code);
    }
    // Asked before the signal, since a child killed for its time limit was ended by one too. A
    // child that exited just before the kill landed is described by its status above.
    if (timedOut) {
        return "ran past its time limit and was killed";
    }
    return fmt::format("was ended by signal {} ({})", signal, strsignal(signal));
}

engine::Result<ChildProcess> ChildProcess::Start(const std::filesystem::path& program,
                                                 const std::vector<std::string>& arguments,
                                                 const std::filesystem::path& stdoutFile,
                                                 const std::filesystem::path& stderrFile) {
    using R = engine::Result<ChildProcess>;
    std::vector<std::string> words;
    words.push_back(program.string());
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // The pointers go into the strings' own storage, so words must be complete first: growing it
    // could move the strings and leave argv dangling.
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Reading standard input gives end of file at once, so the child cannot hang on a terminal.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, stdoutFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, stderrFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    // posix_spawn returns the error number instead of setting errno, hence strerror on its result.
    const int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        return R::Fail(fmt::format("cannot start {}: {}", program.string(), std::strerror(failed)));
    }
    return R::Ok(ChildProcess(pid));
}

ChildProcess::ChildProcess(ChildProcess&& other) noexcept : _pid(std::exchange(other._pid, -1)) {}

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept {
    if (this != &other) {
        // Without this the old child would run on with nobody holding its pid to reap it.
        if (_pid > 0) {
            Kill();
        }
        _pid = std::exchange(other._pid, -1);
    }
    return *this;
}

ChildProcess::~ChildProcess() {
    if (_pid > 0) {
        Kill();
    }
}

ChildExit ChildProcess::Kill() {
    // Beyond having nothing to report, this guard matters because kill with pid -1 signals every
    // process the user may signal.
    if (_pid <= 0) {
        return {};
    }
    ::kill(_pid, SIGKILL);
    return Reap();
}

ChildExit ChildProcess::Wait(std::chrono::milliseconds limit) {
    if (_pid <= 0) {
        return {};
    }
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        int status = 0;
        const pid_t done = ::waitpid(_pid, &status, WNOHANG);
        // WNOHANG makes waitpid return 0 while the child runs. The deadline is tested after this,
        // so even a limit of zero gets one look.
        if (done == _pid) {
            _pid = -1;
            return FromStatus(status);
        }
        // An interrupted call is simply polled again; any other error means there is no child left
        // to wait for.
        if (done < 0 && errno != EINTR) {
            _pid = -1;
            return {};
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            ChildExit exit = Kill();
            exit.timedOut = true;
            return exit;
        }
        // Polling the wall clock: what is waited for is another process, not game time.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

ChildExit ChildProcess::Reap() {
    int status = 0;
    pid_t done = -1;
    do {
        done = ::waitpid(_pid, &status, 0);
    } while (done < 0 && errno == EINTR);
    _pid = -1;
    return done < 0 ? ChildExit{} : FromStatus(status);
}

engine::Result<FinishedRun> RunToEnd(const std::filesystem::path& program,
                                     const std::vector<std::string>& arguments,
                                     const std::filesystem::path& outputStem,
                                     std::chrono::milliseconds limit) {
    // Appending keeps dots in the stem: "run.1" becomes "run.1.out", where replace_extension would
    // give "run.out".
    std::filesystem::path out = outputStem;
    out += ".out";
    std::filesystem::path err = outputStem;
    err += ".err";
    auto child = ChildProcess::Start(program, arguments, out, err);
    if (!child) {
        return engine::Result<FinishedRun>::Fail(child.Error());
    }
    FinishedRun run;
    // The files are read only after the child has gone. A run that timed out is still an Ok
    // result, with the fact noted in its exit.
    run.exit = child.Value().Wait(limit);
    run.out = ReadText(out);
    run.err = ReadText(err);
    return engine::Result<FinishedRun>::Ok(std::move(run));
}

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace reliability
