// What random and hostile content files do to the JSON reader: every failure is a problem that
// names the file and the place, nothing throws, blocks or converts out of range.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "engine/data/Json.hpp"

using namespace eng;
namespace fs = std::filesystem;

namespace {

// A fresh folder under the temporary folder, removed afterwards.
class TempFolder {
public:
    // The process id keeps parallel runs apart and the counter keeps folders within one run apart.
    // Clearing the path first removes what an earlier process with the same id may have left.
    TempFolder() {
        static int count = 0;
        root_ = fs::temp_directory_path() /
                ("laoyeji-json-" + std::to_string(getpid()) + "-" + std::to_string(count++));
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    ~TempFolder() {
        // The overload with an error code does not throw on a failed removal; an exception leaving
        // a destructor would end the whole test program.
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    std::string operator/(const std::string& name) const { return (root_ / name).string(); }

private:
    fs::path root_;
};

}  // namespace

TEST(JsonBadInputTest, EveryParseFailureNamesLineAndColumn) {
    struct Case {
        const char* text;
        const char* where;
    };
    // The place is where reading broke off. An overflowing number is reported at its first
    // character, so 1E400 is column 22, while the cut-off word "tru" is reported at the brace that
    // follows it, column 6. Empty text fails at the very start, and a second value after a
    // complete one fails where it begins.
    for (const Case& c : {
             Case{"{\n  \"doubleClickTime\": 1E400\n}", "line 2, column 22"},
             Case{"[1, -1e999]", "line 1, column 5"},
             Case{"{\"a\":\n\n  tru}", "line 3, column 6"},
             Case{"", "line 1, column 1"},
             Case{"{} {}", "line 1, column 4"},
         }) {
        Problems p;
        const JsonFile f = ParseJson(c.text, "content/x.json", p);
        EXPECT_FALSE(f.ok()) << c.text;
        ASSERT_EQ(p.size(), 1u) << c.text << "\n" << p.Report();
        EXPECT_TRUE(p.Contains(std::string("content/x.json: not valid JSON at ") + c.where))
            << c.text << "\n"
            << p.Report();
    }
}

TEST(JsonBadInputTest, OnlySmallRegularFilesAreRead) {
    TempFolder dir;
    fs::create_directories(dir / "folder.json");
    // Opening a pipe for reading normally waits for a writer, and none ever comes here. The loader
    // has to look at the file type first or this test would hang.
    ASSERT_EQ(mkfifo((dir / "pipe.json").c_str(), 0600), 0);
    {
        // The text is valid JSON and only 15 bytes over the limit, so size alone can be the reason
        // for refusing it. The inner block closes the stream, which writes everything out before
        // the file is read.
        std::ofstream big(dir / "big.json", std::ios::binary);
        big << "{\"AppName\": \"" << std::string(kMaxJsonFileBytes, 'x') << "\"}";
    }
    std::ofstream(dir / "fine.json") << "{\"a\": 1}";
    struct Case {
        const char* name;
        const char* message;  // empty: read fine
    };
    for (const Case& c :
         {Case{"folder.json", "content/folder.json: is a folder, not a file"},
          Case{"pipe.json", "content/pipe.json: is not a regular file"},
          Case{"big.json", "content/big.json: is "},
          Case{"missing.json", "content/missing.json: cannot be read"}, Case{"fine.json", ""}}) {
        Problems p;
        // The first path is the one opened, the second is the name used in problems. That is why
        // the messages start with "content/" although the files lie in the temporary folder.
        const JsonFile f = LoadJsonFile(dir / c.name, std::string("content/") + c.name, p);
        if (*c.message == '\0') {
            EXPECT_TRUE(f.ok() && p.empty()) << c.name << "\n" << p.Report();
            continue;
        }
        EXPECT_FALSE(f.ok()) << c.name;
        ASSERT_EQ(p.size(), 1u) << c.name << "\n" << p.Report();
        EXPECT_TRUE(p.Contains(c.message)) << c.name << "\n" << p.Report();
    }
    Problems p;
    // The limit is a constant turned into text at run time, so this part of the message is checked
    // apart from the table.
    LoadJsonFile(dir / "big.json", "content/big.json", p);
    EXPECT_TRUE(p.Contains(std::to_string(kMaxJsonFileBytes) + " a content file may have"))
        << p.Report();
}

// Numbers at and beyond the edges of what they are read into: one clear problem each, with
// the number as written, and the fallback.
TEST(JsonBadInputTest, NumbersBeyondTheirTypeOrRangeAreRefused) {
    Problems p;
    // All of these numbers are valid JSON, so parsing succeeds; the refusals come only when a
    // field is read as a narrower type.
    const JsonFile f = ParseJson(R"({"max": 18446744073709551615, "big": 9223372036854775808,
                                     "neg": -2147483649, "ok": -2147483648, "top": 2147483647,
                                     "huge": 1e308, "tiny": -1e39, "fine": 2.5,
                                     "mode": 18446744073709551615})",
                                 "content/n.json", p);
    ASSERT_TRUE(f.ok()) << p.Report();
    const auto root = JsonField::Root(f, p);
    struct IntCase {
        const char* key;
        int expected;
        const char* message;  // empty: no problem
    };
    for (const IntCase& c : {
             // These are the largest unsigned 64-bit value, one past the largest signed 64-bit
             // value and one below the smallest int. A plain conversion would wrap the first to -1
             // instead of giving the fallback 7.
             IntCase{"max", 7, "$.max: number 18446744073709551615 out of range"},
             IntCase{"big", 7, "$.big: number 9223372036854775808 out of range"},
             IntCase{"neg", 7, "$.neg: number -2147483649 out of range"},
             IntCase{"ok", std::numeric_limits<int>::min(), ""},
             IntCase{"top", std::numeric_limits<int>::max(), ""},
         }) {
        Problems q;
        // The field is built again around the same raw value with its own problem list, so the
        // count below belongs to this one key. The list is passed by pointer and has to outlive
        // the field.
        const JsonField field(root[c.key].raw(), "content/n.json", root[c.key].path(), &q);
        EXPECT_EQ(field.Int(7), c.expected) << c.key;
        EXPECT_EQ(q.size(), *c.message ? 1u : 0u) << c.key << "\n" << q.Report();
        if (*c.message) {
            EXPECT_TRUE(q.Contains(c.message)) << c.key << "\n" << q.Report();
        }
    }
    Problems q;
    const JsonField huge(root["huge"].raw(), "content/n.json", "$.huge", &q);
    const JsonField tiny(root["tiny"].raw(), "content/n.json", "$.tiny", &q);
    const JsonField fine(root["fine"].raw(), "content/n.json", "$.fine", &q);
    const JsonField mode(root["mode"].raw(), "content/n.json", "$.mode", &q);
    // 1e308 fits a double but not a float, whose largest value is about 3.4e38, so the fallback is
    // returned.
    EXPECT_EQ(huge.Float(0.5f), 0.5f);
    EXPECT_EQ(tiny.Float(0.5f), 0.5f);
    EXPECT_EQ(fine.Float(0.5f), 2.5f);
    // A value outside the limits is replaced by the fallback 1, not clamped to 2. The limits
    // themselves are allowed, as the next line shows with 2.5 as the lower one.
    EXPECT_EQ(fine.FloatIn(0.f, 2.f, 1.f), 1.f);
    EXPECT_EQ(fine.FloatIn(2.5f, 3.f, 1.f), 2.5f);
    // An enum may be given as a number, which is then an index into the list. This one is far past
    // the two names, so the fallback index 1 is returned.
    EXPECT_EQ(mode.Enum({"a", "b"}, 1), 1);
    // One problem each for huge, tiny, the first FloatIn and mode; the two good reads of fine add
    // nothing.
    EXPECT_EQ(q.size(), 4u) << q.Report();
    for (const char* m :
         {"content/n.json: $.huge: number 1e+308 out of range",
          "$.tiny: number -1e+39 out of range", "$.fine: number 2.5 out of range (0 to 2)",
          "$.mode: value 18446744073709551615 out of range"})
        EXPECT_TRUE(q.Contains(m)) << m << "\n" << q.Report();
}
