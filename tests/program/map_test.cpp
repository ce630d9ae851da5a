/* The full-screen key map on the simulated screen: layout, colours, live cells and the end. */
#include <gtest/gtest.h>

#include <set>

#include "child.h"
#include "console.h"
#include "driver.h"
#include "expected.h"
#include "vexel.h"

namespace {

// Builds the 25 by 80 screen that the key map should leave behind and compares it, character and
// colour, with the simulated screen. static_part() puts the fixed texts on a blank screen_model;
// MapCase then adds the key cells, the shift flag cells and the text of row 24 for its case, and
// checks that the cursor and text colour were restored. A last test calls keys_pressed_line
// directly with 120 keys marked as held, to check where the line is cut and that the buffer is not
// overrun.
const uint8_t START_ATTR = 0x1B; /* light cyan on blue: colours must keep the blue */
// The high half of the attribute is the background: 0x1B & 0xF0 = 0x10. Yellow text (14) on it
// becomes 0x1E, and light grey (7) becomes 0x17.
const uint8_t BG = START_ATTR & 0xF0;
const uint8_t ON = 0x1E;

struct screen_model {
    uint8_t chars[25][80];
    uint8_t attrs[25][80];

    // A fresh model is blank in the starting attribute, so a cell that the map should not touch is
    // expected to keep 0x1B. Anything drawn in a wrong place therefore shows up as a mismatch,
    // even a blank in another colour.
    screen_model()
    {
        memset(chars, ' ', sizeof chars);
        memset(attrs, START_ATTR, sizeof attrs);
    }
    // Column and row count from 1, as on the screen, and are not checked: the text must end by
    // column 80 and color must fit in the low four bits, or it would change the background.
    void put(int col, int row, const std::string &text, uint8_t color)
    {
        for (char c : text) {
            // contact_line ends with a line end, which must not take a cell.
            if (c == '\n')
                break;
            chars[row - 1][col - 1] = (uint8_t)c;
            attrs[row - 1][col - 1] = BG | color;
            col++;
        }
    }
};

/* The static part as the layout gives it. */
screen_model static_part()
{
    screen_model m;
    m.put(1, 1, banner_text(), 14);
    m.put(1, 2, "vexel -- a free, advanced and portable keyboard library", 14);
    m.put(1, 4, "Please send your bug reports, fixes, enhancements or suggestions to:", 7);
    m.put(1, 5, contact_line, 7);
    m.put(1, 7, "Keyboard interrupt installed.", 7);
    m.put(1, 8, "Hit any key to test, Ctrl-Shift-Esc or AltGr-Esc to quit", 7);
    // Rulers over the key cells, 40 to a row from column 12. Trailing blanks matter, because they
    // are drawn in colour 7; the hundreds line in row 19 has none, so the cells after its last
    // digit keep the starting colour.
    m.put(12, 11, "          1         2         3         ", 7);
    m.put(12, 12, "0123456789012345678901234567890123456789", 7);
    m.put(12, 15, "4         5         6         7         ", 7);
    m.put(12, 16, "0123456789012345678901234567890123456789", 7);
    m.put(12, 19, "                    1         1", 7);
    m.put(12, 20, "8         9         0         1         ", 7);
    m.put(12, 21, "0123456789012345678901234567890123456789", 7);
    m.put(58, 21, "shift flags", 7);
    return m;
}

struct map_case {
    const char *name;
    std::vector<uint8_t> raw;
    // Left and right keys have numbers of their own: left Ctrl is 0x1d, while right Ctrl, sent as
    // e0 1d, is 0x61.
    std::set<int> held;   /* key numbers whose cell shows the triangle */
    // Bits 0 to 9 are held shift keys and lock states, bits 10 and 11 the Pause and Ctrl-Break
    // latches. The map leaves the latches set, where the line modes clear them after showing them.
    uint16_t shift_bits;  /* bits whose cell shows it */
    // Key numbers are decimal here, unlike the hexadecimal summary of the line modes: 1d and 2a
    // appear as 29 and 42. The count is padded to three places.
    std::string line;     /* row 24 before the padding */
    std::string unexpected = ""; /* codes of the exit report on standard output */
};

std::vector<uint8_t> every_code_but_esc()
{
    // Esc (0x01) is left out because Ctrl and Shift are among the codes, and together they would
    // be the quit combination. That makes 1 + 118 = 119 presses, none of them released.
    std::vector<uint8_t> v{0x00};
    for (int code = 0x02; code <= 0x77; code++)
        v.push_back((uint8_t)code);
    return v;
}

std::set<int> every_key_but_esc()
{
    std::set<int> s;
    for (int k = 0; k < 120; k++)
        if (k != 0x01)
            s.insert(k);
    return s;
}

/* Raw 00 and 59 to 77 are unexpected press codes. */
std::string unexpected_but_esc()
{
    std::string s = "0100 ";
    char group[8];
    for (int code = 0x59; code <= 0x77; code++) {
        snprintf(group, sizeof group, "%04x ", 0x0100 + code);
        s += group;
    }
    return s;
}

/* The map draws one pass per raw code, so the screen shows the state after the last code
   unless the quit combination stopped it before drawing. */
const map_case map_cases[] = {
    {"nothing held", {}, {}, 0, " 0 keys now pressed: "},
    {"left Ctrl and left Shift", {0x1d, 0x2a}, {0x1d, 0x2a}, 0x005, " 2 keys now pressed: 29 42 "},
    {"right Ctrl", {0xe0, 0x1d}, {0x61}, 0x008, " 1 keys now pressed: 97 "},
    {"locks toggle, Caps twice", {0x3a, 0xba, 0x45, 0xc5, 0x46, 0xc6, 0x3a, 0xba}, {}, 0x180,
     " 0 keys now pressed: "},
    {"Caps Lock held", {0x3a}, {0x3a}, 0x040, " 1 keys now pressed: 58 "},
    {"Pause and Ctrl-Break latch, no key cell",
     {0xe1, 0x1d, 0x45, 0xe1, 0x9d, 0xc5, 0xe0, 0x46, 0xe0, 0xc6}, {}, 0xC00,
     " 0 keys now pressed: "},
    {"Ctrl-Shift-Esc ends within one pass", {0x1d, 0x2a, 0x01, 0x1e}, {0x1d, 0x2a}, 0x005,
     " 2 keys now pressed: 29 42 "},
    {"right Shift, right Ctrl, Esc ends", {0x36, 0xe0, 0x1d, 0x01}, {0x36, 0x61}, 0x00A,
     " 2 keys now pressed: 54 97 "},
    {"AltGr-Esc ends", {0xe0, 0x38, 0x01, 0x1e}, {0x64}, 0x020, " 1 keys now pressed: 100 "},
    {"left Alt-Esc does not end", {0x38, 0x01}, {0x01, 0x38}, 0x010,
     " 2 keys now pressed: 1 56 "},
    {"more keys than fit: first 80 characters", every_code_but_esc(), every_key_but_esc(), 0x3FF,
     "119 keys now pressed: 0 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 2",
     unexpected_but_esc()},
};

void PrintTo(const map_case &c, std::ostream *os)
{
    *os << c.name;
}

class MapCase : public testing::TestWithParam<map_case> {};

TEST_P(MapCase, ShowsHeldKeysAndShiftBits)
{
    const map_case &c = GetParam();
    // The padding below computes 80 - c.line.size() in an unsigned type; a longer line would wrap
    // round to a huge length.
    ASSERT_LE(c.line.size(), 80u);
    script s;
    s.idle_bytes = c.raw;
    s.start_attr = START_ATTR;
    child_result r = run_program(s);
    ASSERT_EQ(r.status, 0);
    // The screen is read below only after this check, so a child that left none stops the case
    // here.
    ASSERT_TRUE(r.has_screen);
    EXPECT_EQ(r.out, start_block() + (c.unexpected.empty() ? "" : report(c.unexpected)));

    screen_model want = static_part();
    static const int cell_rows[3] = {13, 17, 22};
    // Key 42 belongs in row 17, column 12 + 2 = 14. A key that is not held still has its cell
    // drawn, as a blank in colour 2, so the attribute differs from an untouched cell.
    for (int k = 0; k < 120; k++)
        want.put(12 + k % 40, cell_rows[k / 40], c.held.count(k) ? "\x1e" : " ", 2);
    // Bit 0 is leftmost: 0x005 marks columns 58 and 60.
    for (int b = 0; b < 12; b++)
        want.put(58 + b, 22, (c.shift_bits >> b) & 1 ? "\x1e" : " ", 12);
    want.put(1, 24, c.line + std::string(80 - c.line.size(), ' '), 7);

    int mismatches = 0;
    for (int row = 1; row <= 25; row++) {
        for (int col = 1; col <= 80; col++) {
            uint8_t ch = r.screen.chars[row - 1][col - 1], attr = r.screen.attrs[row - 1][col - 1];
            if (ch == want.chars[row - 1][col - 1] && attr == want.attrs[row - 1][col - 1])
                continue;
            // A shifted layout could differ in hundreds of cells, so eight are described and the
            // rest only counted.
            if (++mismatches <= 8)
                ADD_FAILURE() << "column " << col << " row " << row << ": char 0x" << std::hex
                              << (int)ch << " attr 0x" << (int)attr << ", want char 0x"
                              << (int)want.chars[row - 1][col - 1] << " attr 0x"
                              << (int)want.attrs[row - 1][col - 1];
        }
    }
    EXPECT_EQ(mismatches, 0) << "row 24: " << r.screen.row_text(24);

    /* Restored at the end, the map left on screen. */
    EXPECT_EQ(r.screen.text_attr, START_ATTR);
    EXPECT_EQ(r.screen.cursor_col, 1);
    EXPECT_EQ(r.screen.cursor_row, 25);
    EXPECT_EQ(r.screen.cursor_shape, CONSOLE_CURSOR_NORMAL);
}

INSTANTIATE_TEST_SUITE_P(Map, MapCase, testing::ValuesIn(map_cases),
                         [](const auto &info) { return test_name(info.param.name); });

/* Every key number an unexpected code can mark held: far more text than the line takes. */
TEST(KeysPressedLine, StopsAt80CharactersWith120KeysHeld)
{
    const size_t GUARD = 256;
    child_result r = run_child([] {
        // The key state is set directly, since feeding raw codes for 120 keys would include the
        // quit combination. The count has to be set along with the flags.
        for (int k = 0; k < 120; k++)
            vexel_key_down[k] = 1;
        vexel_keys_pressed = 120;
        static char buf[TEST_LINE_SIZE + GUARD];
        // The buffer is longer than the line needs, and the part past TEST_LINE_SIZE is filled
        // with a byte that does not occur in the text, so a write beyond the promised size is
        // seen.
        memset(buf, 0x55, sizeof buf);
        fputs(keys_pressed_line(buf), stdout);
        for (size_t i = TEST_LINE_SIZE; i < sizeof buf; i++)
            if (buf[i] != 0x55)
                printf("|guard byte %zu overwritten", i);
    });
    // The heading takes 22 characters, 0 to 9 take 20 and 10 to 21 take 36, which leaves 2 of the
    // 80 for "22" without its blank.
    EXPECT_EQ(r.out, "120 keys now pressed: 0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22");
    EXPECT_EQ(r.out.size(), 80u);
}

} /* namespace */
