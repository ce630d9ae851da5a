/* VEXEL_OPT_BIOS_CODES: the readers against the IBM AT enhanced BIOS's INT 16h function 10h values. */
#include "fixture.h"

namespace {

/* Queue entry shift bytes. */
constexpr uint16_t SH = 0x01, CT = 0x04, RC = 0x08, AL = 0x10, AG = 0x20, CAP = 0x40, NUM = 0x80;

constexpr uint16_t entry(uint8_t key, uint16_t shift)
{
    return static_cast<uint16_t>(key | shift << 8);
}

struct Row {
    uint8_t key;
    uint16_t shift;
    uint16_t bios; /* scan code high, character low; 0: the BIOS gives no key */
    const char *what;
};

/* Rows of the published keyboard tables of the enhanced BIOS (normal, Shift, Ctrl, Alt), and
   how Caps Lock and Num Lock choose between the first two. */
const Row rows[] = {
    {0x1E, 0, 0x1E61, "A"}, {0x1E, SH, 0x1E41, "Shift A"}, {0x1E, CT, 0x1E01, "Ctrl A"},
    {0x1E, AL, 0x1E00, "Alt A"}, {0x1E, CAP, 0x1E41, "Caps A"}, {0x1E, CAP | SH, 0x1E61, "Caps Shift A"},
    {0x1E, CT | SH, 0x1E01, "Ctrl wins over Shift"}, {0x1E, CT | AL, 0x1E00, "Alt wins over Ctrl"},
    {0x1E, AG, 0x1E00, "right Alt is Alt"}, {0x1E, RC, 0x1E01, "right Ctrl is Ctrl"},
    {0x02, CAP, 0x0231, "Caps Lock leaves digits alone"}, {0x02, SH, 0x0221, "Shift 1"},
    {0x02, CT, 0, "Ctrl 1: none"}, {0x02, AL, 0x7800, "Alt 1"}, {0x0B, AL, 0x8100, "Alt 0"},
    {0x03, CT, 0x0300, "Ctrl 2: NUL"}, {0x07, CT, 0x071E, "Ctrl 6"}, {0x0C, CT, 0x0C1F, "Ctrl -"},
    {0x0C, AL, 0x8200, "Alt -"}, {0x0D, AL, 0x8300, "Alt ="}, {0x0D, CT, 0, "Ctrl =: none"},
    {0x01, 0, 0x011B, "Esc"}, {0x01, CT, 0x011B, "Ctrl Esc"}, {0x01, AL, 0x0100, "Alt Esc"},
    {0x0E, 0, 0x0E08, "Backspace"}, {0x0E, CT, 0x0E7F, "Ctrl Backspace"}, {0x0E, AL, 0x0E00, "Alt Backspace"},
    {0x0F, 0, 0x0F09, "Tab"}, {0x0F, SH, 0x0F00, "Shift Tab"}, {0x0F, CT, 0x9400, "Ctrl Tab"},
    {0x0F, AL, 0xA500, "Alt Tab"},
    {0x1A, CT, 0x1A1B, "Ctrl ["}, {0x1B, CT, 0x1B1D, "Ctrl ]"}, {0x2B, CT, 0x2B1C, "Ctrl \\"},
    {0x1C, 0, 0x1C0D, "Enter"}, {0x1C, CT, 0x1C0A, "Ctrl Enter"}, {0x1C, AL, 0x1C00, "Alt Enter"},
    {0x27, CT, 0, "Ctrl ;: none"}, {0x27, AL, 0x2700, "Alt ;"}, {0x35, SH, 0x353F, "Shift /"},
    {0x39, 0, 0x3920, "Space"}, {0x39, CT, 0x3920, "Ctrl Space"}, {0x39, AL, 0x3920, "Alt Space"},
    {0x3B, 0, 0x3B00, "F1"}, {0x3B, SH, 0x5400, "Shift F1"}, {0x3B, CT, 0x5E00, "Ctrl F1"},
    {0x3B, AL, 0x6800, "Alt F1"}, {0x44, 0, 0x4400, "F10"}, {0x44, SH, 0x5D00, "Shift F10"},
    {0x44, CT, 0x6700, "Ctrl F10"}, {0x44, AL, 0x7100, "Alt F10"},
    {0x57, 0, 0x8500, "F11"}, {0x57, SH, 0x8700, "Shift F11"}, {0x57, CT, 0x8900, "Ctrl F11"},
    {0x57, AL, 0x8B00, "Alt F11"}, {0x58, 0, 0x8600, "F12"}, {0x58, SH, 0x8800, "Shift F12"},
    {0x58, CT, 0x8A00, "Ctrl F12"}, {0x58, AL, 0x8C00, "Alt F12"},
    {0x66, 0, 0x47E0, "gray Home"}, {0x66, SH | NUM, 0x47E0, "gray Home, Shift and Num Lock"},
    {0x66, CT, 0x77E0, "Ctrl gray Home"}, {0x66, AL, 0x9700, "Alt gray Home"},
    {0x67, CT, 0x8DE0, "Ctrl gray Up"}, {0x6C, AL, 0xA000, "Alt gray Down"},
    {0x6E, 0, 0x52E0, "gray Insert"}, {0x6F, 0, 0x53E0, "gray Delete"}, {0x6F, CT, 0x93E0, "Ctrl gray Delete"},
    {0x6F, AL, 0xA300, "Alt gray Delete"},
    {0x60, 0, 0xE00D, "keypad Enter"}, {0x60, CT, 0xE00A, "Ctrl keypad Enter"},
    {0x60, AL, 0xA600, "Alt keypad Enter"}, {0x62, 0, 0xE02F, "keypad /"},
    {0x62, CT, 0x9500, "Ctrl keypad /"}, {0x62, AL, 0xA400, "Alt keypad /"},
    {0x47, 0, 0x4700, "keypad 7, Num Lock off: Home"}, {0x47, NUM, 0x4737, "keypad 7, Num Lock on"},
    {0x47, SH, 0x4737, "keypad 7, Shift"}, {0x47, SH | NUM, 0x4700, "keypad 7, Shift and Num Lock"},
    {0x47, CT, 0x7700, "Ctrl keypad 7"}, {0x47, CT | NUM, 0x7700, "Ctrl keypad 7, Num Lock on"},
    {0x47, CAP, 0x4700, "Caps Lock leaves the keypad alone"},
    {0x48, CT, 0x8D00, "Ctrl keypad 8"}, {0x4C, 0, 0x4C00, "keypad 5"}, {0x4C, NUM, 0x4C35, "keypad 5, Num Lock"},
    {0x4C, CT, 0x8F00, "Ctrl keypad 5"}, {0x52, 0, 0x5200, "keypad 0: Insert"},
    {0x52, NUM, 0x5230, "keypad 0, Num Lock"}, {0x53, 0, 0x5300, "keypad Del"},
    {0x53, NUM, 0x532E, "keypad ., Num Lock: a full stop"}, {0x53, CT, 0x9300, "Ctrl keypad Del"},
    {0x53, AL, 0, "Alt keypad Del: none"}, {0x4A, 0, 0x4A2D, "keypad -"}, {0x4A, CT, 0x8E00, "Ctrl keypad -"},
    {0x4A, AL, 0x4A00, "Alt keypad -"}, {0x4E, NUM, 0x4E2B, "keypad +"}, {0x4E, CT, 0x9000, "Ctrl keypad +"},
    {0x4E, AL, 0x4E00, "Alt keypad +"}, {0x37, 0, 0x372A, "keypad *"}, {0x37, CT, 0x9600, "Ctrl keypad *"},
    {0x37, AL, 0x3700, "Alt keypad *"},
    {0x47, AL, 0, "Alt keypad 7: a digit of a number, no key"},
    {0x54, 0, 0, "Print Screen: the BIOS prints"}, {0x54, CT, 0x7200, "Ctrl Print Screen"},
    {0x54, AL, 0, "Alt SysRq"}, {0x56, 0, 0x565C, "102nd key"}, {0x56, SH, 0x567C, "Shift 102nd key"},
    {0x38, 0, 0, "an Alt entry alone"}, {0x5B, 0, 0, "Left Windows: none"}, {0x00, NUM, 0, "key number 0"},
};

using BiosCodes = Pc;

TEST_F(BiosCodes, EntriesGiveThePublishedValues)
{
    ASSERT_EQ(vexel_install(VEXEL_OPT_BIOS_CODES | VEXEL_OPT_NO_ATEXIT), 1);
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(vexel_entry_char(entry(r.key, r.shift)), r.bios & 0xFF);
        EXPECT_EQ(vexel_entry_scan(entry(r.key, r.shift)), r.bios >> 8);
    }
}

