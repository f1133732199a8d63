#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <utility>

namespace tonquil::bench
{
/** The console report as usual, then one markdown table: a row per sample rate and block
    size, with the real-time factor and ns per frame of every benchmark that ran at them. */
class MarkdownTableReporter final : public benchmark::ConsoleReporter
{
public:
    MarkdownTableReporter();

    void ReportRuns (const std::vector<Run>& reports) override;
    void Finalize() override;

private:
    struct Figures
    {
        double realtimeFactor;
        double nsPerFrame;
    };

    /** (rate, block) to benchmark name to figures, in the order the rows are printed. */
    std::map<std::pair<int, int>, std::map<std::string, Figures>> rows;
    std::vector<std::string> columns;
};
}
