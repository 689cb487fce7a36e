// The built program as a user starts it: offscreen, with folders of its own, until a signal
// closes it.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "support/temp_folder.h"

extern char** environ;

namespace k230r {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The program's run: its stderr as far as read, and its exit.
class ProgramRun {
public:
    ProgramRun(const fs::path& program, const std::map<std::string, std::string>& env) {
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

    // Reads stderr until it holds the text or the time is up.
    bool WaitFor(const std::string& text, std::chrono::seconds limit) {
        const auto end = Clock::now() + limit;
        while (err.find(text) == std::string::npos) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
            if (left <= 0 || !ReadSome(static_cast<int>(left))) return false;
        }
        return true;
    }

    // Sends the signal and waits for the exit; the exit code, or nullopt when it did not exit.
    std::optional<int> Stop(int signal, std::chrono::seconds limit) {
        ::kill(pid_, signal);
        const auto end = Clock::now() + limit;
        while (Clock::now() < end) {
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

std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) names.insert(entry.path().filename().string());
    return names;
}

// Every file below the folder with its size and modification time.
std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> Tree(const fs::path& folder) {
    std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const auto size = entry.is_regular_file() ? entry.file_size() : 0;
        files[entry.path().string()] = {size, entry.last_write_time()};
    }
    return files;
}

class Program : public ::testing::Test {
protected:
    std::map<std::string, std::string> Environment() const {
        std::map<std::string, std::string> env;
        for (const char* keep : {"PATH", "ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
            if (const char* value = std::getenv(keep)) env[keep] = value;
        }
        const fs::path runtime = folder_.path() / "runtime";
        fs::create_directories(runtime);
        fs::permissions(runtime, fs::perms::owner_all);
        env["HOME"] = (folder_.path() / "home").string();
        env["XDG_CONFIG_HOME"] = (folder_.path() / "config").string();
        env["XDG_STATE_HOME"] = (folder_.path() / "state").string();
        env["XDG_RUNTIME_DIR"] = runtime.string();
        env["QT_QPA_PLATFORM"] = "offscreen";
        env["QT_LOGGING_RULES"] = "k230r.startup.info=true";
        env["LANG"] = "en_US.UTF-8";
        return env;
    }
    fs::path ConfigFolder() const { return folder_.path() / "config" / "k230r-cps"; }

    // Starts the program, waits for its first paint, closes it with SIGTERM; its stderr.
    std::string RunUntilSigterm(const fs::path& program) {
        ProgramRun run(program, Environment());
        EXPECT_TRUE(run.started());
        EXPECT_TRUE(run.WaitFor("first paint after", std::chrono::seconds(10))) << run.err;
        EXPECT_EQ(run.Stop(SIGTERM, std::chrono::seconds(30)), 0) << run.err;
        for (const char* report : {"AddressSanitizer", "LeakSanitizer", "runtime error:"}) {
            EXPECT_EQ(run.err.find(report), std::string::npos) << run.err;
        }
        return run.err;
    }

    TempFolder folder_;
};

TEST_F(Program, StartsPaintsAndClosesOnSigterm) {
    RunUntilSigterm(K230R_PROGRAM);
    EXPECT_EQ(Names(ConfigFolder()), (std::set<std::string>{"Setting.ini", "window.ini", "mysetup.ini"}));
    EXPECT_EQ(fs::file_size(ConfigFolder() / "Setting.ini"), 8U);
}

TEST_F(Program, InstalledItReadsItsTextsThereAndWritesNothingThere) {
    const fs::path prefix = folder_.path() / "prefix";
    const std::string install = std::string("\"") + K230R_CMAKE + "\" --install \"" + K230R_BINARY_DIR +
                                "\" --prefix \"" + prefix.string() + "\" > /dev/null";
    ASSERT_EQ(std::system(install.c_str()), 0);
    const fs::path share = prefix / "share" / "k230r-cps";
    ASSERT_TRUE(fs::exists(share / "language" / "english.ini"));
    ASSERT_TRUE(fs::exists(share / "CountryData.ini"));
    ASSERT_TRUE(fs::exists(prefix / "share" / "applications" / "k230r-cps.desktop"));
    const auto before = Tree(prefix);

    const std::string err = RunUntilSigterm(prefix / "bin" / "k230r-cps");
    EXPECT_NE(err.find("language file " + (share / "language" / "english.ini").string()), std::string::npos) << err;
    EXPECT_EQ(Tree(prefix), before);
    EXPECT_EQ(Names(ConfigFolder()), (std::set<std::string>{"Setting.ini", "window.ini", "mysetup.ini"}));
}

}  // namespace
}  // namespace k230r
