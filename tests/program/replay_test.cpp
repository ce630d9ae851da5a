/* vexel-replay: the lines it prints for a stream, and how it refuses bad input and fails on lost output. */
#include <gtest/gtest.h>

#include "replay_tool.h"

namespace {

/* Every sequence of the enhanced keyboard: right Ctrl and AltGr; Up with fake shifts and a
   repeat; Print Screen; Pause; Ctrl-Break. */
const char DECODER_STREAM[] =
    "e0 1d e0 9d   e0 38 e0 b8\n"
    "e0 2a e0 48 e0 48 e0 c8 e0 aa\n"
    "e0 2a e0 37 e0 b7 e0 aa\n"
    "e1 1d 45 e1 9d c5\n"
    "e0 46 e0 c6\n";

// The same in both modes, as these two events carry no key value. The first raw part begins with
// the releases of Print Screen: a release prints no line, so its bytes wait for the next one. The
// final e0 c6 has no line after it and is not shown.
const char PAUSE_AND_BREAK_LINES[] =
    "Pause pressed\n"
    "num=  0  st=0400       key=00000000  e0+80+37 e0+80+2a e1+1d e0+45 \n"
    "Control-Break pressed\n"
    "num=  0  st=0800       key=00000000  e1+80+1d e0+80+45 e0+46 \n"
    "\n0 keys now pressed: \n";

// Right Ctrl and AltGr print no line of their own, so their four groups lead the line of Up. The
// fake shift e0 2a is shown among the raw bytes but is not held: num stays 1 and st 0000. The
// repeat of Up prints a line again with the count unchanged.
const std::string DECODER_MODE1 =
    std::string("num=  1  st=0000       key=00674800  e0+1d e0+80+1d e0+38 e0+80+38 e0+2a e0+48 \n"
                "num=  1  st=0000       key=00674800  e0+48 \n"
                "num=  1  st=0000       key=00543700  e0+80+48 e0+80+2a e0+2a e0+37 \n") +
    PAUSE_AND_BREAK_LINES;

// Same stream and same raw parts as in mode 1. The key values differ: these keys have no
// character, so a zero is followed by the scan code.
const std::string DECODER_MODE2 =
    std::string("num=  1  st=0000       key=00000000 00000048  e0+1d e0+80+1d e0+38 e0+80+38 e0+2a "
                "e0+48 \n"
                "num=  1  st=0000       key=00000000 00000048  e0+48 \n"
                "num=  1  st=0000       key=00000000 00000037  e0+80+48 e0+80+2a e0+2a e0+37 \n") +
    PAUSE_AND_BREAK_LINES;

// Ends at Esc because left Ctrl and left Shift are held, so codes later in the stream leave no
// trace and the three keys are still down in the summary.
const char WORKED_EXAMPLE[] =
    "num=  1  st=0000  'a'  key=001e1e61  1e \n"
    "num=  1  st=0000  'b'  key=00303062  80+1e 30 \n"
    "num=  3  st=0005       key=0501011b  80+30 1d 2a 01 \n"
    "\n"
    "3 keys now pressed: 01 1d 2a \n";

struct replay_case {
    const char *name;
    std::vector<std::string> args;
    std::string input;
    bool use_stdin;
    std::string out;
};

const replay_case replay_cases[] = {
    {"decoder sequences, mode 1", {}, DECODER_STREAM, false, DECODER_MODE1},
    {"decoder sequences, mode 2", {"2"}, DECODER_STREAM, false, DECODER_MODE2},
    {"explicit mode 1 from standard input", {"1"}, DECODER_STREAM, true, DECODER_MODE1},
    {"worked example, quit inside the stream", {}, "1e 9e 30 b0 1d 2a 01 30 b0", true,
     WORKED_EXAMPLE},
    {"worked example in dump notation",
     {"1", "-"},
     "# what the user's key lines showed\n1e\n80+1e 30\n80+30 1d 2a 01\n",
     true,
     WORKED_EXAMPLE},
    {"unexpected codes and the report", {}, "59 d9", false,
     std::string("num=  1  st=0000       key=00595900  59 \n\n0 keys now pressed: \n"
                 "\n****** you found a bug ******\n\nlist of unexpected codes: 0159 8159 \n\n"
                 "please write down these codes and send email to me, thanks\n") +
         VEXEL_CONTACT + "\n"},
    {"empty stream", {}, "# nothing\n", false, "\n0 keys now pressed: \n"},
};

TEST(Replay, PrintsWhatTheTestProgramPrints)
{
    for (const replay_case &c : replay_cases) {
        run_result r = replay(c.args, c.input, c.use_stdin);
        EXPECT_EQ(r.status, 0) << c.name;
        // The replay prints key lines, summary and report but no banner or header, so the text is
        // compared without a start block.
        EXPECT_EQ(r.out, c.out) << c.name;
        EXPECT_EQ(r.err, "") << c.name;
    }
}

/* The raw parts of the key lines, pasted back, replay to the same lines. */
TEST(Replay, RawPartsOfKeyLinesReplayToTheSameLines)
{
    for (const char *mode : {"1", "2"}) {
        run_result first = replay({mode}, DECODER_STREAM);
        std::istringstream lines(first.out);
        std::string line, pasted;
        while (std::getline(lines, line)) {
            // Event lines and the summary have no key value and no raw part, so they are passed
            // over.
            size_t key = line.find("key=");
            if (key == std::string::npos)
                continue;
            // Two blanks divide the value from the raw part. The search starts at "key=" because
            // two blanks also occur earlier in the line; the two values of mode 2 have one blank
            // between them and do not stop it.
            size_t raw = line.find("  ", key);
            ASSERT_NE(raw, std::string::npos) << line;
            pasted += line.substr(raw + 2) + "\n";
        }
        // Makes sure that the pasted text really holds the Pause sequence, whose prefix reaches
        // over two groups.
        EXPECT_NE(pasted.find("e1+1d e0+45"), std::string::npos) << pasted;
        run_result again = replay({mode}, pasted);
        EXPECT_EQ(again.status, 0);
        // The last release, e0 c6, is missing from the pasted text. The output is still the same,
        // because Ctrl-Break is not counted as a held key.
        EXPECT_EQ(again.out, first.out) << pasted;
    }
}

std::string repeated(const std::string &piece, size_t times)
{
    std::string s;
    for (size_t i = 0; i < times; i++)
        s += piece;
    return s;
}

struct failure_case {
    const char *name;
    std::vector<std::string> args;
    // May hold any byte. The NUL case gives its length, 10, since the text would otherwise end at
    // the NUL, and splits the literal so that the digit 1 is not read as part of the octal escape.
    std::string input;
    const char *err_part; /* standard error must mention this */
};

// Bytes that cannot be printed are expected as \x escapes, and the token of 1 MiB cut short with
// dots. The last text has 5592415 pieces of 3 bytes, 29 bytes more than 16 MiB.
const failure_case failure_cases[] = {
    {"bad token", {}, "1e 9e\n# fine so far\n30 b0 zz 2a\n", "line 3: 'zz'"},
    {"bad token after a mode", {"2"}, "e0+1d e0+q1\n", "line 1: 'e0+q1'"},
    {"mode 3 does not replay", {"3"}, "1e\n", "mode 3"},
    {"too many arguments", {"1", "-", "x"}, "1e\n", "usage"},
    {"--check without OUTPUT", {"1", "--check"}, "", "usage"},
    {"a NUL inside a token", {}, std::string("30 3\0" "1 2a\n", 10), "line 1: '3\\x001' is"},
    {"control and escape bytes", {}, "1e\n\x1b[2J\x7f\xff\n", "line 2: '\\x1b[2J\\x7f\\xff' is"},
    {"CR line ends", {}, "1e # c\r9e\r\rzz\r", "line 4: 'zz'"},
    {"a huge token, cut", {}, "1e " + std::string(1 << 20, 'q'), "line 1: 'qqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqq...' is"},
    {"input past 16 MiB", {}, repeated("1e ", (16 << 20) / 3 + 10), "longer than 16 MiB"},
};

TEST(Replay, RefusesBadInputWithStatus2AndNoOutput)
{
    for (const failure_case &c : failure_cases) {
        // With the input on standard input the argument list stays as written, so --check has no
        // OUTPUT to read and is refused.
        run_result r = replay(c.args, c.input, true);
        EXPECT_EQ(r.status, 2) << c.name;
        // The first case has good codes before the bad token, so this holds only if the stream is
        // read to its end before a line is printed.
        EXPECT_EQ(r.out, "") << c.name;
        EXPECT_NE(r.err.find(c.err_part), std::string::npos) << c.name << ": " << r.err;
        // Keeps the message short even when the bad token is a megabyte long.
        EXPECT_LT(r.err.size(), 4096u) << c.name;
    }
    run_result missing = replay({"/nonexistent/stream.txt"}, "", true);
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.out, "");
    EXPECT_NE(missing.err.find("/nonexistent/stream.txt"), std::string::npos) << missing.err;
}

