/*
 * Starts programs with posix_spawnp and collects their exit status. Start and Output share Spawn,
 * which sets up the child's standard streams, and WaitFor, which reaps it. Start waits on a
 * detached thread, while Output drains a pipe and then waits on the calling thread. Installed
 * starts nothing and only searches folders.
 */
#include "platform/sdl/ChildProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

extern char** environ;

namespace {

// Spawns the program; its standard output goes to `outputFd` when not -1,
// its standard input and error to /dev/null.
bool Spawn(const std::vector<std::string>& arguments, int outputFd, pid_t& pid, std::string& error) {
    if (arguments.empty()) {
        error = "no program given";
        return false;
    }
    std::vector<char*> argv;
    // The pointers borrow the strings in `arguments`, so that vector must stay unchanged until the
    // spawn call returns.
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // The copy made by dup2 does not inherit close-on-exec, so the child keeps its standard output
    // while the pipe's own descriptors close at exec.
    if (outputFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, outputFd, STDOUT_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    // posix_spawnp returns the error number itself rather than setting errno, hence
    // strerror(result) below.
    const int result = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (result != 0) {
        error = "cannot start " + arguments[0] + ": " + std::strerror(result);
        return false;
    }
    return true;
}

int WaitFor(pid_t pid) {
    int status = 0;
    // A signal can interrupt waitpid before the child ends, so EINTR means try again.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

}  // namespace

bool ChildProcess::Start(const std::vector<std::string>& arguments, std::string& error) {
    pid_t pid = 0;
    if (!Spawn(arguments, -1, pid, error)) return false;
    // Unless someone waits for it, an ended child stays behind as a zombie.
    std::thread([pid] { WaitFor(pid); }).detach();
    return true;
}

std::optional<std::string> ChildProcess::Output(const std::vector<std::string>& arguments, std::string& error) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        error = std::string("cannot make a pipe: ") + std::strerror(errno);
        return std::nullopt;
    }
    pid_t pid = 0;
    // The parent's write end is closed right after this, whatever the outcome: while it is open,
    // read would never report end of file.
    const bool started = Spawn(arguments, fds[1], pid, error);
    ::close(fds[1]);
    if (!started) {
        ::close(fds[0]);
        return std::nullopt;
    }
    std::string output;
    char buffer[1024];
    for (;;) {
        const ssize_t got = ::read(fds[0], buffer, sizeof buffer);
        if (got > 0) {
            output.append(buffer, static_cast<std::size_t>(got));
        } else if (got == 0 || errno != EINTR) {
            break;
        }
    }
    ::close(fds[0]);
    // Waiting comes after the draining, since a child blocked on a full pipe would never exit.
    const int status = WaitFor(pid);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = arguments[0] + " failed";
        return std::nullopt;
    }
    return output;
}

bool ChildProcess::Installed(std::string_view program, std::optional<std::string_view> path) {
    if (!path) {
        const char* variable = std::getenv("PATH");
        path = variable ? variable : "";
    }
    // The `<=` lets a trailing colon count as an empty last entry: "/bin:" has size 5, so after
    // "/bin" begin is 5 and one more pass runs.
    for (std::size_t begin = 0; begin <= path->size();) {
        const std::size_t end = std::min(path->find(':', begin), path->size());
        // An empty entry is the current folder, as the shell reads it.
        const std::filesystem::path folder(end > begin ? std::string(path->substr(begin, end - begin)) : ".");
        const std::filesystem::path file = folder / program;
        // With an error code, a folder that is missing or unreadable counts as no match instead of
        // throwing.
        std::error_code error;
        if (std::filesystem::is_regular_file(file, error) && ::access(file.c_str(), X_OK) == 0) return true;
        begin = end + 1;
    }
    return false;
}
