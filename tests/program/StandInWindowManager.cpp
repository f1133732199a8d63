/*
 * Carries out StandInWindowManager's three duties over one Xlib connection, opened in the
 * constructor and closed in the destructor. createAtoms interns the Motif hints atom so that JUCE
 * will write its hints; asksForTitleBar later reads those hints back from a window; askToClose
 * sends the WM_DELETE_WINDOW client message. Each call that changes the server ends with XSync, so
 * its effect has reached the server before a short-lived caller exits.
 */
#include "StandInWindowManager.h"

#include "../support/WindowManagerAtoms.h"

namespace
{
// The Motif hints, five 32-bit fields: flags, functions, decorations, input mode, status.
constexpr const char* kMotifHintsAtom = "_MOTIF_WM_HINTS";
// Bit in the flags field that marks the decorations field as meaningful.
constexpr long kMotifFlagDecorations = 2;
// Bit in the decorations field that asks for a title bar.
constexpr long kMotifDecorationTitle = 8;
constexpr int kMotifFlagsField = 0;
constexpr int kMotifDecorationsField = 2;
constexpr int kMotifFieldCount = 5;
}

StandInWindowManager::StandInWindowManager()
    : display (XOpenDisplay (nullptr))
{
}

StandInWindowManager::~StandInWindowManager()
{
    // The constructor leaves display null when XOpenDisplay fails, and XCloseDisplay must not get
    // null.
    if (display != nullptr)
        XCloseDisplay (display);
}

void StandInWindowManager::createAtoms()
{
    const WindowManagerAtoms atoms;

    // JUCE writes a window's decoration hints only when this atom exists, and asksForTitleBar reads them.
    XInternAtom (display, kMotifHintsAtom, False);
    XSync (display, False);
}

bool StandInWindowManager::asksForTitleBar (Window window)
{
    // With True the atom is only looked up, giving None when absent, so a check never creates the
    // atom itself.
    const auto hintsAtom = XInternAtom (display, kMotifHintsAtom, True);

    if (hintsAtom == None)
        return false;

    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long bytesLeft = 0;
    unsigned char* data = nullptr;

    // The length is counted in 32-bit units, so this asks for all five fields; AnyPropertyType
    // accepts whatever type the window stored.
    const auto status = XGetWindowProperty (display, window, hintsAtom, 0, kMotifFieldCount, False, AnyPropertyType,
                                            &type, &format, &count, &bytesLeft, &data);

    if (status != Success || data == nullptr)
        return false;

    // Xlib hands 32-bit properties back as longs.
    const auto* fields = reinterpret_cast<const long*> (data);
    // count > 2 guards the read of the decorations field; a shorter or non-32-bit property counts
    // as no request, and both the flag bit and the title bit must be set.
    const auto asks = format == 32 && count > kMotifDecorationsField
                   && (fields[kMotifFlagsField] & kMotifFlagDecorations) != 0
                   && (fields[kMotifDecorationsField] & kMotifDecorationTitle) != 0;
    // Xlib allocated the property data, so it is released with XFree on this path.
    XFree (data);
    return asks;
}

void StandInWindowManager::askToClose (Window window)
{
    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom (display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    // Per the ICCCM layout, l[0] names the protocol being invoked and l[1] carries its timestamp.
    event.xclient.data.l[0] = static_cast<long> (XInternAtom (display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;

    // With an empty event mask, Xlib delivers the event to the client that created the window,
    // that is the program whose window it is.
    XSendEvent (display, window, False, NoEventMask, &event);
    XSync (display, False);
}
