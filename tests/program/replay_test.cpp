/* vexel-replay: reading raw codes and dump groups, and the lines it prints for a stream. */
#include <gtest/gtest.h>

#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "replay_parse.h"

namespace {

struct parse_case {
    const char *text;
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
        replay_error error{0, ""};
        EXPECT_TRUE(replay_parse(c.text, got, error)) << c.text;
        EXPECT_EQ(got, c.bytes) << c.text;
    }
}

struct bad_case {
    const char *text;
    int line;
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

struct run_result {
    std::string out, err;
    int status;
};

std::string slurp(const std::string &path)
{
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

/* Runs a shell command line; standard error is captured, standard output too unless redirected. */
run_result shell(const std::string &command, bool capture_out = true)
{
    char dir[] = "/tmp/vexel-replay-test.XXXXXX";
    if (mkdtemp(dir) == nullptr)
        abort();
    std::string out = std::string(dir) + "/out", err = std::string(dir) + "/err";
    std::string cmd = "(" + command + ")" + (capture_out ? " > " + out : "") + " 2> " + err;
    int ws = system(cmd.c_str());
    run_result r{capture_out ? slurp(out) : "", slurp(err), WIFEXITED(ws) ? WEXITSTATUS(ws) : -1};
    unlink(out.c_str());
    unlink(err.c_str());
    rmdir(dir);
    return r;
}

/* Runs the built tool; input goes to a file given as FILE, or to standard input. */
run_result replay(const std::vector<std::string> &args, const std::string &input, bool use_stdin = false)
{
    char in[] = "/tmp/vexel-replay-in.XXXXXX";
    int fd = mkstemp(in);
    if (fd < 0)
        abort();
    close(fd);
    std::ofstream(in, std::ios::binary) << input;
    std::string cmd = VEXEL_REPLAY;
    for (const std::string &a : args)
        cmd += " '" + a + "'";
    cmd += (use_stdin ? " < " : " ") + std::string(in);
    run_result r = shell(cmd);
    unlink(in);
    return r;
}

/* Every sequence of the enhanced keyboard: right Ctrl and AltGr; Up with fake shifts and a
   repeat; Print Screen; Pause; Ctrl-Break. */
const char DECODER_STREAM[] =
    "e0 1d e0 9d   e0 38 e0 b8\n"
    "e0 2a e0 48 e0 48 e0 c8 e0 aa\n"
    "e0 2a e0 37 e0 b7 e0 aa\n"
    "e1 1d 45 e1 9d c5\n"
    "e0 46 e0 c6\n";

const char PAUSE_AND_BREAK_LINES[] =
    "Pause pressed\n"
    "num=  0  st=0400       key=00000000  e0+80+37 e0+80+2a e1+1d e0+45 \n"
    "Control-Break pressed\n"
    "num=  0  st=0800       key=00000000  e1+80+1d e0+80+45 e0+46 \n"
    "\n0 keys now pressed: \n";

const std::string DECODER_MODE1 =
    std::string("num=  1  st=0000       key=00674800  e0+1d e0+80+1d e0+38 e0+80+38 e0+2a e0+48 \n"
                "num=  1  st=0000       key=00674800  e0+48 \n"
                "num=  1  st=0000       key=00543700  e0+80+48 e0+80+2a e0+2a e0+37 \n") +
    PAUSE_AND_BREAK_LINES;

const std::string DECODER_MODE2 =
    std::string("num=  1  st=0000       key=00000000 00000048  e0+1d e0+80+1d e0+38 e0+80+38 e0+2a "
                "e0+48 \n"
                "num=  1  st=0000       key=00000000 00000048  e0+48 \n"
                "num=  1  st=0000       key=00000000 00000037  e0+80+48 e0+80+2a e0+2a e0+37 \n") +
    PAUSE_AND_BREAK_LINES;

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
            size_t key = line.find("key=");
            if (key == std::string::npos)
                continue;
            size_t raw = line.find("  ", key);
            ASSERT_NE(raw, std::string::npos) << line;
            pasted += line.substr(raw + 2) + "\n";
        }
        EXPECT_NE(pasted.find("e1+1d e0+45"), std::string::npos) << pasted;
        run_result again = replay({mode}, pasted);
        EXPECT_EQ(again.status, 0);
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
    std::string input;
    const char *err_part; /* standard error must mention this */
};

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
        run_result r = replay(c.args, c.input, true);
        EXPECT_EQ(r.status, 2) << c.name;
        EXPECT_EQ(r.out, "") << c.name;
        EXPECT_NE(r.err.find(c.err_part), std::string::npos) << c.name << ": " << r.err;
        EXPECT_LT(r.err.size(), 4096u) << c.name;
    }
    run_result missing = replay({"/nonexistent/stream.txt"}, "", true);
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.out, "");
    EXPECT_NE(missing.err.find("/nonexistent/stream.txt"), std::string::npos) << missing.err;
}

