/* BIOS key reading: the keyboard service while the handler is out, the queue while it is in. */
#include "fixture.h"

namespace {

using Bios = Pc;

TEST_F(Bios, GetchPairsFromKeyValues)
{
    struct Case {
        std::vector<uint16_t> values;
        std::vector<int16_t> getch;
    } cases[] = {
        {{0x1E61}, {0x61}},
        {{0x3B00}, {0, 0x3B}},
        {{0x48E0}, {0, 0x48}},
        {{0x00E0, 0x1E61}, {0, 0x61}}, /* a lone 0, then a new key is read */
        {{0x0000, 0x1E61}, {0, 0x61}},
        {{0x0084}, {0x84}},
        {{0x2E03}, {0x03}},
        {{0xE0E0}, {0, 0xE0}},
    };
    for (const auto &c : cases) {
        sim_reset();
        for (uint16_t v : c.values)
            sim_bios_push_key(v);
        std::vector<int16_t> got;
        for (size_t i = 0; i < c.getch.size(); ++i)
            got.push_back(vexel_bios_getch());
        EXPECT_EQ(got, c.getch) << "first key value " << std::hex << c.values[0];
        /* The owed scan code comes without a BIOS call. */
        EXPECT_EQ(sim_bios_calls(0x10), c.values.size());
    }
}

/* A waiting key, even one whose value is 0, reads as exactly 1 and stays waiting. */
TEST_F(Bios, KbhitNeitherWaitsNorRemoves)
{
    EXPECT_EQ(vexel_bios_kbhit(), 0);
    sim_bios_push_key(0x0000);
    EXPECT_EQ(vexel_bios_kbhit(), 1);
    EXPECT_EQ(vexel_bios_kbhit(), 1);
    EXPECT_EQ(sim_bios_calls(0x11), 3u);
    EXPECT_EQ(vexel_bios_getch(), 0);
    EXPECT_EQ(vexel_bios_kbhit(), 0);
}

TEST_F(Bios, KbhitDoesNotCountOwedScanCode)
{
    sim_bios_push_key(0x3B00);
    EXPECT_EQ(vexel_bios_getch(), 0);
    EXPECT_EQ(vexel_bios_kbhit(), 0);
    EXPECT_EQ(vexel_bios_getch(), 0x3B);
}

/* The BIOS's own odd-function rule, through the pass-through. */
TEST_F(Bios, BioskeyPassesResultsUnchanged)
{
    sim_bios_set_shift(0x5A);
    EXPECT_EQ(vexel_bioskey(0x02), 0x5A);
    EXPECT_EQ(vexel_bioskey(0x11), 0);
    sim_bios_push_key(0x0000);
    EXPECT_EQ(vexel_bioskey(0x11), 0xFFFF);
    sim_bios_push_key(0x1E61);
    EXPECT_EQ(vexel_bioskey(0x10), 0x0000);
    EXPECT_EQ(vexel_bioskey(0x11), 0x1E61);
}

/* While installed both follow the queue; a BIOS scan code owed meanwhile waits for the removal. */
TEST_F(Bios, InstalledFollowsQueue)
{
    sim_bios_push_key(0x3B00);
    ASSERT_EQ(vexel_bios_getch(), 0);
    ASSERT_EQ(vexel_install(VEXEL_OPT_NO_ATEXIT), 1);
    EXPECT_EQ(vexel_bios_getch(), -1);
    EXPECT_EQ(vexel_bios_kbhit(), 0);
    type({0x44, 0x1E});
    EXPECT_EQ(vexel_bios_kbhit(), 1);
    EXPECT_EQ(vexel_bios_getch(), 0);
    EXPECT_EQ(vexel_bios_getch(), 0x44);
    EXPECT_EQ(vexel_bios_getch(), 0x61);
    EXPECT_EQ(vexel_bios_getch(), -1);
    EXPECT_EQ(sim_bios_calls(0x10), 1u);
    EXPECT_EQ(sim_bios_calls(0x11), 0u);
    vexel_remove();
    EXPECT_EQ(vexel_bios_getch(), 0x3B);
    EXPECT_EQ(sim_bios_calls(0x10), 1u);
}

} /* namespace */
