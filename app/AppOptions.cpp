#include "app/AppOptions.hpp"

#include <cstdlib>

namespace app {

bool AppOptions::Parse(int argc, char** argv, AppOptions& out, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string flag = argv[i];
        auto value = [&](std::string& v) {
            if (i + 1 >= argc) {
                error = flag + " needs a value";
                return false;
            }
            v = argv[++i];
            return true;
        };
        std::string v;
        if (flag == "--frames") {
            if (!value(v)) return false;
            char* end = nullptr;
            long n = std::strtol(v.c_str(), &end, 10);
            if (*end || n <= 0 || n > 100000000) {
                error = "--frames wants a whole number above 0, not '" + v + "'";
                return false;
            }
            out.frames = static_cast<int>(n);
        } else if (flag == "--screenshot") {
            if (!value(out.screenshot)) return false;
        } else if (flag == "--fixed-step") {
            if (!value(v)) return false;
            char* end = nullptr;
            double s = std::strtod(v.c_str(), &end);
            if (*end || !(s > 0 && s <= 1)) {
                error = "--fixed-step wants seconds between 0 and 1, not '" + v + "'";
                return false;
            }
            out.fixedStep = s;
        } else if (flag == "--level") {
            if (!value(v)) return false;
            char* end = nullptr;
            long n = std::strtol(v.c_str(), &end, 10);
            if (v.empty() || *end || n <= 0 || n > 1000) {
                error = "--level wants a level number, not '" + v + "'";
                return false;
            }
            out.level = static_cast<int>(n);
            out.levelGiven = true;
        } else {
            error = "unknown flag '" + flag +
                    "' (flags: --frames N, --screenshot PATH, --fixed-step S, --level N)";
            return false;
        }
    }
    return true;
}

}  // namespace app
