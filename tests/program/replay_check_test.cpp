/* vexel-replay --check: a recorded output compared with its own replay. */
#include <gtest/gtest.h>

#include "replay_tool.h"

namespace {

/* A DOS run's recorded output, from the fixtures folder. */
std::string fixture(const char *name)
{
    return slurp(std::string(VEXEL_FIXTURES) + "/" + name);
}

/* text with each (from, to) pair replaced once; from must be there. */
std::string edited(std::string text, const std::vector<std::pair<std::string, std::string>> &edits)
{
    // The edits run in order, each on the result of the one before, and change the first match
    // only. A later pair may therefore match text that an earlier one put in.
    for (const auto &e : edits) {
        size_t at = text.find(e.first);
        // The tables are built before a test runs, so a pair that does not match cannot be
        // reported as a failure here. The message takes the place of the text and turns up in the
        // case that uses it.
        if (at == std::string::npos)
            return "edit not applicable: " + e.first;
        text.replace(at, e.first.size(), e.second);
    }
    return text;
}

std::string replaced_all(std::string text, const std::string &from, const std::string &to)
{
    // Each search starts again at the beginning, so from must not be empty and to must not contain
    // from, or the loop would not end.
    for (size_t at; (at = text.find(from)) != std::string::npos;)
        text.replace(at, from.size(), to);
    return text;
}

// Objects in one source file are initialised in the order they are written, so these must stay
// above WITH_REPORT and check_cases, which are made from them.
const std::string MODE1 = fixture("mode1-dos.txt"), MODE2 = fixture("mode2-dos.txt"),
                  SPEED2 = fixture("speed-mode2-dos.txt");
// Must match the recorded file to the byte, with the blank before the line end and the CR LF,
// since the edits search for these lines.
const std::string MODE1_A = "num=  1  st=0000  'a'  key=001e1e61  1e \r\n";
const std::string MODE1_B = "num=  1  st=0000  'b'  key=00303062  80+1e 30 \r\n";
const std::string MODE1_ESC = "num=  3  st=0005       key=0501011b  80+30 1d 2a 01 \r\n";
const std::string UNEXPECTED_REPORT =
    "\r\n****** you found a bug ******\r\n\r\nlist of unexpected codes: 0159 8159 \r\n\r\n"
    "please write down these codes and send email to me, thanks\r\nvexel maintainers <bugs@vexel.invalid>\r\n";
// Adds an unexpected key 59 to the run in three places that must agree: its press gets a key line
// before A's, its release 80+59 joins the raw bytes of A's line, and the report with 0159 and 8159
// follows the summary.
const std::string WITH_REPORT = edited(
    MODE1, {{MODE1_A, "num=  1  st=0000       key=00595900  59 \r\n" + MODE1_A},
            {"key=001e1e61  1e ", "key=001e1e61  80+59 1e "},
            {"01 1d 2a \r\n", "01 1d 2a \r\n" + UNEXPECTED_REPORT}});

struct check_case {
    const char *name;
    // Without a mode number the output is checked as mode 1.
    std::vector<std::string> args;
    std::string output;
    // 0 when the output agrees with its replay, 1 when lines differ. An output that cannot be read
    // gives 2, which has a test of its own below.
    int status;
    const char *out_part; /* standard output must hold this; "" for empty */
};

// The cases mark what a check forgives: line ends, compiler and contact, speed counts, and an
// output cut short as long as the part that is there agrees. Bytes may also arrive while a line is
// being printed. A's line may then show 1e 80+1e 30 with num=0, the state after the release and
// before 30, and B's line has no raw bytes. A state that fits none of those bytes, such as
// st=0001, is still a difference.
const check_case check_cases[] = {
    {"mode 1 from DOS, CR LF", {"--check"}, MODE1, 0, ""},
    {"mode 2 from DOS", {"2", "--check"}, MODE2, 0, ""},
    {"LF line ends", {"1", "--check"}, replaced_all(MODE1, "\r\n", "\n"), 0, ""},
    {"CR line ends", {"1", "--check"}, replaced_all(MODE1, "\r\n", "\r"), 0, ""},
    {"another compiler and contact", {"1", "--check"},
     edited(MODE1, {{"g++ version 0xc02, 16 bit", "clang version 0x1200, 64 bit"},
                    {"<bugs@vexel.invalid>", "<keys@example.invalid>"}}),
     0, ""},
    {"B's bytes came in while A's line was printed", {"1", "--check"},
     edited(MODE1, {{MODE1_A, "num=  0  st=0000  'a'  key=001e1e61  1e 80+1e 30 \r\n"},
                    {MODE1_B, "num=  1  st=0000  'b'  key=00303062  \r\n"}}),
     0, ""},
    {"Num Lock on at the start", {"1", "--check"},
     edited(MODE1, {{"st=0000  'a'  key=001e", "st=0080  'a'  key=801e"},
                    {"st=0000  'b'  key=0030", "st=0080  'b'  key=8030"},
                    {"st=0005       key=05", "st=0085       key=85"}}),
     0, ""},
    {"the run cut short in a key line", {"1", "--check"}, MODE1.substr(0, MODE1.find("1d 2a")), 0, ""},
    {"the run cut short in the summary", {"1", "--check"}, MODE1.substr(0, MODE1.size() - 6), 0, ""},
    {"the run cut short in a wrong summary", {"1", "--check"},
     edited(MODE1, {{"3 keys now pressed: 01 1d", "2 keys now pressed: 01 1d"}}).substr(0, MODE1.size() - 6),
     1, "line 14 expected: 2 keys now pressed: 01"},
    {"unexpected codes reported", {"1", "--check"}, WITH_REPORT, 0, ""},
    {"a speed test from DOS", {"2", "--check"}, SPEED2, 0, ""},
    {"a speed test with other counts", {"2", "--check"}, edited(SPEED2, {{"0 keys were hit (100000, 111", "7 keys were hit (100000, 2"}}),
     0, ""},
    {"a speed line of another form", {"2", "--check"}, edited(SPEED2, {{"(100000, 111 millisecs)", "(100001, 111 millisecs)"}}),
     1, "line 11 expected: 0 keys were hit (100001, 111 millisecs)"},
    {"a key value changed", {"1", "--check"}, edited(MODE1, {{"key=00303062", "key=00303162"}}), 1,
     "line 11 expected: num=  1  st=0000  'b'  key=00303162  80+1e 30 \n"
     "line 11 replayed: num=  1  st=0000  'b'  key=00303062  80+1e 30 \n1 of 14 lines differ\n"},
    {"mode 2 output checked as mode 1", {"1", "--check"}, MODE2, 1, "3 of 14 lines differ"},
    {"a shift state that no byte of the overrun gives", {"1", "--check"},
     edited(MODE1, {{MODE1_A, "num=  1  st=0001  'a'  key=001e1e61  1e 80+1e 30 \r\n"},
                    {MODE1_B, "num=  1  st=0000  'b'  key=00303062  \r\n"}}),
     1, "line 10 expected"},
    {"a line shows fewer bytes than its key needs", {"1", "--check"},
     edited(MODE1, {{MODE1_B, "num=  1  st=0000  'b'  key=00303062  80+1e \r\n"},
                    {"key=0501011b  80+30", "key=0501011b  30 80+30"}}),
     1, "line 11 expected"},
    {"the summary missing", {"1", "--check"}, MODE1.substr(0, MODE1.rfind("3 keys")), 1,
     "line 14 expected: (no line)\nline 14 replayed: 3 keys now pressed: 01 1d 2a \n"},
    {"unexpected codes changed", {"1", "--check"}, edited(WITH_REPORT, {{"0159 8159", "0159 8158"}}), 1,
     "expected: list of unexpected codes: 0159 8158 "},
    {"a key line broken off", {"1", "--check"}, edited(MODE1, {{MODE1_B, "num=  1\r\n"}}), 1,
     "line 11 expected: num=  1\n"},
    {"a control byte in a line is shown escaped", {"1", "--check"},
     edited(MODE1, {{"Keyboard interrupt", "Keyboard\x1b[2J interrupt"}}), 1,
     "expected: Keyboard\\x1b[2J interrupt installed."},
};

TEST(ReplayCheck, ComparesAnOutputWithItsReplay)
{
    // Had the fixture lost its CR LF line ends, for example in a checkout that converts them, the
    // line end cases would test nothing and the edits would not match.
    ASSERT_NE(MODE1.find("\r\n"), std::string::npos);
    for (const check_case &c : check_cases) {
        run_result r = replay(c.args, c.output);
        EXPECT_EQ(r.status, c.status) << c.name << "\n" << r.out << r.err;
        // Empty needs its own branch: find("") succeeds at position 0 in any string, so the search
        // below would accept any output.
        if (*c.out_part == '\0')
            EXPECT_EQ(r.out, "") << c.name;
        else
            EXPECT_NE(r.out.find(c.out_part), std::string::npos) << c.name << ": " << r.out;
        // Differences are the result of the check and go to standard output; standard error is
        // kept for runs that fail.
        EXPECT_EQ(r.err, "") << c.name;
    }
}

TEST(ReplayCheck, AnUnreadableRawPartIsAnError)
{
    run_result r = replay({"1", "--check"}, edited(MODE1, {{"80+1e 30", "80+1e zz"}}));
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("line 11: 'zz'"), std::string::npos) << r.err;
}

} /* namespace */