/* Without the option, and after an install without it, vexel's own values. */
TEST_F(BiosCodes, OnlyWithTheOption)
{
    ASSERT_EQ(vexel_install(VEXEL_OPT_NO_ATEXIT), 1);
    EXPECT_TRUE(same_address(vxplat_irq1_vector_get(), vxplat_irq1_stub_address()));
    EXPECT_EQ(vexel_entry_char(entry(0x1E, CT)), 0x61);
    vexel_remove();
    ASSERT_EQ(vexel_install(VEXEL_OPT_BIOS_CODES | VEXEL_OPT_NO_ATEXIT), 1);
    EXPECT_TRUE(same_address(vxplat_irq1_vector_get(), vxplat_irq1_options_stub_address()));
    EXPECT_EQ(vexel_entry_char(entry(0x1E, CT)), 0x01);
    /* A second install while in place changes nothing, as for the other options. */
    ASSERT_EQ(vexel_install(VEXEL_OPT_NO_ATEXIT), 1);
    EXPECT_EQ(vexel_entry_char(entry(0x1E, CT)), 0x01);
    vexel_remove();
    ASSERT_EQ(vexel_install(VEXEL_OPT_NO_ATEXIT), 1);
    EXPECT_EQ(vexel_entry_char(entry(0x1E, CT)), 0x61);
    type({0x38, 0x4D, 0xCD, 0xB8});
    EXPECT_EQ(vexel_getkey(), 0x104D4D36u); /* Alt+keypad is an ordinary key, Alt's release nothing */
    EXPECT_EQ(vexel_getkey(), 0u);
}

