// The build's atlas packer (tools/AtlasPack.cpp), run for real on the game's content: a pack
// it cannot finish writing (the file size limit stops it part way) leaves the previous pack
// whole, and a write it cannot make is said, naming the file, with a failing exit status.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

struct ToolRun {
    int exitStatus = -1;  // -1 when it did not exit on its own
    int signal = 0;       // the signal that ended it
    std::string output;
};

// `sizeLimit` bytes at most per file written (0: no limit); past it a write fails when
// `refuseQuietly`, and the process is killed otherwise (as a crash would end it).
ToolRun Pack(const fs::path& out, size_t sizeLimit, bool refuseQuietly) {
    ToolRun r;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return r;
    const std::string content = std::string(LAOYEJI_SOURCE_DIR) + "/content";
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipeEnds[1], 1);
        dup2(pipeEnds[1], 2);
        close(pipeEnds[0]);
        if (sizeLimit) {
            const rlimit limit{sizeLimit, sizeLimit};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        const rlimit noCore{0, 0};  // a killed run leaves no core file behind
        setrlimit(RLIMIT_CORE, &noCore);
        signal(SIGXFSZ, refuseQuietly ? SIG_IGN : SIG_DFL);
        execl(LAOYEJI_ATLASPACK, LAOYEJI_ATLASPACK, content.c_str(), LAOYEJI_ASSET_DIR, out.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeEnds[1]);
    char buf[512];
    ssize_t n;
    while ((n = read(pipeEnds[0], buf, sizeof buf)) > 0)
        r.output.append(buf, size_t(n));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFEXITED(status)) r.exitStatus = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) r.signal = WTERMSIG(status);
    return r;
}

int Temporaries(const fs::path& folder) {
    int n = 0;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().filename().string().find(".tmp-") != std::string::npos) ++n;
    return n;
}

}  // namespace

TEST(AtlasPackTool, AnUnfinishedWriteLeavesThePreviousPackWholeAndIsSaid) {
    std::string tmpl = (fs::temp_directory_path() / "laoyeji-atlaspack-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    const fs::path dir = tmpl;
    const fs::path out = dir / "atlas-pack.json";
    const std::string built = ReadFile(fs::path(LAOYEJI_ASSET_DIR) / "atlas-pack.json");
    ASSERT_GT(built.size(), 4096u) << "the limit below must cut the pack part way";
    const std::string previous = R"({"version": 1, "note": "the previous build's pack"})";

    struct Case {
        const char* what;
        size_t sizeLimit;
        bool refuseQuietly;
        int exitStatus;
        bool killed;
    };
    const Case cases[] = {
        {"written whole", 0, false, 0, false},
        {"a write refused part way", 4096, true, 1, false},
        {"killed part way", 4096, false, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& e : fs::directory_iterator(dir))
            fs::remove(e.path());
        std::ofstream(out, std::ios::binary) << previous;
        const ToolRun r = Pack(out, c.sizeLimit, c.refuseQuietly);
        EXPECT_EQ(r.exitStatus, c.exitStatus) << r.output;
        EXPECT_EQ(r.signal != 0, c.killed) << r.output;
        if (c.exitStatus == 0) {
            EXPECT_EQ(ReadFile(out), built) << "the same pack as the build's";
        } else {
            EXPECT_EQ(ReadFile(out), previous) << "never half a new pack";
        }
        if (c.exitStatus == 1) {
            EXPECT_NE(r.output.find(out.string()), std::string::npos) << r.output;
        }
        // A refused write cleans up after itself; only a killed one leaves its temporary file
        // (for the game's own save, the next start sweeps it away).
        if (!c.killed) {
            EXPECT_EQ(Temporaries(dir), 0);
        }
    }

    // A folder that is not there: said, naming the file.
    const fs::path nowhere = dir / "missing" / "atlas-pack.json";
    const ToolRun r = Pack(nowhere, 0, false);
    EXPECT_EQ(r.exitStatus, 1) << r.output;
    EXPECT_NE(r.output.find(nowhere.string()), std::string::npos) << r.output;
    fs::remove_all(dir);
}
