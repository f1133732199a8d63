#pragma once

/** Makes X protocol errors non-fatal for the rest of the process, as a desktop host does.

    Without a handler of its own, Xlib ends the process on the first protocol error. A JUCE
    application installs one, but JUCE inside a plug-in, or a test standing in for a host, leaves
    that to the host. The tests share one virtual display and run side by side, so a window of
    another test process can vanish between two requests about it (JUCE asks which window has the
    focus, then for that window's parents). With this handler the error is printed and the failed
    request's answer counts as empty, which JUCE is ready for.
*/
void makeXErrorsNonFatal();
