/* vexel-replay's reader: raw codes and dump groups, and the line and token it names for one that does not read. */
#include <gtest/gtest.h>

#include "replay_parse.h"

namespace {

// Runs texts through replay_parse and checks the raw bytes that come out, or the line and token
// named when a text is refused. Two tables drive two loops: parse_cases holds readable texts with
// their bytes, bad_cases holds texts with one bad token.
struct parse_case {
    const char *text;
    // In dump groups 80+ marks a release, so 80+1e is the byte 9e, and e0+ or e1+ stands for a
    // prefix byte. An e1 prefix covers two codes: in "e1+1d e0+45" the second mark adds no byte,
    // and the result is e1 1d 45.
    std::vector<uint8_t> bytes;
};

/* A mark whose count is already pending stands for no new prefix byte. */
const parse_case parse_cases[] = {
    {"", {}},
    {"1e 9e", {0x1e, 0x9e}},
    {"E0 1D fa FF", {0xe0, 0x1d, 0xfa, 0xff}},
    {"e0+1d", {0xe0, 0x1d}},
    {"80+1e", {0x9e}},
    {"e0+80+1d", {0xe0, 0x9d}},
    {"E0+80+1D", {0xe0, 0x9d}},
    {"e1+1d e0+45", {0xe1, 0x1d, 0x45}},
    {"e1+1d e0+45 e1+80+1d e0+80+45", {0xe1, 0x1d, 0x45, 0xe1, 0x9d, 0xc5}},
    {"e0+2a e0+48 e0+80+48 e0+80+2a", {0xe0, 0x2a, 0xe0, 0x48, 0xe0, 0xc8, 0xe0, 0xaa}},
    {"e0+1d e1+1d", {0xe0, 0x1d, 0xe1, 0x1d}},
    {"e1+1d e1+1d", {0xe1, 0x1d, 0xe1, 0x1d}},
    {"e1+1d 45", {0xe1, 0x1d, 0x45}},
    {"e0 e0+1d", {0xe0, 0x1d}},
    {"e0 e1+1d e0+45", {0xe0, 0xe1, 0x1d, 0x45}},
    {"e1+fa e0+45", {0xe1, 0xfa, 0x45}},
    {"ff e0+ff", {0xff, 0xe0, 0xff}},
    {"e0+1d\n\ne0+80+1d\n", {0xe0, 0x1d, 0xe0, 0x9d}},
    {"1e # a comment 2a\n\t30#tight\r\n# whole line\n b0", {0x1e, 0x30, 0xb0}},
    {"1e # CR ends a comment too\r9e\r\r30 # and CR LF\r\nb0", {0x1e, 0x9e, 0x30, 0xb0}},
};

TEST(ReplayParse, RawCodesAndDumpGroups)
{
    for (const parse_case &c : parse_cases) {
        std::vector<uint8_t> got;
        // Made anew for each text, so that nothing left by one case can make the next one pass.
        replay_error error{0, ""};
        EXPECT_TRUE(replay_parse(c.text, got, error)) << c.text;
        EXPECT_EQ(got, c.bytes) << c.text;
    }
}

struct bad_case {
    const char *text;
    int line;
    // The whole group is named, not the part that is wrong. After a mark the code must be below
    // 80, which rules out e0+9d; 80+60 is refused as well, as it would make e0, a prefix byte.
    const char *token;
};

const bad_case bad_cases[] = {
    {"1e\nxyz", 2, "xyz"},
    {"1", 1, "1"},
    {"1e 2a3", 1, "2a3"},
    {"# 1e\n\n0x1e", 3, "0x1e"},
    {"e0+", 1, "e0+"},
    {"e2+1d", 1, "e2+1d"},
    {"e0+e1", 1, "e0+e1"},
    {"e0+9d", 1, "e0+9d"},
    {"80+60", 1, "80+60"},
    {"80+e0", 1, "80+e0"},
    {"e0+80+", 1, "e0+80+"},
    {"1e+2a", 1, "1e+2a"},
    {"1e # old Mac line ends\r9e\rzz", 3, "zz"},
    {"1e\r\n9e\r\nzz", 3, "zz"},
};

TEST(ReplayParse, NamesTheLineAndTheBadToken)
{
    for (const bad_case &c : bad_cases) {
        std::vector<uint8_t> got;
        replay_error error{0, ""};
        EXPECT_FALSE(replay_parse(c.text, got, error)) << c.text;
        EXPECT_EQ(error.line, c.line) << c.text;
        EXPECT_EQ(error.token, c.token) << c.text;
    }
}

} /* namespace */
