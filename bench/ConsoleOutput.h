// Google Benchmark's console report as every benchmark program prints it: without colour codes
// when the output is not a terminal (consoleOptions), and without the library's warning that it
// was built as DEBUG. Debian builds its libbenchmark 1.7.1 without NDEBUG, and the project takes
// the library from Debian's packages alone. The loop over a benchmark's iterations is inline
// code compiled into each program's release build; the library's checks run only around each
// batch of iterations and where a benchmark pauses its timing, and the ratios the programs judge
// by are timed by the programs themselves.
#pragma once

#include "bench/InterleavedRatio.h"

#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

class ConsoleOutput : public benchmark::ConsoleReporter
{
public:
    ConsoleOutput() : ConsoleReporter(consoleOptions()) {}

    bool ReportContext(const Context& context) override
    {
        std::ostream& errors = GetErrorStream();
        std::ostringstream text;
        SetErrorStream(&text);
        const bool reported = ConsoleReporter::ReportContext(context);
        SetErrorStream(&errors);
        std::istringstream lines(text.str());
        for (std::string line; std::getline(lines, line);) {
            if (line.find("Library was built as DEBUG") == std::string::npos)
                errors << line << '\n';
        }
        return reported;
    }
};
