/*
 * Opens its own connection to the default display and interns each listed atom, which creates any
 * that are missing. XSync waits until the server has done so, and the connection stays open until
 * destruction.
 */
#include "WindowManagerAtoms.h"

#include <X11/Xlib.h>

namespace
{
const char* const windowManagerAtomNames[] {
    "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "WM_CHANGE_STATE", "WM_STATE",
    "_NET_WM_PING", "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_NORMAL", "_NET_WM_STATE",
    "_NET_WM_STATE_HIDDEN", "_NET_WM_STATE_FULLSCREEN", "_NET_FRAME_EXTENTS", "_NET_WORKAREA",
};
}

WindowManagerAtoms::WindowManagerAtoms()
    : display (XOpenDisplay (nullptr))
{
    if (display == nullptr)
        return;

    for (const auto* name : windowManagerAtomNames)
        XInternAtom (display, name, False);

    XSync (display, False);
}

WindowManagerAtoms::~WindowManagerAtoms()
{
    if (display != nullptr)
        XCloseDisplay (display);
}