struct shell_case {
    const char *name;
    // Empty selects the endless pipe built in the test below. The --check case reads mode 1 output
    // as mode 2 on purpose: matching output would print nothing, and there would be nothing to
    // lose.
    std::string command; /* what follows the tool's path */
    // False where the command redirects or closes standard output itself.
    bool capture_out;
    const char *err_part;
};

/* Lost output is a failure, and no input source makes memory grow without bound. */
const shell_case shell_cases[] = {
    {"a full disk", " --help > /dev/full", false, "cannot write standard output"},
    {"a replay to a full disk", " - > /dev/full <<< '1e 9e'", false, "cannot write standard output"},
    {"--check to a full disk", std::string(" 2 --check ") + VEXEL_FIXTURES + "/mode1-dos.txt > /dev/full",
     false, "cannot write standard output"},
    {"standard output closed", " - >&- <<< '1e 9e'", false, "standard output is closed"},
    {"endless NUL bytes", " /dev/zero", true, "line 1: '\\x00\\x00"},
    {"endless valid codes", "", true, "longer than 16 MiB"},
};

TEST(Replay, FailsLoudlyOnLostOutputAndEndlessInput)
{
    for (const shell_case &c : shell_cases) {
        std::string tool = VEXEL_REPLAY;
        // yes never stops by itself, so the run ends only if the tool gives up at its limit. The
        // status of a pipe is that of its last command, which is the tool.
        std::string cmd = *c.command.c_str() == '\0' ? "yes '1e 9e' | " + tool : tool + c.command;
        // The here-strings (<<<) need bash, as a plain sh may not know them. The command stands in
        // double quotes, so those in the table use single quotes.
        run_result r = shell("bash -c \"" + cmd + "\"", c.capture_out);
        EXPECT_EQ(r.status, 2) << c.name << ": " << r.err;
        EXPECT_EQ(r.out, "") << c.name;
        EXPECT_NE(r.err.find(c.err_part), std::string::npos) << c.name << ": " << r.err;
        EXPECT_LT(r.err.size(), 4096u) << c.name;
    }
}

} /* namespace */
