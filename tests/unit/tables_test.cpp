/* Key tables: what the lookups give per queue entry, and the shape of the built tables. */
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

TEST_F(Tables, Shape)
{
    int translated = 0, chars = 0, differ = 0, alt_own = 0, actions = 0, masks = 0;
    for (int k = 0; k < VEXEL_KEYS; ++k) {
        translated += vexel_e0_key[k] != k;
        chars += vexel_chars[k][0] != 0;
        EXPECT_EQ(vexel_chars[k][0] != 0, vexel_chars[k][1] != 0) << k;
        EXPECT_LT(vexel_chars[k][0], 0x80) << k;
        EXPECT_LT(vexel_chars[k][1], 0x80) << k;
        if (vexel_chars[k][0] != vexel_chars[k][1]) {
            ++differ;
            EXPECT_TRUE((k >= 0x02 && k <= 0x0D) || (k >= 0x10 && k <= 0x1B) || (k >= 0x1E && k <= 0x29)
                        || (k >= 0x2B && k <= 0x35)) << k;
        }
        EXPECT_EQ(vexel_scan_ctrl[k], vexel_scan_plain[k]) << k;
        alt_own += vexel_scan_alt[k] != vexel_scan_plain[k];
        actions += vexel_press_action[k] != 0;
        masks += vexel_release_mask[k] != 0xFFFF;
        EXPECT_EQ(vexel_press_action[k] & 0x7000, 0) << k;
        /* Plain scan codes undo the translation: a prefixed key scans as its code. */
        if (vexel_e0_key[k] != k) {
            EXPECT_EQ(vexel_scan_plain[vexel_e0_key[k]], k);
        }
    }
    EXPECT_EQ(translated, 19);
    EXPECT_EQ(chars, 69);
    EXPECT_EQ(differ, 47);
    EXPECT_EQ(alt_own, 11);
    EXPECT_EQ(actions, 15);
    EXPECT_EQ(masks, 6);
    EXPECT_EQ(vexel_press_action[0x5B], 0);
    EXPECT_EQ(vexel_release_mask[0x5B], 0xFFFF);
    EXPECT_EQ(vexel_release_mask[0x3A], 0xFFFF);
    EXPECT_EQ(vexel_release_mask[0x64], 0xFFDF);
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
