#pragma once

// Xlib's macros would clash with GoogleTest's and JUCE's names, so its display stays opaque here.
struct _XDisplay;

/** Makes the X atoms that a window manager creates, for test runs on a bare virtual display.

    JUCE looks these atoms up once, when it opens its display, without creating them, and then
    sets window properties with them; on an X server that has never run a window manager they do
    not exist, and the first desktop window with a title bar dies of a BadAtom error. This opens a
    connection of its own before JUCE does, interns the atoms and keeps the connection open, since
    an X server forgets its atoms when its last client leaves. Without a display it does nothing.
*/
class WindowManagerAtoms final
{
public:
    WindowManagerAtoms();
    ~WindowManagerAtoms();

    WindowManagerAtoms (const WindowManagerAtoms&) = delete;
    WindowManagerAtoms& operator= (const WindowManagerAtoms&) = delete;

private:
    _XDisplay* display = nullptr;
};
