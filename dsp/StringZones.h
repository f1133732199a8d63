#pragma once

namespace tonquil
{
/** The twelve zones of one string, controls and published analysis values.
    Shared across threads: access them through loadZone/storeZone (ZoneAccess.h). */
struct StringZones
{
    float envelopeSensitivity = 0.0f;
    float pluckSensitivity = 0.0f;
    float ampSmoothing = 0.0f;
    float amplitude = 0.0f;
    float amp2Speed = 0.0f;
    float amp2 = 0.0f;
    float amp3Speed = 0.0f;
    float amp3 = 0.0f;
    float coherence = 0.0f;
    float freqSmoothing = 0.0f;
    float freq = 0.0f;
    float gain = 0.0f;
};
} // namespace tonquil
