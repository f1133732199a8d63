// libFuzzer entry for the state reader: any bytes must load without a crash or a read outside
// the data, and must leave the zones as the byte-level model of the format says.
#include "StateReaderHarness.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    static StateReaderHarness harness;
    harness.load (data, size);

    if (const auto difference = harness.checkZones (data, size); ! difference.empty())
    {
        std::fprintf (stderr, "state reader disagrees with the format: %s\n", difference.c_str());
        std::abort();
    }

    return 0;
}
