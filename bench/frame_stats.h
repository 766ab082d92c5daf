#pragma once
// Frame timing shared by the benchmarks: thread CPU time, the mean and p95 of
// a run's frames, repeated runs that keep each frame's fastest time (on a
// shared machine other work only ever adds time).
#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace plinthar::bench {

inline double CpuSeconds()
{
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

/// PLINTHAR_BENCH_REPEATS, default 3.
inline int Repeats()
{
    const char* v = std::getenv("PLINTHAR_BENCH_REPEATS");
    int n = v ? std::atoi(v) : 3;
    return n > 0 ? n : 1;
}

struct Stats {
    double mean = 0, p95 = 0;
};

inline Stats Summarise(std::vector<double> ms)
{
    Stats s;
    if (ms.empty()) return s;
    for (double v : ms) s.mean += v;
    s.mean /= double(ms.size());
    std::sort(ms.begin(), ms.end());
    s.p95 = ms[size_t(double(ms.size() - 1) * 0.95)];
    return s;
}

inline void KeepFastest(std::vector<double>& best, const std::vector<double>& run)
{
    if (best.empty()) best = run;
    for (size_t i = 0; i < best.size() && i < run.size(); ++i) best[i] = std::min(best[i], run[i]);
}

}  // namespace plinthar::bench
