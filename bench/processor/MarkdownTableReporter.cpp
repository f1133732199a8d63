/*
 * Collects the real-time factor and ns-per-frame counters of every run whose arguments parse as a
 * rate and a block, keyed by (rate, block) and then by benchmark name, while the base console
 * reporter prints as usual; Finalize then prints one markdown table after the console output.
 * Columns keep the order in which benchmark names first appear, and rows follow the map's
 * ascending order of rate, then block.
 */
#include "bench/processor/MarkdownTableReporter.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

namespace tonquil::bench
{
namespace
{
constexpr double kNanosecondsPerSecond = 1.0e9;
}

// Without colour codes, so the output can be pasted as it is.
MarkdownTableReporter::MarkdownTableReporter() : ConsoleReporter (OO_Tabular) {}

void MarkdownTableReporter::ReportRuns (const std::vector<Run>& reports)
{
    ConsoleReporter::ReportRuns (reports);

    for (const auto& run : reports)
    {
        int rate = 0;
        int block = 0;

        // The arguments read like "rate:48000/block:256"; runs with other arguments, such as
        // prepareToPlay's "earlier:1", give fewer than two conversions and are left out of the
        // table.
        if (run.error_occurred || std::sscanf (run.run_name.args.c_str(), "rate:%d/block:%d", &rate, &block) != 2)
            continue;

        // With --benchmark_repetitions the median stands for the run; single runs stand for
        // themselves until a median arrives.
        const auto isMedian = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        const auto isSingle = run.run_type == Run::RT_Iteration && run.repetitions <= 1;

        if (! isMedian && ! isSingle)
            continue;

        const auto& name = run.run_name.function_name;

        if (std::find (columns.begin(), columns.end(), name) == columns.end())
            columns.push_back (name);

        // Plain assignment, so a median arriving after a single run at the same key replaces it.
        // at throws when a run lacks either counter. time_per_frame is in seconds per frame, hence
        // the scaling to nanoseconds.
        rows[{ rate, block }][name] = { run.counters.at ("realtime_x").value,
                                        run.counters.at ("time_per_frame").value * kNanosecondsPerSecond };
    }
}

void MarkdownTableReporter::Finalize()
{
    ConsoleReporter::Finalize();

    // Nothing qualified, for example when only prepareToPlay ran, so no empty table is printed.
    if (rows.empty())
        return;

    auto& out = GetOutputStream();
    out << "\nReal-time factor: seconds of audio per CPU second on one core. ns/frame: CPU time per frame of all channels.\n\n";
    out << "| rate Hz | block |";

    for (const auto& column : columns)
        out << ' ' << column << " real-time x | " << column << " ns/frame |";

    out << "\n|---:|---:|";

    for (std::size_t i = 0; i < columns.size(); ++i)
        out << "---:|---:|";

    out << '\n';

    for (const auto& [key, figures] : rows)
    {
        char cell[64];
        out << "| " << key.first << " | " << key.second << " |";

        for (const auto& column : columns)
        {
            if (const auto found = figures.find (column); found != figures.end())
            {
                // A factor of 812.4 and 25.37 ns print as " 812 | 25.4 |"; the 64-byte buffer
                // holds any such pair.
                std::snprintf (cell, sizeof (cell), " %.0f | %.1f |", found->second.realtimeFactor, found->second.nsPerFrame);
                out << cell;
            }
            else
            {
                // Two empty cells keep the columns aligned where a benchmark did not run at this
                // rate and block.
                out << " | |";
            }
        }

        out << '\n';
    }
}
}
