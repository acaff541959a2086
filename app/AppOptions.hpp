#pragma once
// Command-line flags of the executable. They exist for tools and tests:
//   --frames N         run N frames, then exit
//   --screenshot PATH  save the last frame as PNG before exit
//   --fixed-step S     advance every frame by S seconds instead of real time
//   --level N          start at level N instead of where the player got to (it counts as
//                      reached)
//   --data DIR         read content/ and assets/ from DIR instead of looking for them
//   --help, --version  print the usage or the version and exit

#include <string>

namespace app {

struct AppOptions {
    int frames = 0;  // 0: until the window closes
    std::string screenshot;
    double fixedStep = 0;
    int level = 1;
    bool levelGiven = false;  // --level was given
    std::string dataDir;
    bool help = false;
    bool version = false;

    // False, with a message naming the flag in `error`, for unknown flags or bad values.
    static bool Parse(int argc, char** argv, AppOptions& out, std::string& error);
    // What --help prints.
    static std::string Usage();
};

}  // namespace app
