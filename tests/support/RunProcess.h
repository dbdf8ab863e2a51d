/*
 * Forks a child whose output and error streams go to two pipes and whose input is /dev/null, then
 * polls both pipes until they end and collects the exit status. The call blocks for as long as a
 * pipe stays open; there is no time limit. The first argument must be a path, as execv does not
 * search PATH.
 */
#pragma once
// Runs the game binary (or any program) and collects its exit status and output.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace gr::test {

struct ProcessResult {
    int status = -1;  // exit status; 128+signal when killed
    std::string out;
    std::string err;
};

inline ProcessResult runProcess(const std::vector<std::string>& argv, const std::vector<std::string>& env = {}) {
    int outPipe[2], errPipe[2];
    ProcessResult r;
    // Without pipes nothing is started, and the status stays -1.
    if (pipe(outPipe) != 0 || pipe(errPipe) != 0) return r;
    pid_t pid = fork();
    if (pid == 0) {
        dup2(outPipe[1], 1);
        dup2(errPipe[1], 2);
        close(outPipe[0]);
        close(errPipe[0]);
        int devnull = open("/dev/null", O_RDONLY);
        dup2(devnull, 0);
        // putenv keeps the pointer instead of copying; the strings live in the child's copy of
        // memory until execv replaces it.
        for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        // Reached only when execv fails. _exit skips the exit handlers and buffered output
        // inherited from the test process.
        _exit(127);
    }
    // While the parent held a write end, read would never report the end and the loop would not
    // finish.
    close(outPipe[1]);
    close(errPipe[1]);
    // Drain both pipes without blocking on one while the other fills.
    fcntl(outPipe[0], F_SETFL, O_NONBLOCK);
    fcntl(errPipe[0], F_SETFL, O_NONBLOCK);
    char buf[4096];
    bool outOpen = true, errOpen = true;
    while (outOpen || errOpen) {
        bool got = false;
        if (outOpen) {
            ssize_t n = read(outPipe[0], buf, sizeof buf);
            if (n > 0) r.out.append(buf, static_cast<std::size_t>(n)), got = true;
            else if (n == 0) outOpen = false;
        }
        if (errOpen) {
            ssize_t n = read(errPipe[0], buf, sizeof buf);
            if (n > 0) r.err.append(buf, static_cast<std::size_t>(n)), got = true;
            else if (n == 0) errOpen = false;
        }
        // Neither pipe had data, so wait a millisecond rather than spin.
        if (!got) usleep(1000);
    }
    close(outPipe[0]);
    close(errPipe[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // An exit code of 3 gives 3; death by signal 9 gives 137.
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return r;
}

inline std::string gunroadBinary() { return GUNROAD_BINARY; }

}  // namespace gr::test