struct Typed {
    const char *what;
    Bytes bytes;
    std::vector<uint16_t> values; /* the low words vexel_getkey gives, in order */
};

/* Keys typed through the keyboard: the interrupt, the queue and the reader together. */
const Typed typed_cases[] = {
    {"Ctrl A", {0x1D, 0x1E, 0x9E, 0x9D}, {0x1E01}},
    {"Ctrl 1 gives none, the next key comes at once", {0x1D, 0x02, 0x82, 0x9D, 0x1E}, {0x1E61}},
    {"Shift Tab", {0x2A, 0x0F}, {0x0F00}},
    {"gray Up with its fake shift", {0x2A, 0xE0, 0x2A, 0xE0, 0x48}, {0x48E0}},
    {"Ctrl Print Screen", {0x1D, 0xE0, 0x2A, 0xE0, 0x37}, {0x7200}},
    {"Alt SysRq", {0x38, 0x54, 0xD4, 0xB8}, {}},
    {"Alt F, Alt let go", {0x38, 0x21, 0xA1, 0xB8}, {0x2100}},
    {"Alt keypad 6 5: A on Alt's release", {0x38, 0x4D, 0xCD, 0x4C, 0xCC, 0xB8}, {0x0041}},
    {"right Alt keypad 6 5", {0xE0, 0x38, 0x4D, 0xCD, 0x4C, 0xCC, 0xE0, 0xB8}, {0x0041}},
    {"Alt keypad 0 6 5", {0x38, 0x52, 0xD2, 0x4D, 0xCD, 0x4C, 0xCC, 0xB8}, {0x0041}},
    {"Alt keypad 6 5 with Num Lock on", {0x45, 0xC5, 0x38, 0x4D, 0xCD, 0x4C, 0xCC, 0xB8}, {0x0041}},
    {"Ctrl Alt keypad 6 5", {0x1D, 0x38, 0x4D, 0xCD, 0x4C, 0xCC, 0xB8, 0x9D}, {0x0041}},
    {"Alt keypad 2 5 5", {0x38, 0x50, 0xD0, 0x4C, 0xCC, 0x4C, 0xCC, 0xB8}, {0x00FF}},
    {"Alt keypad 2 5 6: above 255, none", {0x38, 0x50, 0xD0, 0x4C, 0xCC, 0x4D, 0xCD, 0xB8}, {}},
    {"Alt keypad 1 0 0 0 0: none", {0x38, 0x4F, 0x52, 0x52, 0x52, 0x52, 0xB8}, {}},
    {"Alt keypad 0: none", {0x38, 0x52, 0xD2, 0xB8}, {}},
    {"Alt keypad 6, Alt A, keypad 5: A forgets the 6",
     {0x38, 0x4D, 0xCD, 0x1E, 0x9E, 0x4C, 0xCC, 0xB8}, {0x1E00, 0x0005}},
    {"two numbers read late", {0x38, 0x4D, 0x4C, 0xB8, 0x38, 0x4D, 0x4D, 0xB8}, {0x0041, 0x0042}},
    {"gray keys are no digits", {0x38, 0xE0, 0x4F, 0xE0, 0xCF, 0xB8}, {0x9F00}},
    {"Alt pressed twice, one number", {0x38, 0x4D, 0xE0, 0x38, 0x4C, 0xE0, 0xB8, 0xB8}, {0x0041}},
};

