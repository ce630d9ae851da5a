/* The test driver's line modes: start-up, mode selection, key and event lines, summary, report. */
#include <gtest/gtest.h>

#include <regex>

#include "child.h"
#include "driver.h"
#include "expected.h"
#include "sim.h"

namespace {

// Runs the test driver on scripted input and compares its standard output and exit status with
// exact expected text. The table program_cases feeds the parameterised ProgramCase test:
// run_program carries out a case's script, and the expected output is start_block() followed by
// the case's own text. The later tests use run_child instead and call start_mode, key_loop,
// print_summary or speed_test directly, so they decide which bytes have arrived before a step
// runs. These tests see no start block, and there test_mode must be set before start_mode.
TEST(Banner, NamesVersionCompilerAndPointerWidth)
{
    char id[TEST_LINE_SIZE];
    char expected_id[64];
#if defined(__clang__)
    // Major and minor share one hexadecimal number: version 12.2 gives 12 * 256 + 2 = 3074,
    // printed as 0xc02. Clang defines __GNUC__ as well, so __clang__ has to be tested first.
    snprintf(expected_id, sizeof expected_id, "clang version 0x%x, %d bit",
             __clang_major__ * 256 + __clang_minor__, (int)(8 * sizeof(void *)));
#else
    snprintf(expected_id, sizeof expected_id, "g++ version 0x%x, %d bit",
             __GNUC__ * 256 + __GNUC_MINOR__, (int)(8 * sizeof(void *)));
#endif
    EXPECT_STREQ(compiler_id(id), expected_id);
    EXPECT_EQ(banner_text(), std::string("vexel v0.21 BETA test program  (") + expected_id + ")");
    EXPECT_EQ(std::string(contact_line), std::string(VEXEL_CONTACT) + "\n");
    // regex_match must cover the whole string, so the contact is one line with an address in angle
    // brackets and exactly one line end. start_block() and report() rely on that line end, as they
    // add none to finish the contact line.
    EXPECT_TRUE(std::regex_match(contact_line, std::regex("[^\n]+ <[^@ ]+@[^> ]+>\n")));
}

std::vector<uint8_t> bytes(std::initializer_list<int> list)
{
    // The list holds ints so that hexadecimal codes and characters such as 'a' can be mixed. The
    // vector keeps its own length, so a 0x00 byte is data here and not an end mark.
    std::vector<uint8_t> v;
    for (int b : list)
        v.push_back((uint8_t)b);
    return v;
}

script args(std::string a) { return script().with_args({a}); }
script args(std::string a, std::string b) { return script().with_args({a, b}); }

// A press without a release, so the key is still held at the end and the summary has to name it.
const std::vector<uint8_t> F1 = {0x3b};
const std::string NONE_HELD = "\n0 keys now pressed: \n";
// Mode 1 prints a packed value: low byte of the shift state, key number, scan code, character. F1
// has no character, hence 00 3b 3b 00; with Num Lock on, 'a' gives 80 1e 1e 61.
const std::string F1_MODE1 = "num=  1  st=0000       key=003b3b00  3b \n";
// Mode 2 needs two reads for a key without a character: the first gives 0, the second the scan
// code 3b. Both are printed on the one key line, which is how F1 tells the two modes apart.
const std::string F1_MODE2 = "num=  1  st=0000       key=00000000 0000003b  3b \n";
const std::string F1_HELD = "\n1 keys now pressed: 3b \n";
// The 55 millisecs belong to scripts with with_tick_step(1). The exit report test sets no step and
// expects 0 millisecs in the same line.
const std::string SPEED_LINE =
    "Running speed test (this can take a while)...\n%d keys were hit (100000, 55 millisecs)\n";

// What counts as a hit depends on the mode. In mode 3 the console bytes 'a', 00, 3b make 3 hits,
// since each byte is a read of its own; in mode 4 the BIOS words 1e61 and 3b00 make 2, because the
// scan code owed after a zero is not counted.
std::string speed(int hits)
{
    char buf[128];
    snprintf(buf, sizeof buf, SPEED_LINE.c_str(), hits);
    return buf;
}

struct program_case {
    // Also the source of the test's name, through test_name(). Two names that differ only in
    // punctuation would become the same test name, which GoogleTest rejects.
    const char *name;
    // The feed has to suit the mode: raw keyboard bytes through with_idle for modes 1 and 2 and
    // the map, console bytes for mode 3, BIOS words for mode 4.
    script run;
    // Empty for the map cases: the map is drawn on the screen, so standard output ends with the
    // start block.
    std::string after_start; /* standard output after the start-up block */
    // 1 where the run ends on the interrupt signal, 0 for the other endings in the table.
    int status;
};

/* Modes 3 and 4 end only on the interrupt signal (console key 0x03 here); on the host an
   idle feed that runs dry ends the key loop of mode 4 as well. */
const program_case program_cases[] = {
    {"worked example, mode 1",
     args("1").with_idle(bytes({0x1e, 0x9e, 0x30, 0xb0, 0x1d, 0x2a, 0x01})),
     std::string(HEADER_INSTALLED) +
         "num=  1  st=0000  'a'  key=001e1e61  1e \n"
         "num=  1  st=0000  'b'  key=00303062  80+1e 30 \n"
         "num=  3  st=0005       key=0501011b  80+30 1d 2a 01 \n"
         "\n"
         "3 keys now pressed: 01 1d 2a \n",
     0},
    {"mode 2 F1", args("2").with_idle(F1), HEADER_INSTALLED + F1_MODE2 + F1_HELD, 0},
    {"mode 3 F1 then Ctrl-C",
     args("3").with_console(bytes({0x00, 0x3b, 0x03})),
     std::string(HEADER_GETCH) + "num=  0  st=0000       key=00000000 0000003b  \nSIGINT received.\n",
     1},
    {"mode 4 F1",
     args("4").with_bios({0x3b00}),
     std::string(HEADER_BIOS) + "num=  0  st=0000       key=00000000 0000003b  \n" + NONE_HELD,
     0},

    /* Mode selection: F1 tells mode 1 from mode 2. */
    {"no argument: the map", script().with_idle(F1), "", 0},
    {"0 selects mode 1", args("0").with_idle(F1), HEADER_INSTALLED + F1_MODE1 + F1_HELD, 0},
    {"6 selects mode 1", args("6").with_idle(F1), HEADER_INSTALLED + F1_MODE1 + F1_HELD, 0},
    {"-2 selects mode 1", args("-2").with_idle(F1), HEADER_INSTALLED + F1_MODE1 + F1_HELD, 0},
    {"x selects mode 1", args("x").with_idle(F1), HEADER_INSTALLED + F1_MODE1 + F1_HELD, 0},
    {"3abc selects mode 3", args("3abc").with_console(bytes({0x03})),
     std::string(HEADER_GETCH) + "SIGINT received.\n", 1},
    {"65538 selects mode 2", args("65538").with_idle(F1), HEADER_INSTALLED + F1_MODE2 + F1_HELD, 0},
    {"2 x: speed test in mode 2", args("2", "x").with_idle(F1).with_tick_step(1),
     HEADER_INSTALLED + speed(0), 0},
    {"9 x: speed test in mode 1", args("9", "x").with_idle(F1).with_tick_step(1),
     HEADER_INSTALLED + speed(0), 0},
    {"3 x: speed test reads console keys", args("3", "x").with_console(bytes({'a', 0x00, 0x3b})).with_tick_step(1),
     HEADER_GETCH + speed(3), 0},
    {"4 x: an owed scan code is no hit", args("4", "x").with_bios({0x1e61, 0x3b00}).with_tick_step(1),
     HEADER_BIOS + speed(2), 0},
    {"5 x: the map, no speed test", args("5", "x").with_tick_step(1), "", 0},

    /* Event lines: the latch shows on its key line, then is cleared. */
    {"Ctrl-Break", args("1").with_idle(bytes({0xe0, 0x46, 0xe0, 0xc6})),
     HEADER_INSTALLED + std::string("Control-Break pressed\n"
                                    "num=  0  st=0800       key=00000000  e0+46 \n") +
         NONE_HELD,
     0},
    {"Pause", args("1").with_idle(bytes({0xe1, 0x1d, 0x45, 0xe1, 0x9d, 0xc5})),
     HEADER_INSTALLED + std::string("Pause pressed\n"
                                    "num=  0  st=0400       key=00000000  e1+1d e0+45 \n") +
         NONE_HELD,
     0},
    {"Pause with both Ctrl keys", args("1").with_idle(bytes({0x1d, 0xe0, 0x1d, 0xe1, 0x1d, 0x45})),
     std::string(HEADER_INSTALLED) +
         "LControl-RControl-Break pressed\n"
         "num=  2  st=040c       key=00000000  1d e0+1d e1+1d e0+45 \n"
         "\n2 keys now pressed: 1d 61 \n",
     0},

    /* Key values at the edges of the key line. */
    {"mode 2 empty read: ffffffff", args("2").with_idle(bytes({0x00})),
     std::string(HEADER_INSTALLED) + "num=  1  st=0000       key=ffffffff  00 \n" +
         "\n1 keys now pressed: 00 \n" + report("0100 "),
     0},
    {"mode 1 zero value read twice", args("1").with_idle(bytes({0x00})),
     std::string(HEADER_INSTALLED) + "num=  1  st=0000       key=00000000  00 \n" +
         "\n1 keys now pressed: 00 \n" + report("0100 "),
     0},
    {"character 0x7f prints blank", args("1").with_idle(bytes({0xe0, 0x53})),
     std::string(HEADER_INSTALLED) + "num=  1  st=0000       key=006f537f  e0+53 \n" +
         "\n1 keys now pressed: 6f \n",
     0},
    {"Num Lock taken from the BIOS", args("1").with_idle(bytes({0x1e})).with_bios_shift(0x20),
     std::string(HEADER_INSTALLED) + "num=  1  st=0080  'a'  key=801e1e61  1e \n" +
         "\n1 keys now pressed: 1e \n",
     0},
    {"Esc first, Ctrl and Shift after: ends at the next key line",
     args("1").with_idle(bytes({0x01, 0x1d, 0x2a, 0x01, 0x1e})),
     std::string(HEADER_INSTALLED) +
         "num=  1  st=0000       key=0001011b  01 \n"
         "num=  3  st=0005       key=0501011b  1d 2a 01 \n"
         "\n3 keys now pressed: 01 1d 2a \n",
     0},
    {"AltGr-Esc quits", args("1").with_idle(bytes({0xe0, 0x38, 0x01, 0x1e})),
     std::string(HEADER_INSTALLED) + "num=  2  st=0020       key=2001011b  e0+38 01 \n" +
         "\n2 keys now pressed: 01 64 \n",
     0},
    {"Left Alt-Esc does not quit", args("1").with_idle(bytes({0x38, 0x01})),
     std::string(HEADER_INSTALLED) + "num=  2  st=0010       key=1001011b  38 01 \n" +
         "\n2 keys now pressed: 01 38 \n",
     0},

    /* The report comes once, from the summary; the call at exit finds the log empty. */
    {"unexpected codes reported once", args("1").with_idle(bytes({0x59, 0xd9})),
     std::string(HEADER_INSTALLED) + "num=  1  st=0000       key=00595900  59 \n" + NONE_HELD +
         report("0159 8159 "),
     0},
    {"SIGINT in mode 3 ends with status 1", args("3").with_console(bytes({'a', 0x03})),
     std::string(HEADER_GETCH) + "num=  0  st=0000  'a'  key=00000061  \nSIGINT received.\n", 1},
};

// GoogleTest finds this function through the namespace of its argument, so it must stay beside the
// type. Without it a failure would show the raw bytes of the object.
void PrintTo(const program_case &c, std::ostream *os)
{
    *os << c.name;
}

class ProgramCase : public testing::TestWithParam<program_case> {};

TEST_P(ProgramCase, PrintsExactly)
{
    const program_case &c = GetParam();
    child_result r = run_program(c.run);
    EXPECT_EQ(r.status, c.status);
    // The whole output is compared, not searched, so a report printed twice or a stray line fails
    // the case too.
    EXPECT_EQ(r.out, start_block() + c.after_start);
}

// GoogleTest allows only letters, digits and underscores in these names, so "2 x: speed test in
// mode 2" is registered as 2_x__speed_test_in_mode_2.
INSTANTIATE_TEST_SUITE_P(Driver, ProgramCase, testing::ValuesIn(program_cases),
                         [](const auto &info) { return test_name(info.param.name); });

/* Bytes that arrive before the loop starts, so that one pass finds them all. */
child_result run_key_loop_after(std::vector<uint8_t> raw)
{
    return run_child([raw] {
        test_mode = 1;
        start_mode();
        sim_key_bytes(raw.data(), raw.size());
        // An idle feed of length zero: the bytes are already in, and nothing more comes once the
        // loop has to wait, which ends it.
        sim_idle_feed(raw.data(), 0);
        key_loop();
        print_summary();
    });
}

TEST(KeyLoop, BothLatchesInOnePassBreakFirst)
{
    // e0 46 sets latch 0800 and e1 1d 45 sets 0400, so the first line shows 0c00 and takes the raw
    // bytes of both. Only the break latch is cleared with it; the Pause line then shows 0400 and
    // has no raw bytes left to print.
    child_result r = run_key_loop_after(bytes({0xe0, 0x46, 0xe1, 0x1d, 0x45}));
    EXPECT_EQ(r.out, "Control-Break pressed\n"
                     "num=  0  st=0c00       key=00000000  e0+46 e1+1d e0+45 \n"
                     "Pause pressed\n"
                     "num=  0  st=0400       key=00000000  \n" +
                         NONE_HELD);
}

TEST(KeyLoop, QuitAlreadyHeldEndsBeforeAnyWait)
{
    // Ctrl, Shift and Esc are down before the first pass, so the loop ends without reading the
    // waiting key, and the summary stands alone. When the same bytes come from the idle feed, the
    // key line is printed first.
    child_result r = run_key_loop_after(bytes({0x1d, 0x2a, 0x01}));
    EXPECT_EQ(r.out, "\n3 keys now pressed: 01 1d 2a \n");
}

/* Ended by the speed test, modes 1 and 2 report only from the exit-time registration. */
TEST(ExitReport, RunsAtExitOnceTheLineModeRegisteredIt)
{
    child_result r = run_child([] {
        test_mode = 1;
        start_mode();
        // 59 is a press code the driver does not expect and d9 its release. They are logged as
        // 0159 and 8159, while only the press counts as a hit.
        const uint8_t unexpected[] = {0x59, 0xd9};
        sim_key_bytes(unexpected, sizeof unexpected);
        // print_summary is not called here, so the report in the expected text can come only from
        // the function registered for exit, after the speed line.
        speed_test();
    });
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "Running speed test (this can take a while)...\n"
                     "1 keys were hit (100000, 0 millisecs)\n" +
                         report("0159 8159 "));
}

} /* namespace */
