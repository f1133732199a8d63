/*
 * Prints a rewritten percentage line only for takes of at least 30 seconds, for example 1,440,000
 * frames at 48 kHz. finish ends the line only if something was printed.
 */
#include "tools/render/ProgressReport.h"

namespace tonquil::render
{
ProgressReport::ProgressReport (std::ostream& stream, std::int64_t frames, double sampleRate)
    : out (stream),
      totalFrames (frames),
      enabled (static_cast<double> (frames) >= kQuietBelowSeconds * sampleRate)
{
}

void ProgressReport::update (std::int64_t framesDone)
{
    if (! enabled)
        return;

    // Integer division: 9,999 of 1,000,000 frames is still 0%, so the line is rewritten at most
    // 101 times.
    const auto percent = static_cast<int> (framesDone * 100 / totalFrames);

    if (percent == lastPercent)
        return;

    lastPercent = percent;
    out << "\rrendering: " << percent << "%" << std::flush;
}

void ProgressReport::finish()
{
    if (lastPercent >= 0)
        out << "\n" << std::flush;
}
}
