#pragma once

#include <X11/Xlib.h>

/** The few duties of a window manager that a test of the program needs on a bare X server.

    A person closes a window with the close button that the window manager draws; the manager then
    asks the window's owner to close it with a WM_DELETE_WINDOW message, which is what JUCE's
    standalone program waits for before it saves its settings and quits. This stand-in sends the same
    message, reads the decoration hints that a window leaves for the manager, and creates the
    manager's atoms that JUCE expects to find (see tests/support/WindowManagerAtoms.h).
*/
class StandInWindowManager final
{
public:
    /** Connects to the display named by $DISPLAY; isConnected() tells whether that worked. */
    StandInWindowManager();
    ~StandInWindowManager();

    StandInWindowManager (const StandInWindowManager&) = delete;
    StandInWindowManager& operator= (const StandInWindowManager&) = delete;

    bool isConnected() const { return display != nullptr; }

    /** Creates the window manager's atoms; they outlive this connection only on a server that never
        resets (Xvfb -noreset). */
    void createAtoms();

    /** True when the window's Motif hints ask the manager for a title bar, which JUCE requests only
        for a window that uses the operating system's title bar instead of drawing its own. */
    bool asksForTitleBar (Window window);

    /** Asks the window's owner to close it, as a click on the title bar's close button would. */
    void askToClose (Window window);

private:
    Display* display = nullptr;
};
