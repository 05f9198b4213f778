// Comparing two sides of one benchmark program on a shared machine: the sides run in
// alternating pairs (A B, B A, A B, ...), so load that comes and goes weighs on both alike,
// and the figure is the median of the pairs' ratios with the middle half of them as its
// spread. Times are the thread's CPU time, which waiting for a busy processor does not inflate;
// a comparison of work that opens or writes files takes wall time instead (the disk's waits are
// part of what a user waits for) and prints the processor-time ratio beside it.
// Also Google Benchmark's console output without colour codes when it is not a terminal, and a
// way to run a comparison apart from whatever else the program has run.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

inline benchmark::ConsoleReporter::OutputOptions consoleOptions()
{
    return isatty(fileno(stdout)) ? benchmark::ConsoleReporter::OO_Defaults : benchmark::ConsoleReporter::OO_Tabular;
}

// Runs `work` in a child process that starts from this process as it stands, so what other
// benchmarks leave behind (the allocator's state above all) cannot weigh on it; gives the
// child's exit status, 1 when it could not run or did not end normally.
inline int runApart(const std::function<int()>& work)
{
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        const int status = work();
        std::fflush(stdout);
        _exit(status);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return 1;
    return WEXITSTATUS(status);
}

class InterleavedRatio
{
public:
    using Side = std::function<void()>;
    enum class Clock { Processor, Wall };

    InterleavedRatio(Side measured, Side baseline, Clock clock = Clock::Processor)
        : mMeasured(std::move(measured)), mBaseline(std::move(baseline)), mClock(clock)
    {}

    // One untimed run of each side, then `pairs` timed pairs, the side going first alternating.
    void run(int pairs)
    {
        measuredOnce();
        baselineOnce();
        mRatios.clear();
        mProcessorRatios.clear();
        for (int i = 0; i < pairs; ++i) {
            Times measured;
            Times baseline;
            if (i % 2 == 0) {
                measured = measuredOnce();
                baseline = baselineOnce();
            } else {
                baseline = baselineOnce();
                measured = measuredOnce();
            }
            const bool wall = mClock == Clock::Wall;
            if ((wall ? baseline.wall : baseline.processor) > 0)
                mRatios.push_back(wall ? measured.wall / baseline.wall : measured.processor / baseline.processor);
            if (wall && baseline.processor > 0)
                mProcessorRatios.push_back(measured.processor / baseline.processor);
        }
        std::sort(mRatios.begin(), mRatios.end());
        std::sort(mProcessorRatios.begin(), mProcessorRatios.end());
    }

    // Prints the median ratio, its spread, `limit` and, when lower, the `aim` it should come
    // down to under `label`; returns 1 when the median is above the limit or nothing was
    // measured, else 0 (the program's exit status).
    int report(const char* label, double limit, double aim = 0) const
    {
        if (mRatios.empty()) {
            std::printf("%s: nothing measured\n", label);
            return 1;
        }
        const std::size_t n = mRatios.size();
        const double median = medianOf(mRatios);
        std::printf("%s: median %.2f%s, middle half %.2f to %.2f, all %.2f to %.2f over %zu pairs (limit %.2f", label,
                    median, mClock == Clock::Wall ? " wall time" : "", mRatios[n / 4], mRatios[n - 1 - n / 4],
                    mRatios.front(), mRatios.back(), n, limit);
        if (aim > 0 && aim < limit)
            std::printf(", aim %.2f", aim);
        std::printf(")");
        if (!mProcessorRatios.empty())
            std::printf("; processor time %.2f", medianOf(mProcessorRatios));
        std::printf("\n");
        return median <= limit ? 0 : 1;
    }

private:
    struct Times
    {
        double wall = 0;
        double processor = 0;
    };

    Times measuredOnce() { return timed(mMeasured); }
    Times baselineOnce() { return timed(mBaseline); }

    static double seconds(const timespec& start, const timespec& end)
    {
        return double(end.tv_sec - start.tv_sec) + double(end.tv_nsec - start.tv_nsec) / 1e9;
    }

    static Times timed(const Side& side)
    {
        timespec wallStart{}, wallEnd{}, start{}, end{};
        clock_gettime(CLOCK_MONOTONIC, &wallStart);
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &start);
        side();
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &end);
        clock_gettime(CLOCK_MONOTONIC, &wallEnd);
        return {seconds(wallStart, wallEnd), seconds(start, end)};
    }

    static double medianOf(const std::vector<double>& sorted)
    {
        const std::size_t n = sorted.size();
        return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
    }

    Side mMeasured;
    Side mBaseline;
    Clock mClock;
    std::vector<double> mRatios;
    std::vector<double> mProcessorRatios;
};
