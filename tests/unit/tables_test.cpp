/* Key tables: what the lookups give per queue entry, and the shape of the built tables. */
#include <map>
#include <set>

#include "fixture.h"

namespace {

using Tables = Pc;

TEST_F(Tables, LookupsPerEntry)
{
    struct Case {
        uint16_t entry;
        int16_t character, scan;
    } cases[] = {
        {0x0054, 0x00, 0x37},  /* Print Screen and SysRq are one key, scan 0x37 */
        {0x0466, 0x00, 0x47},  /* Ctrl leaves gray Home at 0x47 */
        {0x1060, 0x0D, 0xA6},  /* keypad Enter with Alt */
        {0x101C, 0x0D, 0x1C},  /* main Enter with Alt */
        {0x1062, '/', 0x35},   /* keypad / with Alt, as without */
        {0x2066, 0x00, 0x97}, {0x2067, 0x00, 0x98}, {0x2068, 0x00, 0x99}, {0x2069, 0x00, 0x9B},
        {0x206A, 0x00, 0x9D}, {0x206B, 0x00, 0x9F}, {0x206C, 0x00, 0xA0}, {0x206D, 0x00, 0xA1},
        {0x206E, 0x00, 0xA2}, {0x206F, 0x7F, 0xA3},
        {0x0C6F, 0x7F, 0x53},  /* Ctrl alone: the plain scan code */
        {0x1C47, '7', 0x47},   /* keypad 7 has no Alt code of its own */
        {0x0053, ',', 0x53}, {0x0153, ',', 0x53}, {0x0060, 0x0D, 0x1C}, {0x0066, 0x00, 0x47},
        {0x006E, 0x00, 0x52},
        {0x005B, 0x00, 0x5B}, {0x045B, 0x00, 0x5B}, {0x105B, 0x00, 0x5B}, /* no key: itself */
        {0x4029, '~', 0x29}, {0x0229, '~', 0x29}, {0x8029, '`', 0x29},    /* Num Lock plays no part */
        {0x009E, 'a', 0x1E},   /* bit 7 of the entry is not looked at */
        {0xFFFF, 0x00, 0x7F},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(vexel_entry_char(c.entry), c.character) << std::hex << c.entry;
        EXPECT_EQ(vexel_entry_scan(c.entry), c.scan) << std::hex << c.entry;
    }
}

/* Numbers no key has: 0, those between F12 and keypad Enter, 0x63 and 0x65 among the prefixed
   keys, those between gray Delete and the event keys.  The keys' own rows are docs/keys.md's
   (keys_doc_test.cpp); these hold for the numbers left over and across the tables. */
bool no_key(int k)
{
    return k == 0 || (k > VEXEL_KEY_F12 && k < VEXEL_KEY_KP_ENTER) || k == 0x63 || k == 0x65
        || (k > VEXEL_KEY_DELETE && k < VEXEL_FIRST_EVENT_KEY);
}

TEST_F(Tables, Shape)
{
    /* The keys a code after a prefix names: the prefixed keys, Print Screen, and the event keys
       that come as E0 or E1 sequences. */
    const std::set<int> prefixed = {
        VEXEL_KEY_KP_ENTER, VEXEL_KEY_RCTRL, VEXEL_KEY_KP_SLASH, VEXEL_KEY_RALT, VEXEL_KEY_HOME,
        VEXEL_KEY_UP, VEXEL_KEY_PAGE_UP, VEXEL_KEY_LEFT, VEXEL_KEY_RIGHT, VEXEL_KEY_END,
        VEXEL_KEY_DOWN, VEXEL_KEY_PAGE_DOWN, VEXEL_KEY_INSERT, VEXEL_KEY_DELETE,
        VEXEL_KEY_PRINT_SCREEN, VEXEL_KEY_PAUSE, VEXEL_KEY_CTRL_BREAK, VEXEL_KEY_FAKE_LSHIFT,
        VEXEL_KEY_FAKE_RSHIFT,
    };
    /* Only the held modifiers let go of a bit on release. */
    const std::map<int, uint16_t> released = {
        {VEXEL_KEY_LSHIFT, VEXEL_LSHIFT}, {VEXEL_KEY_RSHIFT, VEXEL_RSHIFT}, {VEXEL_KEY_LCTRL, VEXEL_LCTRL},
        {VEXEL_KEY_RCTRL, VEXEL_RCTRL},   {VEXEL_KEY_LALT, VEXEL_LALT},     {VEXEL_KEY_RALT, VEXEL_RALT},
    };
    std::set<int> translated;
    for (int k = 0; k < VEXEL_KEYS; ++k) {
        EXPECT_EQ(vexel_chars[k][0] != 0, vexel_chars[k][1] != 0) << k;
        EXPECT_LT(vexel_chars[k][0], 0x80) << k;
        EXPECT_LT(vexel_chars[k][1], 0x80) << k;
        /* Shift changes the character on the typewriter keys alone. */
        if (vexel_chars[k][0] != vexel_chars[k][1]) {
            EXPECT_TRUE((k >= 0x02 && k <= 0x0D) || (k >= 0x10 && k <= 0x1B) || (k >= 0x1E && k <= 0x29)
                        || (k >= 0x2B && k <= 0x35)) << k;
        }
        if (no_key(k) || k >= VEXEL_FIRST_EVENT_KEY) {
            EXPECT_EQ(vexel_chars[k][0], 0) << k;
        }
        if (no_key(k)) {
            EXPECT_EQ(vexel_press_action[k], 0) << k;
            EXPECT_EQ(vexel_scan_plain[k], k) << k;
        }
        EXPECT_EQ(vexel_scan_ctrl[k], vexel_scan_plain[k]) << k;
        /* With Alt, the gray block and keypad Enter have scan codes of their own. */
        bool alt_own = (k >= VEXEL_KEY_HOME && k <= VEXEL_KEY_DELETE) || k == VEXEL_KEY_KP_ENTER;
        EXPECT_EQ(vexel_scan_alt[k] != vexel_scan_plain[k], alt_own) << k;
        auto modifier = released.find(k);
        uint16_t kept = modifier == released.end() ? 0xFFFF : (uint16_t)~modifier->second;
        EXPECT_EQ(vexel_release_mask[k], kept) << k;
        EXPECT_EQ(vexel_press_action[k] & 0x7000, 0) << k;
        /* Plain scan codes undo the translation: a prefixed key scans as its code. */
        if (vexel_e0_key[k] != k) {
            translated.insert(vexel_e0_key[k]);
            EXPECT_EQ(vexel_scan_plain[vexel_e0_key[k]], k);
        }
    }
    EXPECT_EQ(translated, prefixed);
    EXPECT_EQ(vexel_e0_key[0x5B], 0x5B);
}

TEST_F(Tables, SecondBuildTouchesNothing)
{
    EXPECT_EQ(vexel_tables_built, 1);
    vexel_e0_key[0x1C] = 0x1C;
    vexel_build_tables();
    EXPECT_EQ(vexel_e0_key[0x1C], 0x1C);
    vexel_e0_key[0x1C] = 0x60;
}

} /* namespace */
