// A benchmark's first iteration in a fresh process, which is what a user's first open or start
// meets: fresh memory that the kernel must clear, cold caches, nothing the earlier benchmarks of
// the process left behind.
//
// ColdCase("BM_X") registers "BM_X/cold" beside BM_X: each of its iterations runs this program
// again with BM_X alone and for one iteration (its set-up untimed, as always), and reports the
// time of that iteration. So every open, start and load benchmark shows a cold figure beside its
// warm one, each with its target.
#pragma once

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

extern char** environ;

namespace k230r::bench {

namespace cold_detail {

// What `program args` writes to its standard output; empty when it could not be run.
inline std::string RunAndRead(const std::vector<std::string>& args) {
    int out[2];
    if (::pipe(out) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", 0, 0);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, "/proc/self/exe", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    std::string text;
    if (spawned == 0) {
        char buffer[4096];
        for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
        int status = 0;
        ::waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) text.clear();
    }
    ::close(out[0]);
    return text;
}

// The number after "key": in the JSON report, or -1.
inline double JsonNumber(const std::string& json, const std::string& key) {
    const std::size_t at = json.find("\"" + key + "\": ");
    if (at == std::string::npos) return -1;
    return std::strtod(json.c_str() + at + key.size() + 4, nullptr);
}

inline double SecondsPerUnit(const std::string& json) {
    if (json.find("\"time_unit\": \"ns\"") != std::string::npos) return 1e-9;
    if (json.find("\"time_unit\": \"us\"") != std::string::npos) return 1e-6;
    if (json.find("\"time_unit\": \"ms\"") != std::string::npos) return 1e-3;
    return 1;
}

}  // namespace cold_detail

inline benchmark::internal::Benchmark* ColdCase(const std::string& name, int iterations = 3) {
    return benchmark::RegisterBenchmark((name + "/cold").c_str(),
                                        [name](benchmark::State& state) {
                                            for (auto _ : state) {
                                                const std::string json = cold_detail::RunAndRead(
                                                    {"cold-case", "--benchmark_filter=^" + name + "$",
                                                     "--benchmark_min_time=0", "--benchmark_format=json"});
                                                const double time = cold_detail::JsonNumber(json, "real_time");
                                                if (time < 0 || json.find("\"error_occurred\"") != std::string::npos) {
                                                    state.SkipWithError(("no first iteration of " + name).c_str());
                                                    break;
                                                }
                                                state.SetIterationTime(time * cold_detail::SecondsPerUnit(json));
                                            }
                                        })
        ->UseManualTime()
        ->Iterations(iterations)
        ->Unit(benchmark::kMillisecond);
}

// ColdCase for each name; for a namespace-scope constant, so that the cold cases are registered
// after the benchmarks above them: `const int kColdCases = bench::ColdCases({"BM_A", "BM_B"});`.
// A name is the benchmark's full name as it reports it ("BM_X/1", "BM_Y/iterations:1/real_time").
inline int ColdCases(std::initializer_list<const char*> names, int iterations = 3) {
    for (const char* name : names) ColdCase(name, iterations);
    return 0;
}

}  // namespace k230r::bench