TEST_F(BiosCodes, TypedKeys)
{
    ASSERT_EQ(vexel_install(VEXEL_OPT_BIOS_CODES | VEXEL_OPT_NO_ATEXIT), 1);
    for (const Typed &c : typed_cases) {
        SCOPED_TRACE(c.what);
        vexel_reset();
        type(c.bytes);
        std::vector<uint16_t> got;
        for (uint32_t code; got.size() < 8 && (code = vexel_getkey()) != 0;) {
            EXPECT_NE(VEXEL_CODE_ENTRY(code), 0);
            got.push_back(static_cast<uint16_t>(code));
        }
        EXPECT_EQ(got, c.values);
        EXPECT_EQ(vexel_kbhit(), 0);
    }
}

/* The key code's high word is the entry the value came from; a number's is Alt's release. */
TEST_F(BiosCodes, KeyCodeCarriesItsEntry)
{
    ASSERT_EQ(vexel_install(VEXEL_OPT_BIOS_CODES | VEXEL_OPT_NO_ATEXIT), 1);
    type({0x1D, 0xE0, 0x47, 0xE0, 0xC7, 0x9D, 0x38, 0x4D, 0xCD, 0x4C, 0xCC, 0xB8});
    EXPECT_EQ(vexel_getkey(), 0x046677E0u);
    EXPECT_EQ(vexel_getkey(), 0x00380041u);
    /* Insert of the keypad reads as the BIOS's Insert; the shift word's Insert bit is the
       decoder's, which only the gray Insert toggles. */
    type({0x52, 0xD2});
    EXPECT_EQ(vexel_getkey(), 0x00525200u);
    EXPECT_EQ(vexel_shift_flags & VEXEL_INSERT, 0);
}