struct shell_case {
    const char *name;
    std::string command; /* what follows the tool's path */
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
        std::string cmd = *c.command.c_str() == '\0' ? "yes '1e 9e' | " + tool : tool + c.command;
        run_result r = shell("bash -c \"" + cmd + "\"", c.capture_out);
        EXPECT_EQ(r.status, 2) << c.name << ": " << r.err;
        EXPECT_EQ(r.out, "") << c.name;
        EXPECT_NE(r.err.find(c.err_part), std::string::npos) << c.name << ": " << r.err;
        EXPECT_LT(r.err.size(), 4096u) << c.name;
    }
}

/* --check: a recorded output compared with its own replay. */
std::string fixture(const char *name)
{
    return slurp(std::string(VEXEL_FIXTURES) + "/" + name);
}

/* text with each (from, to) pair replaced once; from must be there. */
std::string edited(std::string text, const std::vector<std::pair<std::string, std::string>> &edits)
{
    for (const auto &e : edits) {
        size_t at = text.find(e.first);
        if (at == std::string::npos)
            return "edit not applicable: " + e.first;
        text.replace(at, e.first.size(), e.second);
    }
    return text;
}

std::string replaced_all(std::string text, const std::string &from, const std::string &to)
{
    for (size_t at; (at = text.find(from)) != std::string::npos;)
        text.replace(at, from.size(), to);
    return text;
}

const std::string MODE1 = fixture("mode1-dos.txt"), MODE2 = fixture("mode2-dos.txt"),
                  SPEED2 = fixture("speed-mode2-dos.txt");
const std::string MODE1_A = "num=  1  st=0000  'a'  key=001e1e61  1e \r\n";
const std::string MODE1_B = "num=  1  st=0000  'b'  key=00303062  80+1e 30 \r\n";
const std::string MODE1_ESC = "num=  3  st=0005       key=0501011b  80+30 1d 2a 01 \r\n";
const std::string UNEXPECTED_REPORT =
    "\r\n****** you found a bug ******\r\n\r\nlist of unexpected codes: 0159 8159 \r\n\r\n"
    "please write down these codes and send email to me, thanks\r\nvexel maintainers <bugs@vexel.invalid>\r\n";
const std::string WITH_REPORT = edited(
    MODE1, {{MODE1_A, "num=  1  st=0000       key=00595900  59 \r\n" + MODE1_A},
            {"key=001e1e61  1e ", "key=001e1e61  80+59 1e "},
            {"01 1d 2a \r\n", "01 1d 2a \r\n" + UNEXPECTED_REPORT}});

struct check_case {
    const char *name;
    std::vector<std::string> args;
    std::string output;
    int status;
    const char *out_part; /* standard output must hold this; "" for empty */
};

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
    ASSERT_NE(MODE1.find("\r\n"), std::string::npos);
    for (const check_case &c : check_cases) {
        run_result r = replay(c.args, c.output);
        EXPECT_EQ(r.status, c.status) << c.name << "\n" << r.out << r.err;
        if (*c.out_part == '\0')
            EXPECT_EQ(r.out, "") << c.name;
        else
            EXPECT_NE(r.out.find(c.out_part), std::string::npos) << c.name << ": " << r.out;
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
