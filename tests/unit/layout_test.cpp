/* Layouts in the readers: levels, AltGr, Caps Lock, dead keys, code pages, files and failures. */
#include <stdlib.h>
#include <sys/stat.h>

#include "fixture.h"

namespace {

const uint8_t LSHIFT = 0x2A, LCTRL = 0x1D, LALT = 0x38, CAPS = 0x3A, SPACE = 0x39;

// Make code, then the break code: the same number with bit 7 set, so 0x15 becomes 15 95.
Bytes press(uint8_t key) { return {key, static_cast<uint8_t>(key | 0x80)}; }

Bytes operator+(Bytes a, const Bytes &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

/* key pressed and released with the modifiers' make codes before and their breaks after. */
Bytes chord(std::vector<Bytes> downs, uint8_t key)
{
    Bytes out;
    for (auto &d : downs)
        out.insert(out.end(), d.begin(), d.end());
    out.push_back(key);
    out.push_back(static_cast<uint8_t>(key | 0x80));
    for (auto it = downs.rbegin(); it != downs.rend(); ++it) {
        Bytes up = *it;
        // Bit 7 goes on the last byte alone; a prefix must stay E0. AltGr around 0x10 comes out as
        // E0 38 10 90 E0 B8.
        up.back() |= 0x80;
        out.insert(out.end(), up.begin(), up.end());
    }
    return out;
}

const Bytes SHIFT{LSHIFT}, CTRL{LCTRL}, ALT{LALT}, ALTGR{0xE0, 0x38};

/* Every key code the readers give for what was typed, until the queue is empty. */
std::vector<uint32_t> codes()
{
    std::vector<uint32_t> out;
    // Ends at the 0 of an empty queue. A key without a character does not end it, its code being
    // non-zero through scan code and key number.
    while (uint32_t code = vexel_getkey())
        out.push_back(code);
    return out;
}

std::vector<uint8_t> chars_of(const Bytes &typed)
{
    // Draining the queue gives the next call a fresh start there, but lock states and an accent
    // still waiting carry over.
    type(typed);
    std::vector<uint8_t> out;
    for (uint32_t code : codes())
        out.push_back(static_cast<uint8_t>(code));
    return out;
}

using Chars = std::vector<uint8_t>;

class Layout : public Installed {};

TEST_F(Layout, GermanLevelsAltGrAndCaps)
{
    ASSERT_EQ(vexel_set_codepage(850), 1);
    ASSERT_EQ(vexel_set_layout_data(vexel_layout_de), 1);
    struct { Bytes typed; Chars want; const char *what; } cases[] = {
        {press(0x15), {'z'}, "Y and Z swapped"},
        {press(0x2C), {'y'}, "Z key gives y"},
        {chord({SHIFT}, 0x15), {'Z'}, "Shift"},
        {chord({ALTGR}, 0x10), {'@'}, "AltGr+Q"},
        {chord({CTRL, ALT}, 0x10), {'@'}, "Ctrl+left Alt is AltGr"},
        {chord({ALT}, 0x10), {'q'}, "left Alt alone keeps the plain level"},
        {chord({CTRL}, 0x10), {'q'}, "Ctrl alone too"},
        {press(0x0C), {0xE1}, "sharp s"},
        {press(0x27), {0x94}, "o umlaut"},
        {chord({SHIFT}, 0x27), {0x99}, "O umlaut"},
        {chord({ALTGR}, 0x0C), {'\\'}, "AltGr+sharp s"},
        {press(0x02), {'1'}, "digits stay"},
        {chord({SHIFT}, 0x03), {'"'}, "Shift+2"},
        {press(0x56), {'<'}, "102nd key"},
        {press(0x1C), {0x0D}, "Enter keeps the built-in character"},
    };
    for (auto &c : cases)
        EXPECT_EQ(chars_of(c.typed), c.want) << c.what;

    // Caps Lock is toggled once and stays on for the five checks below.
    type(press(CAPS));
    EXPECT_EQ(chars_of(press(0x1E)), Chars{'A'}) << "Caps on a letter";
    EXPECT_EQ(chars_of(chord({SHIFT}, 0x1E)), Chars{'a'}) << "Caps with Shift";
    EXPECT_EQ(chars_of(press(0x27)), Chars{0x99}) << "Caps on o umlaut";
    EXPECT_EQ(chars_of(press(0x02)), Chars{'1'}) << "Caps leaves digits";
    EXPECT_EQ(chars_of(press(0x0C)), Chars{0xE1}) << "capital sharp s missing: as without Caps";
}

TEST_F(Layout, OnlyCharactersChange)
{
    type(press(0x15));
    uint32_t us = vexel_getkey();
    ASSERT_EQ(vexel_set_layout_data(vexel_layout_de), 1);
    type(press(0x15));
    uint32_t de = vexel_getkey();
    EXPECT_EQ(us >> 8, de >> 8) << "entry and scan code untouched";
    EXPECT_EQ(static_cast<uint8_t>(us), 'y');
    EXPECT_EQ(static_cast<uint8_t>(de), 'z');
    // The upper sixteen bits are the queue entry; decoding it on its own must follow the layout
    // for the character and keep the scan code.
    EXPECT_EQ(vexel_entry_char(static_cast<uint16_t>(de >> 16)), 'z');
    EXPECT_EQ(vexel_entry_scan(static_cast<uint16_t>(de >> 16)), 0x15);
}

TEST_F(Layout, DeadKeys)
{
    ASSERT_EQ(vexel_set_codepage(850), 1);
    ASSERT_EQ(vexel_set_layout_data(vexel_layout_de), 1);
    const uint8_t CIRC = 0x29;  /* dead circumflex */
    type(press(CIRC));
    EXPECT_EQ(vexel_kbhit(), 0) << "a dead key alone is no key";
    EXPECT_EQ(vexel_getkey(), 0u);
    type(press(0x12));
    EXPECT_EQ(vexel_kbhit(), 1);
    uint32_t code = vexel_getkey();
    EXPECT_EQ(static_cast<uint8_t>(code), 0x88) << "e circumflex";
    EXPECT_EQ((code >> 16) & 0x7F, 0x12u) << "with the second key's entry";
    EXPECT_EQ(vexel_kbhit(), 0);

    EXPECT_EQ(chars_of(press(CIRC) + press(SPACE)), Chars{'^'}) << "Space gives the accent";
    EXPECT_EQ(chars_of(press(CIRC) + press(0x2D)), (Chars{'^', 'x'})) << "no combination: accent, key";
    EXPECT_EQ(chars_of(press(CIRC) + press(CIRC)), Chars{'^'}) << "twice: the accent once";
    EXPECT_EQ(chars_of(press(CIRC) + chord({SHIFT}, 0x1E)), Chars{0xB6}) << "A circumflex";
    EXPECT_EQ(chars_of(press(0x0D) + press(0x12)), Chars{0x82}) << "dead acute, e";
    // 0xEF is the bare acute, given out because the circumflex cannot combine with it; the
    // circumflex then joins the e.
    EXPECT_EQ(chars_of(press(0x0D) + press(CIRC) + press(0x12)), (Chars{0xEF, 0x88}))
        << "another dead key: the first accent, then the second waits";

    /* getch: a composed character, and a key without character after an accent (0, scan). */
    type(press(CIRC) + press(0x16));
    EXPECT_EQ(vexel_getch(), 0x96) << "u circumflex";
    type(press(CIRC) + press(0x3B));
    // The accent does not combine with F1, so it comes out first; F1 then takes two calls, 0 and
    // its scan code, before -1 reports that nothing is left.
    EXPECT_EQ(vexel_getch(), '^');
    EXPECT_EQ(vexel_getch(), 0);
    EXPECT_EQ(vexel_getch(), 0x3B) << "F1's scan code owed";
    EXPECT_EQ(vexel_getch(), -1);

    /* vexel_reset empties the queue: a dead key waiting goes with it, and a key owed. */
    type(press(CIRC));
    // This read lets the reader take up the accent, so the reset has to clear the waiting accent
    // and not just queued keys.
    EXPECT_EQ(vexel_getkey(), 0u);
    vexel_reset();
    EXPECT_EQ(chars_of(press(0x12)), Chars{'e'});
    type(press(CIRC) + press(0x2D));
    // One read gives the accent and leaves the x still to come; the reset must drop that as well.
    EXPECT_EQ(static_cast<uint8_t>(vexel_getkey()), '^');
    vexel_reset();
    EXPECT_EQ(vexel_kbhit(), 0) << "the x owed is gone";
    EXPECT_EQ(vexel_getkey(), 0u);
}

TEST_F(Layout, CodePages)
{
    // The layout comes first here, so the later vexel_set_codepage call has to change the
    // characters of a layout already in use.
    ASSERT_EQ(vexel_set_layout_data(vexel_layout_ru), 1);
    // Chars{0} is one key with no character, not an empty result: the key is still delivered.
    EXPECT_EQ(chars_of(press(0x10)), Chars{0}) << "437 by default: no Cyrillic";
    ASSERT_EQ(vexel_set_codepage(866), 1);
    EXPECT_EQ(chars_of(press(0x10)), Chars{0xA9}) << "short i in 866";
    EXPECT_EQ(chars_of(press(0x29)), Chars{0xF1}) << "yo";
    EXPECT_EQ(chars_of(chord({ALTGR}, 0x10)), Chars{0xA9}) << "no level three: AltGr as Alt";
    EXPECT_EQ(vexel_set_codepage(1252), 0) << "no section for it";
    EXPECT_EQ(chars_of(press(0x10)), Chars{0xA9}) << "kept";
    // 0 drops the fixed page. The layout is then set again after the system's page changes, and
    // the check needs 866 to come from there.
    ASSERT_EQ(vexel_set_codepage(0), 1);
    sim_set_codepage(866);
    ASSERT_EQ(vexel_set_layout_data(vexel_layout_ru), 1);
    EXPECT_EQ(chars_of(press(0x10)), Chars{0xA9}) << "the system's code page";
}

TEST_F(Layout, FilesAndFailures)
{
    // The search list is split at the semicolon; its first directory does not exist, so loading
    // works only if the search goes on to the second.
    ASSERT_EQ(setenv("VEXEL_LAYOUTS", "/nonexistent;" VEXEL_LAYOUT_FILES, 1), 0);
    ASSERT_EQ(vexel_set_codepage(850), 1);
    ASSERT_EQ(vexel_set_layout("fr"), 1);
    EXPECT_EQ(chars_of(press(0x10) + press(0x1E) + press(0x2C) + press(0x03)), (Chars{'a', 'q', 'w', 0x82}))
        << "AZERTY";
    EXPECT_EQ(chars_of(chord({SHIFT}, 0x03)), Chars{'2'}) << "digits with Shift";
    EXPECT_EQ(chars_of(press(0x1A) + press(0x12)), Chars{0x88}) << "dead circumflex";
    EXPECT_EQ(vexel_set_layout("xx"), 0) << "unknown";
    EXPECT_EQ(vexel_set_layout("../de"), 0) << "not a layout name";
    EXPECT_EQ(vexel_set_layout(""), 0);
    EXPECT_EQ(chars_of(press(0x10)), Chars{'a'}) << "previous kept";
    ASSERT_EQ(vexel_set_layout("ch(fr)"), 1) << "CH_FR.KBL";
    EXPECT_EQ(chars_of(press(0x15)), Chars{'z'});
    uint8_t bad[] = {'K', 'B', 'L', 9, 8, 0, 0, 0};
    EXPECT_EQ(vexel_set_layout_data(bad), 0) << "unknown version";
    EXPECT_EQ(chars_of(press(0x15)), Chars{'z'}) << "previous kept";
    ASSERT_EQ(vexel_set_layout("us"), 1);
    EXPECT_EQ(chars_of(press(0x15)), Chars{'y'}) << "built-in tables";
    // With the variable gone the same files are out of reach, so de, present in that directory,
    // must fail.
    ASSERT_EQ(unsetenv("VEXEL_LAYOUTS"), 0);
    EXPECT_EQ(vexel_set_layout("de"), 0) << "no file where it looks";
}

TEST_F(Layout, TruncatedFileKeepsThePrevious)
{
    FILE *in = fopen(VEXEL_LAYOUT_FILES "/DE.KBL", "rb");
    ASSERT_TRUE(in);
    uint8_t data[4096];
    size_t n = fread(data, 1, sizeof data, in);
    fclose(in);
    std::string dir = ::testing::TempDir() + "vexel-kbl";
    mkdir(dir.c_str(), 0700);
    FILE *out = fopen((dir + "/DE.KBL").c_str(), "wb");
    ASSERT_TRUE(out);
    // A quarter of the real file: the start is genuine, so the loader has to notice that the rest
    // is missing.
    fwrite(data, 1, n / 4, out);
    fclose(out);
    ASSERT_EQ(setenv("VEXEL_LAYOUTS", dir.c_str(), 1), 0);
    // French is the marker: key 0x10 gives a there but q in German, so a half-loaded layout would
    // show.
    ASSERT_EQ(vexel_set_layout_data(vexel_layout_fr), 1);
    EXPECT_EQ(vexel_set_layout("de"), 0);
    EXPECT_EQ(chars_of(press(0x10)), Chars{'a'}) << "French kept";
    // The environment belongs to the process and would still point at the cut file in later tests.
    unsetenv("VEXEL_LAYOUTS");
}

TEST_F(Pc, LayoutLeavesTheConsoleAlone)
{
    ASSERT_EQ(vexel_set_layout_data(vexel_layout_de), 1);
    sim_console_push_key('y');
    // The whole code is compared: a console key has zeros where the entry would be, and its y does
    // not become z.
    EXPECT_EQ(vexel_getkey(), static_cast<uint32_t>('y'));
}

/* VEXEL_OPT_BIOS_CODES gives the BIOS's own values whatever the layout; installed without it the
   layout applies again. */
TEST_F(Pc, BiosCodesGiveTheBiosValuesWhateverTheLayout)
{
    // Set before installing, and not set again below: the layout has to outlast both the option
    // and vexel_remove.
    ASSERT_EQ(vexel_set_layout_data(vexel_layout_de), 1);
    ASSERT_EQ(vexel_install(VEXEL_OPT_BIOS_CODES | VEXEL_OPT_NO_ATEXIT), 1);
    type(press(0x15));
    EXPECT_EQ(vexel_kbhit(), 1);
    // Scan code 0x15 above character 0x79, where the German layout gives z.
    EXPECT_EQ(vexel_getkey() & 0xFFFF, 0x1579u) << "y, the BIOS's";
    type(chord({ALTGR}, 0x10));
    EXPECT_EQ(vexel_getkey() & 0xFFFF, 0x1000u) << "Alt+Q, not the layout's @";
    type(press(0x0C));
    EXPECT_EQ(vexel_getch(), '-');
    // Entry 0x15 is the key with no shift bits; decoding an entry follows the option too, not just
    // the readers.
    EXPECT_EQ(vexel_entry_char(0x15), 'y');
    vexel_remove();
    ASSERT_EQ(vexel_install(VEXEL_OPT_NO_ATEXIT), 1);
    EXPECT_EQ(chars_of(press(0x15)), Chars{'z'}) << "the layout again";
    EXPECT_EQ(vexel_entry_char(0x15), 'z');
}

}  // namespace
