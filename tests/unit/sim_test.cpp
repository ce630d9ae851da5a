/* The simulated PC itself: screen model, replay feeding, ticks, Ctrl-C, exit table, test errors. */
#include <signal.h>

#include "fixture.h"
#include "console.h"

namespace {

using Sim = Pc;

// Checks the simulated machine that the other tests stand on, by driving its console, clock,
// replay and exit calls and reading the result back through the sim_ functions. Screen columns and
// rows count from 1. The screen tests compare whole rows as text with the trailing blanks cut off,
// so an untouched row equals an empty string.
std::string row_text(uint8_t row)
{
    std::string text;
    for (uint8_t col = 1; col <= 80; ++col)
        text += static_cast<char>(sim_screen_char(col, row));
    // On a blank row the search gives npos, and npos + 1 wraps to 0, which yields the empty
    // string.
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

TEST_F(Sim, ScreenPowersOnBlank)
{
    EXPECT_EQ(sim_screen_char(80, 25), ' ');
    EXPECT_EQ(sim_screen_attr(1, 1), 0x07);
    EXPECT_EQ(console_attribute(), 0x07);
    EXPECT_EQ(sim_cursor_shape_now(), CONSOLE_CURSOR_NORMAL);
    EXPECT_EQ(sim_cursor_col(), 1);
    EXPECT_EQ(sim_cursor_row(), 1);
}

TEST_F(Sim, WriteWrapsAndScrolls)
{
    console_goto(79, 1);
    console_text_attr(0x1F);
    console_text_color(0x0C); /* background kept */
    // Only two cells are left on row 1: a and b fill them, c wraps to row 2, and the newline puts
    // d at the start of row 3.
    console_write("abc\nd");
    EXPECT_EQ(sim_screen_char(79, 1), 'a');
    EXPECT_EQ(sim_screen_attr(80, 1), 0x1C);
    EXPECT_EQ(row_text(2), "c");
    EXPECT_EQ(row_text(3), "d");
    EXPECT_EQ(sim_cursor_col(), 2);
    EXPECT_EQ(sim_cursor_row(), 3);

    console_goto(1, 25);
    console_text_attr(0x20);
    console_write("last\nnew");
    EXPECT_EQ(row_text(1), "c"); /* everything moved up one row */
    EXPECT_EQ(row_text(24), "last");
    EXPECT_EQ(row_text(25), "new");
    // The row scrolled in is filled with the current attribute, even beyond the text.
    EXPECT_EQ(sim_screen_attr(80, 25), 0x20);
    EXPECT_EQ(sim_cursor_row(), 25);

    console_clear();
    EXPECT_EQ(row_text(24), "");
    EXPECT_EQ(sim_screen_attr(40, 12), 0x20);
    EXPECT_EQ(sim_cursor_col(), 1);
    EXPECT_EQ(sim_cursor_row(), 1);
}

TEST_F(Sim, IdleFeedsOneBytePerCallThenEnds)
{
    EXPECT_EQ(sim_idle(), 0);
    ASSERT_EQ(vexel_install(VEXEL_OPT_NO_ATEXIT), 1);
    const uint8_t stream[] = {0x1E, 0x9E};
    sim_idle_feed(stream, sizeof stream);
    EXPECT_EQ(sim_idle(), 0);
    EXPECT_EQ(vexel_keys_pressed, 1);
    EXPECT_EQ(sim_idle(), 0);
    EXPECT_EQ(vexel_keys_pressed, 0);
    // The call after the last byte still answers 0; the end is reported from the next call on.
    EXPECT_EQ(sim_idle(), 0);
    EXPECT_EQ(sim_idle(), 1);
    EXPECT_EQ(sim_idle(), 1);
    EXPECT_EQ(vexel_raw_log_pos, 2);
}

TEST_F(Sim, TicksStepPerCall)
{
    EXPECT_EQ(console_ticks(), 0u);
    sim_set_ticks(100, 5);
    EXPECT_EQ(console_ticks(), 100u);
    EXPECT_EQ(console_ticks(), 105u);
}

volatile sig_atomic_t interrupts_seen;

TEST_F(Sim, CtrlCRaisesSigint)
{
    interrupts_seen = 0;
    auto previous = signal(SIGINT, [](int) { interrupts_seen = interrupts_seen + 1; });
    // The first key test raises for the leading 0x03 and stops at 'a'. Once 'a' is read, the
    // second test consumes both remaining 0x03 bytes and finds no key, making three signals.
    for (uint8_t key : Bytes{0x03, 'a', 0x03, 0x03})
        sim_console_push_key(key);
    EXPECT_EQ(console_kbhit(), 1);
    EXPECT_EQ(interrupts_seen, 1);
    EXPECT_EQ(console_getch(), 'a');
    EXPECT_EQ(console_kbhit(), 0);
    EXPECT_EQ(interrupts_seen, 3);
    signal(SIGINT, previous);
}

TEST_F(Sim, ExitTableRunsLastFirstWithinCapacity)
{
    // Static because the functions registered below are lambdas without captures, which cannot
    // reach an ordinary local.
    static std::string order;
    order.clear();
    sim_set_exit_capacity(2);
    EXPECT_EQ(vxplat_at_exit([] { order += '1'; }), 0);
    EXPECT_EQ(vxplat_at_exit([] { order += '2'; }), 0);
    EXPECT_NE(vxplat_at_exit([] { order += '3'; }), 0);
    EXPECT_EQ(sim_exit_count(), 2u);
    sim_run_exit_functions();
    // A second run must call nothing again, or the order would read "2121".
    sim_run_exit_functions();
    EXPECT_EQ(order, "21");
}

TEST_F(Sim, TestErrorsStopTheRun)
{
    EXPECT_DEATH(console_getch(), "console getch with no key scripted");
    EXPECT_DEATH(vexel_bios_getch(), "BIOS keyboard read");
    // The death test's body runs in a child process, so the changed vector does not reach later
    // tests.
    EXPECT_DEATH(
        {
            vxplat_irq1_vector_set({0x1234, 0x5678});
            sim_key_byte(0x1E);
        },
        "vector 9 = 5678:1234");
}

} /* namespace */