struct Pairs {
    const char *what;
    Bytes bytes;
    std::vector<int16_t> getch; /* everything vexel_getch gives before -1 */
};

/* getch-style: a character byte of 0x00 or 0xE0 gives 0 and then the scan code, as
   vexel_bios_getch reads the BIOS itself. */
const Pairs pair_cases[] = {
    {"A", {0x1E}, {0x61}},
    {"Ctrl A", {0x1D, 0x1E}, {0x01}},
    {"Alt A", {0x38, 0x1E}, {0, 0x1E}},
    {"Shift F1", {0x2A, 0x3B}, {0, 0x54}},
    {"gray Home", {0xE0, 0x47}, {0, 0x47}},
    {"keypad Enter", {0xE0, 0x1C}, {0x0D}},
    {"Ctrl 2", {0x1D, 0x03}, {0, 0x03}},
    {"Ctrl 1", {0x1D, 0x02}, {}},
    {"Alt keypad 1 2 9", {0x38, 0x4F, 0x50, 0x49, 0xB8}, {0x81}},
    {"Alt keypad 2 2 4: 0xE0 stands alone", {0x38, 0x50, 0x50, 0x4B, 0xB8}, {0}},
    {"Alt keypad digits, Alt still held", {0x38, 0x4F, 0x50}, {}},
};

TEST_F(BiosCodes, GetchPairs)
{
    ASSERT_EQ(vexel_install(VEXEL_OPT_BIOS_CODES | VEXEL_OPT_NO_ATEXIT), 1);
    for (int reader = 0; reader < 2; ++reader)
        for (const Pairs &c : pair_cases) {
            SCOPED_TRACE(c.what);
            SCOPED_TRACE(reader ? "vexel_bios_getch" : "vexel_getch");
            vexel_reset();
            type(c.bytes);
            std::vector<int16_t> got;
            for (int16_t v; got.size() < 4 && (v = reader ? vexel_bios_getch() : vexel_getch()) != -1;)
                got.push_back(v);
            EXPECT_EQ(got, c.getch);
            EXPECT_EQ(sim_bios_calls(0x10), 0u);
        }
}

/* Chaining: the options entry still goes on to the previous handler, with Alt's release queued. */
TEST_F(BiosCodes, WithChaining)
{
    ASSERT_EQ(vexel_install(VEXEL_OPT_BIOS_CODES | VEXEL_OPT_CHAIN | VEXEL_OPT_NO_ATEXIT), 1);
    size_t calls = sim_bios_irq_count();
    type({0x38, 0x4D, 0xCD, 0x4C, 0xCC, 0xB8});
    EXPECT_EQ(sim_bios_irq_count(), calls + 6);
    EXPECT_EQ(vexel_getkey(), 0x00380041u);
}

/* A number whose Alt release the full queue gave up is forgotten at the next key without Alt,
   so the next number starts afresh. */
TEST_F(BiosCodes, NumberWithoutItsReleaseIsForgotten)
{
    ASSERT_EQ(vexel_install(VEXEL_OPT_BIOS_CODES | VEXEL_OPT_NO_ATEXIT), 1);
    type({0x38, 0x4D, 0xCD});
    EXPECT_EQ(vexel_getkey(), 0u); /* the 6, Alt still held */
    Bytes flood = {0xB8};
    for (int i = 0; i < VEXEL_QUEUE_SLOTS; ++i)
        flood.insert(flood.end(), {0x39, 0xB9});
    type(flood);
    for (int i = 0; i < VEXEL_QUEUE_SLOTS - 1; ++i)
        EXPECT_EQ(vexel_getkey() & 0xFFFF, 0x3920u);
    EXPECT_EQ(vexel_getkey(), 0u);
    type({0x38, 0x4D, 0xCD, 0x4C, 0xCC, 0xB8});
    EXPECT_EQ(vexel_getkey(), 0x00380041u);
}

} // namespace
