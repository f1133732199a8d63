#pragma once

#include <stdexcept>

namespace tonquil::render
{
/** A failure the renderer reports to its user and stops on: a missing or unreadable file, a refused layout. */
class RenderError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};
}
