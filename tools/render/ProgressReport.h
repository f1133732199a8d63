#pragma once

#include <cstdint>
#include <ostream>

namespace tonquil::render
{
/**
    A percentage on one line of the error stream, rewritten as it grows, for
    takes long enough that a user would wonder whether anything happens;
    shorter takes render in silence.
*/
class ProgressReport
{
public:
    static constexpr double kQuietBelowSeconds = 30.0;

    ProgressReport (std::ostream& out, std::int64_t totalFrames, double sampleRate);

    void update (std::int64_t framesDone);

    /** Ends the line, if one was started. */
    void finish();

private:
    std::ostream& out;
    std::int64_t totalFrames;
    bool enabled;
    int lastPercent = -1;
};
}
