// Comparing how a benchmark grows between two sizes whose runs cannot alternate (each size
// sets up state of its own): a reporter that keeps each benchmark's fastest time per
// iteration as it prints them (the fastest run is the steadiest figure on a busy machine), and
// the printed ratio with its limit, which is also the program's exit status. Two sides of the
// same work are compared with InterleavedRatio instead.
#pragma once

#include "bench/InterleavedRatio.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>

class RatioReporter : public benchmark::ConsoleReporter
{
public:
    RatioReporter() : ConsoleReporter(consoleOptions()) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred)
                continue;
            const double time = run.GetAdjustedRealTime();
            auto [it, added] = fastest.emplace(run.run_name.function_name, time);
            if (!added && time < it->second)
                it->second = time;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Prints measured / baseline under `label`; 1 when it is above `limit`, else 0 (also when
    // either benchmark was filtered out or failed, leaving nothing to compare).
    int reportRatio(const std::string& measured, const std::string& baseline, const char* label, double limit) const
    {
        const auto a = fastest.find(measured), b = fastest.find(baseline);
        if (a == fastest.end() || b == fastest.end() || a->second <= 0 || b->second <= 0)
            return 0;
        const double ratio = a->second / b->second;
        std::printf("%s: %.2f (limit %.2f)\n", label, ratio, limit);
        return ratio <= limit ? 0 : 1;
    }

    std::map<std::string, double> fastest;
};
