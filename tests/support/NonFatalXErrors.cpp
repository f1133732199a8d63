/*
 * Installs an Xlib error handler that prints each protocol error's text, request code and resource
 * id to stderr and returns 0, so the process carries on.
 */
#include "NonFatalXErrors.h"

#include <X11/Xlib.h>

#include <array>
#include <cstdio>

namespace
{
int printAndCarryOn (Display* display, XErrorEvent* error)
{
    std::array<char, 128> description {};
    XGetErrorText (display, error->error_code, description.data(), static_cast<int> (description.size()));
    std::fprintf (stderr, "X error (carried on): %s, request %d, resource 0x%lx\n",
                  description.data(), error->request_code, error->resourceid);
    return 0;
}
}

void makeXErrorsNonFatal()
{
    XSetErrorHandler (printAndCarryOn);
}
