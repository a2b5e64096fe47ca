// vorlune: parses the command line, picks the headless run or the window, and
// turns whatever escapes them into an exit status.
#include <exception>
#include <iostream>

#include "command_line.h"
#include "headless_main.h"
#include "platform/app_version.h"
#include "window_main.h"

int main(int argc, char** argv) {
    CommandLine::Result cl = CommandLine::Parse(argc, argv);
    switch (cl.action) {
        case CommandLine::Action::Help:
            std::cout << CommandLine::HelpText();
            return 0;
        case CommandLine::Action::Version:
            std::cout << "vorlune " << vl::AppVersion::String() << "\n";
            return 0;
        case CommandLine::Action::Error:
            std::cerr << "vorlune: " << cl.error << " (see vorlune --help)\n";
            return 2;
        case CommandLine::Action::Run:
            break;
    }
    const Options& options = cl.options;
    try {
        // Until the window backend exists, everything not asking for the
        // window runs headless; the backend makes the window the default.
        if (options.window) return RunWindow(options);
        return RunHeadless(options);
    } catch (const std::exception& e) {
        std::cerr << "vorlune: " << e.what() << "\n";
    } catch (...) {
        std::cerr << "vorlune: stopped by an unknown error\n";
    }
    return 1;
}
