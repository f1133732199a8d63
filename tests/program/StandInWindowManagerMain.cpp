// tonquil-stand-in-wm: the window manager's part in the program's test script.
//   tonquil-stand-in-wm create-atoms
//   tonquil-stand-in-wm asks-for-title-bar <window id>   (exit status 0 yes, 1 no)
//   tonquil-stand-in-wm close <window id>
#include "StandInWindowManager.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace
{
// Exit statuses the script reads: 0 for yes or done, 1 for no, 2 for wrong arguments or no
// display.
constexpr int kYes = 0;
constexpr int kNo = 1;
constexpr int kUsageError = 2;

int usage()
{
    std::fputs ("usage: tonquil-stand-in-wm create-atoms | asks-for-title-bar <window> | close <window>\n", stderr);
    return kUsageError;
}
}

int main (int argc, char** argv)
{
    if (argc < 2)
        return usage();

    StandInWindowManager manager;

    if (! manager.isConnected())
    {
        std::fputs ("tonquil-stand-in-wm: cannot open the display\n", stderr);
        // A display failure shares the usage status, so the script sees 2 in both cases.
        return kUsageError;
    }

    const std::string_view command = argv[1];

    // Given an extra argument, create-atoms falls through to the checks below and ends at usage.
    if (command == "create-atoms" && argc == 2)
    {
        manager.createAtoms();
        return kYes;
    }

    if (argc != 3)
        return usage();

    // Base 0 accepts decimal, 0x-prefixed hex or 0-prefixed octal ids; text that is no number
    // gives window 0.
    const auto window = static_cast<Window> (std::strtoul (argv[2], nullptr, 0));

    if (command == "asks-for-title-bar")
        return manager.asksForTitleBar (window) ? kYes : kNo;

    if (command == "close")
    {
        manager.askToClose (window);
        return kYes;
    }

    return usage();
}
