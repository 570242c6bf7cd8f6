// bench_peak_memory: runs a command and reports the most memory it ever held.
//
//   bench_peak_memory COMMAND [ARGUMENTS...]
//
// The command runs with this program's standard streams; when it has ended, one line
//   peak_rss_kib <kibibytes>
// goes to standard error, and the command's exit status is passed on (128 + the signal
// when a signal ended it). The figure is the kernel's own high-water mark of the child's
// resident set (wait4's ru_maxrss), so no sampling can miss a short peak, and nothing
// beyond the C library is needed (GNU time is not on every machine).

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_peak_memory COMMAND [ARGUMENTS...]\n");
        return 2;
    }
    const pid_t child = fork();
    if (child < 0) {
        std::fprintf(stderr, "bench_peak_memory: fork failed: %s\n", std::strerror(errno));
        return 2;
    }
    if (child == 0) {
        execvp(argv[1], argv + 1);
        std::fprintf(stderr, "bench_peak_memory: cannot run %s: %s\n", argv[1],
                     std::strerror(errno));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    while (wait4(child, &status, 0, &usage) < 0) {
        if (errno != EINTR) {
            std::fprintf(stderr, "bench_peak_memory: wait failed: %s\n", std::strerror(errno));
            return 2;
        }
    }
    std::fprintf(stderr, "peak_rss_kib %ld\n", usage.ru_maxrss);
    if (WIFEXITED(status)) {
        return WEXITSTATUS(status);
    }
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : 2;
}
