/*
 * Turns the command line into an AppOptions in one pass from left to right. Parse matches a flag,
 * lets a local helper take the argument after it where a value is needed, checks the text and
 * writes the result into the caller's struct. The first bad argument ends the pass with a message,
 * and what earlier flags stored stays in the struct.
 */
#include "app/AppOptions.hpp"

#include <cstdlib>

namespace app {

bool AppOptions::Parse(int argc, char** argv, AppOptions& out, std::string& error) {
    // Starts at 1 because argv[0] is the program's name. A repeated flag overwrites the earlier
    // value, so "--level 3 --level 5" gives 5.
    for (int i = 1; i < argc; ++i) {
        std::string flag = argv[i];
        // Moves the loop's own i forward, so the value is not read again as a flag. The next
        // argument is taken whatever it looks like, even "--help".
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
            // *end is not zero when text is left over, so "12x" fails; empty text converts to 0
            // and fails n <= 0. The upper limit keeps the cast to int in range, also for
            // overflowing input, which strtol clamps.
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
            // The range test is negated as a whole so that NaN, which fails both comparisons, is
            // refused too.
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
            // Tells "--level 1" apart from the default level 1; main passes it on to
            // GameSession::UseProgress.
            out.levelGiven = true;
        } else if (flag == "--data") {
            if (!value(out.dataDir)) return false;
            if (out.dataDir.empty()) {
                error = "--data wants a folder, not an empty text";
                return false;
            }
        } else if (flag == "--help" || flag == "-h") {
            // Does not end the pass: a bad flag after --help still makes Parse fail.
            out.help = true;
        } else if (flag == "--version") {
            out.version = true;
        } else {
            error = "unknown flag '" + flag +
                    "' (flags: --frames N, --screenshot PATH, --fixed-step S, --level N, "
                    "--data DIR, --help, --version)";
            return false;
        }
    }
    return true;
}

std::string AppOptions::Usage() {
    return "用法: laoyeji [选项]\n"
           "老爷机：一台旧电脑上的解谜游戏。不带选项即开机游戏。\n"
           "\n"
           "  --level N          从第 N 关开始\n"
           "  --data DIR         从 DIR 读取游戏数据（DIR/content 与 DIR/assets）\n"
           "  --frames N         运行 N 帧后退出（供工具和测试使用）\n"
           "  --screenshot PATH  退出前把最后一帧存为 PNG\n"
           "  --fixed-step S     每帧固定前进 S 秒\n"
           "  --help             显示本说明\n"
           "  --version          显示版本\n"
           "\n"
           "F11 或 Alt+Enter 切换全屏；任务栏的“关机”按钮退出。\n";
}

}  // namespace app
