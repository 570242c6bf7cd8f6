#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace engine::test {

// A forked copy of the test process running one function. The child never returns into the
// test framework: it leaves with the function's result as its exit code. It can tell the
// parent it has reached a point (Ready), and the parent waits for that without any timer.
class ChildProcess {
public:
    using Body = std::function<int(const std::function<void()>& ready)>;

    explicit ChildProcess(const Body& body) {
        int fds[2];
        if (pipe(fds) != 0) {
            ADD_FAILURE() << "pipe failed";
            return;
        }
        _pid = fork();
        if (_pid == 0) {
            close(fds[0]);
            const int ready = fds[1];
            const int code = body([ready] {
                const char byte = 'r';
                if (write(ready, &byte, 1) != 1) {
                    _exit(120);
                }
            });
            _exit(code);
        }
        close(fds[1]);
        _readyFd = fds[0];
        if (_pid < 0) {
            ADD_FAILURE() << "fork failed";
        }
    }
    ~ChildProcess() {
        if (_pid > 0) {
            Kill();
        }
        if (_readyFd >= 0) {
            close(_readyFd);
        }
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Blocks until the child calls ready(); false when it ended without doing so.
    bool WaitReady() {
        char byte = 0;
        return read(_readyFd, &byte, 1) == 1;
    }

    // The child's exit code, or 128 + signal when a signal ended it.
    int Wait() {
        int status = 0;
        if (waitpid(_pid, &status, 0) != _pid) {
            return -1;
        }
        _pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    int Kill() {
        kill(_pid, SIGKILL);
        return Wait();
    }

    // Parks a child that has done its work until the parent kills it.
    [[noreturn]] static void Park() {
        for (;;) {
            pause();
        }
    }

private:
    pid_t _pid = -1;
    int _readyFd = -1;
};

}  // namespace engine::test
