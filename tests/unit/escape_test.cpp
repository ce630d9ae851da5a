/* The escape: which Ctrl-Alt-Delete presses count, the three-second window, and what stays ordinary. */
#include "fixture.h"

namespace {

// Feeds key sequences to the simulated PC and counts the escapes it records. An escape takes three
// separate Delete presses with Ctrl and Alt down, the third at most 55 ticks after the first. A
// table varies ticks, keys and options; the later tests check decoding without the handler, the
// queue and shift word after an escape, and a fresh installation.
const Bytes CTRL_ALT = {0x1D, 0x38};
const Bytes KP_DEL = {0x53, 0xD3};          /* keypad Del, press and release */
const Bytes GRAY_DEL = {0xE0, 0x53, 0xE0, 0xD3};

struct Step {
    uint32_t tick;  /* the timer's count before the bytes */
    Bytes bytes;
};

// The expected escapes are the total after the last step, not a count for each step.
struct Case {
    const char *name;
    uint16_t options;
    std::vector<Step> steps;
    size_t escapes;
};

Bytes cat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes &p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

TEST_F(Pc, EscapeDecision)
{
    const Bytes RCTRL_RALT = {0xE0, 0x1D, 0xE0, 0x38};
    // Only the first 0x53 is a press: with no 0xD3 in between, the next two are repeats.
    const Bytes held_del_repeats = {0x53, 0x53, 0x53, 0xD3};
    // The window slides: 1056 is 56 ticks after 1000, so the first press drops out, and 1030, 1056
    // and 1080 span 50 ticks and escape. Across the 16-bit wrap, FFF0 to 0010 is still 32 ticks. A
    // Delete without Ctrl adds nothing but leaves the earlier presses counted.
    const Case cases[] = {
        {"three presses at once", 0, {{100, cat({CTRL_ALT, KP_DEL, KP_DEL, KP_DEL})}}, 1},
        {"two presses only", 0, {{100, cat({CTRL_ALT, KP_DEL, KP_DEL})}}, 0},
        {"gray Delete, right Ctrl and right Alt", 0,
         {{7, cat({RCTRL_RALT, GRAY_DEL, GRAY_DEL, GRAY_DEL})}}, 1},
        {"both Delete keys mixed", 0, {{7, cat({CTRL_ALT, GRAY_DEL, KP_DEL, GRAY_DEL})}}, 1},
        {"third press at the window's last tick", 0,
         {{1000, cat({CTRL_ALT, KP_DEL})}, {1030, KP_DEL}, {1055, KP_DEL}}, 1},
        {"third press one tick late", 0,
         {{1000, cat({CTRL_ALT, KP_DEL})}, {1030, KP_DEL}, {1056, KP_DEL}}, 0},
        {"late third press starts a window with the second", 0,
         {{1000, cat({CTRL_ALT, KP_DEL})}, {1030, KP_DEL}, {1056, KP_DEL}, {1080, KP_DEL}}, 1},
        {"16-bit tick count wrapping", 0,
         {{0xFFF0, cat({CTRL_ALT, KP_DEL})}, {0xFFFF, KP_DEL}, {0x10010, KP_DEL}}, 1},
        {"six presses: two escapes", 0,
         {{5, cat({CTRL_ALT, KP_DEL, KP_DEL, KP_DEL, KP_DEL, KP_DEL, KP_DEL})}}, 2},
        {"repeats of a held Delete do not count", 0, {{5, cat({CTRL_ALT, held_del_repeats})}}, 0},
        {"Ctrl without Alt", 0, {{5, cat({{0x1D}, KP_DEL, KP_DEL, KP_DEL})}}, 0},
        {"Alt without Ctrl", 0, {{5, cat({{0x38}, KP_DEL, KP_DEL, KP_DEL})}}, 0},
        {"a press without both does not count", 0,
         {{5, cat({CTRL_ALT, KP_DEL, KP_DEL, {0x9D}, KP_DEL, {0x1D}, KP_DEL})}}, 1},
        {"option off", VEXEL_OPT_NO_ESCAPE, {{5, cat({CTRL_ALT, KP_DEL, KP_DEL, KP_DEL})}}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs once for the whole table, so without this restart held keys and counted
        // presses would reach the next case.
        vexel_test_restart();
        ASSERT_EQ(vexel_install((int16_t)(VEXEL_OPT_NO_ATEXIT | c.options)), 1);
        for (const Step &s : c.steps) {
            // The tick comes first because the handler runs while the bytes are typed.
            sim_set_ticks(s.tick, 0);
            type(s.bytes);
        }
        EXPECT_EQ(sim_escape_count(), c.escapes);
    }
}

/* vexel_decode called with no handler installed never ends the program. */
TEST_F(Pc, EscapeNeedsTheHandlerInstalled)
{
    // The same bytes escape in the table's first case; here they go straight to the decoder.
    for (uint8_t raw : cat({CTRL_ALT, KP_DEL, KP_DEL, KP_DEL}))
        vexel_decode(raw);
    EXPECT_EQ(sim_escape_count(), 0u);
}

/* Each press is an ordinary key, the escaping one too: queued with Ctrl and Alt, the
   shift word free of the escape's mark. */
TEST_F(Installed, EscapePressesAreOrdinaryKeys)
{
    type(cat({CTRL_ALT, KP_DEL, GRAY_DEL, KP_DEL}));
    EXPECT_EQ(sim_escape_count(), 1u);
    EXPECT_EQ(vexel_shift_flags, VEXEL_LCTRL | VEXEL_LALT);
    // A queue entry holds the modifiers in its high byte and the key in its low one, 0x53 for
    // keypad Del and 0x6F for the gray key.
    const uint16_t ctrl_alt = (uint16_t)((VEXEL_LCTRL | VEXEL_LALT) << 8);
    EXPECT_EQ(drain_queue(), (std::vector<uint16_t>{(uint16_t)(ctrl_alt | 0x53),
                                                    (uint16_t)(ctrl_alt | 0x6F),
                                                    (uint16_t)(ctrl_alt | 0x53)}));
    type({0x53, 0xD3});
    EXPECT_EQ(vexel_shift_flags, VEXEL_LCTRL | VEXEL_LALT);
}

/* A new installation starts the count afresh. */
TEST_F(Installed, EscapeCountForgottenAtInstallation)
{
    type(cat({CTRL_ALT, KP_DEL, KP_DEL}));
    vexel_remove();
    ASSERT_EQ(vexel_install(VEXEL_OPT_NO_ATEXIT), 1);
    // Ctrl and Alt are typed again because installing clears the held keys. The tick has not
    // moved, so an old count of two would make this press escape.
    type(cat({CTRL_ALT, KP_DEL}));
    EXPECT_EQ(sim_escape_count(), 0u);
    type(cat({KP_DEL, KP_DEL}));
    EXPECT_EQ(sim_escape_count(), 1u);
}

} // namespace
