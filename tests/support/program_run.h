// A program started with an environment of its own, its stderr read as it comes, stopped by a
// signal: for the tests and benchmarks of the built program.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace k230r {

// The program's run: its stderr as far as read, and its exit.
class ProgramRun {
public:
    ProgramRun(const std::filesystem::path& program, const std::map<std::string, std::string>& env) {
        int pipe[2];
        if (::pipe2(pipe, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipe[1], STDERR_FILENO);
        std::vector<std::string> entries;
        for (const auto& [name, value] : env) entries.push_back(name + "=" + value);
        std::vector<char*> envp;
        for (std::string& entry : entries) envp.push_back(entry.data());
        envp.push_back(nullptr);
        std::string path = program.string();
        char* argv[] = {path.data(), nullptr};
        if (posix_spawn(&pid_, path.c_str(), &actions, nullptr, argv, envp.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipe[1]);
        fd_ = pipe[0];
    }
    ~ProgramRun() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (fd_ >= 0) ::close(fd_);
    }

    bool started() const { return pid_ > 0; }
    // The process id while it runs; -1 before a start or after its exit.
    pid_t pid() const { return pid_; }

    // Reads stderr until it holds the text or the time is up.
    bool WaitFor(const std::string& text, std::chrono::seconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (err.find(text) == std::string::npos) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count();
            if (left <= 0 || !ReadSome(static_cast<int>(left))) return false;
        }
        return true;
    }

    // Sends the signal and waits for the exit; the exit code, or nullopt when it did not exit.
    std::optional<int> Stop(int signal, std::chrono::seconds limit) {
        ::kill(pid_, signal);
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            ReadSome(100);
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                while (ReadSome(100)) {
                }
                if (WIFEXITED(status)) return WEXITSTATUS(status);
                return 128 + WTERMSIG(status);
            }
        }
        return std::nullopt;
    }

    std::string err;

private:
    bool ReadSome(int timeoutMs) {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, timeoutMs) <= 0) return false;
        char buffer[4096];
        const ssize_t n = ::read(fd_, buffer, sizeof buffer);
        if (n <= 0) return false;
        err.append(buffer, static_cast<std::size_t>(n));
        return true;
    }

    pid_t pid_ = -1;
    int fd_ = -1;
};

// The environment of a start offscreen, with every folder of the user below `home` (HOME,
// XDG_CONFIG_HOME, XDG_STATE_HOME, XDG_RUNTIME_DIR), in English, with the start-up times logged. The
// sanitizers' options pass through.
inline std::map<std::string, std::string> OffscreenProgramEnvironment(const std::filesystem::path& home) {
    namespace fs = std::filesystem;
    std::map<std::string, std::string> env;
    for (const char* keep : {"PATH", "ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
        if (const char* value = std::getenv(keep)) env[keep] = value;
    }
    const fs::path runtime = home / "runtime";
    fs::create_directories(runtime);
    fs::permissions(runtime, fs::perms::owner_all);
    env["HOME"] = (home / "home").string();
    env["XDG_CONFIG_HOME"] = (home / "config").string();
    env["XDG_STATE_HOME"] = (home / "state").string();
    env["XDG_RUNTIME_DIR"] = runtime.string();
    env["QT_QPA_PLATFORM"] = "offscreen";
    env["QT_LOGGING_RULES"] = "k230r.startup.info=true";
    env["LANG"] = "en_US.UTF-8";
    return env;
}

}  // namespace k230r
