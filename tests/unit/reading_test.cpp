/* Queue-based reading: key codes, getch pairs, the owed scan code, and the console fallback. */
#include "fixture.h"

namespace {

// Types raw keyboard bytes and checks what a program reads from them. Each table row is typed once
// for vexel_getkey, which takes a whole queue entry in one call, and again for vexel_getch, which
// gives a key without a character as 0 and then its scan code. That second value is held outside
// the queue, so the later tests mix readers, removal and the console to see when it comes out.
struct KeyCase {
    const char *name;
    Bytes bytes;
    // From the top byte down: shift state, key number, scan code, character. 0x10669700 is left
    // Alt (0x10), key 0x66, scan code 0x97 and no character.
    uint32_t key_code;
    std::vector<int16_t> getch; /* everything vexel_getch gives before -1 */
};

const KeyCase key_cases[] = {
    {"A", {0x1E}, 0x001E1E61, {0x61}},
    {"A, left Shift held", {0x2A, 0x1E}, 0x011E1E41, {0x41}},
    {"A, Num Lock on", {0x45, 0xC5, 0x1E}, 0x801E1E61, {0x61}},
    {"F1", {0x3B}, 0x003B3B00, {0, 0x3B}},
    {"1, Caps Lock on", {0x3A, 0xBA, 0x02}, 0x40020221, {0x21}},
    {"gray Home, left Alt held", {0x38, 0xE0, 0x47}, 0x10669700, {0, 0x97}},
    {"A, Caps Lock on and left Shift held", {0x3A, 0xBA, 0x2A, 0x1E}, 0x411E1E41, {0x41}},
    {"A, left Ctrl held", {0x1D, 0x1E}, 0x041E1E61, {0x61}},
    {"A, left Alt held", {0x38, 0x1E}, 0x101E1E61, {0x61}},
    {"gray Home, right Ctrl and left Alt held", {0xE0, 0x1D, 0x38, 0xE0, 0x47}, 0x18669700, {0, 0x97}},
    {"gray Home, left Ctrl held", {0x1D, 0xE0, 0x47}, 0x04664700, {0, 0x47}},
    {"keypad Enter, left Alt held", {0x38, 0xE0, 0x1C}, 0x1060A60D, {0x0D}},
    {"keypad /, left Alt held", {0x38, 0xE0, 0x35}, 0x1062352F, {0x2F}},
    {"gray Delete", {0xE0, 0x53}, 0x006F537F, {0x7F}},
    {"keypad decimal", {0x53}, 0x0053532C, {0x2C}},
    {"Print Screen", {0xE0, 0x2A, 0xE0, 0x37}, 0x00543700, {0, 0x37}},
    {"A, Shift let go before the read", {0x2A, 0x1E, 0x9E, 0xAA}, 0x011E1E41, {0x41}},
    {"key number 0, Num Lock on", {0x45, 0xC5, 0x00}, 0x80000000, {0}},
    {"key number 0 alone reads as no key", {0x00}, 0, {}},
    {"nothing queued", {0x2A, 0x3A}, 0, {}},
};

using Reading = Installed;

TEST_F(Reading, KeyCodesAndGetchPairs)
{
    for (const KeyCase &c : key_cases) {
        SCOPED_TRACE(c.name);
        // Rows leave keys held and locks on, such as the Shift that is never released; without the
        // reset they would change the next row's top byte.
        vexel_reset();
        type(c.bytes);
        EXPECT_EQ(vexel_getkey(), c.key_code);
        EXPECT_EQ(vexel_kbhit(), 0);
        EXPECT_EQ(vexel_getkey(), 0u);

        vexel_reset();
        type(c.bytes);
        std::vector<int16_t> got;
        // The longest expected answer is two values, so the cap of 4 makes a reader that never
        // gives -1 fail the comparison instead of looping forever.
        for (int16_t v; got.size() < 4 && (v = vexel_getch()) != -1;)
            got.push_back(v);
        EXPECT_EQ(got, c.getch);
    }
}

/* vexel_getkey and vexel_kbhit know nothing of the scan code vexel_getch owes. */
TEST_F(Reading, OwedScanCodeWaitsForGetch)
{
    type({0x3B, 0xBB, 0x1E});
    EXPECT_EQ(vexel_getch(), 0);
    EXPECT_EQ(vexel_getkey(), 0x001E1E61u);
    EXPECT_EQ(vexel_kbhit(), 0);
    // The queue is already empty here: F1's entry went with the first vexel_getch and A's with
    // vexel_getkey.
    EXPECT_EQ(vexel_getch(), 0x3B);
    EXPECT_EQ(vexel_getch(), -1);
}

TEST_F(Reading, OwedScanCodeOutlivesRemoveAndInstall)
{
    type({0x44});
    EXPECT_EQ(vexel_getch(), 0);
    vexel_remove();
    ASSERT_EQ(vexel_install(VEXEL_OPT_NO_ATEXIT), 1);
    type({0x1E});
    // The owed code comes before the newer key, which stays queued until the next call.
    EXPECT_EQ(vexel_getch(), 0x44);
    EXPECT_EQ(vexel_getch(), 0x61);
}

/* Without the handler both readers wait on the console; vexel_getch passes it through. */
TEST_F(Pc, UninstalledReadersUseConsole)
{
    struct Case {
        Bytes keys;
        uint32_t key_code;
    } cases[] = {
        {{'a'}, 0x61}, {{0xE0}, 0xE0}, {{0x00, 0x3B}, 0x3B00}, {{0x00, 0x00}, 0}, {{0x00, 0x85}, 0x8500},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(vexel_kbhit(), 0);
        for (uint8_t k : c.keys)
            sim_console_push_key(k);
        EXPECT_EQ(vexel_kbhit(), 1); /* exactly what the DOS console's key test answers */
        // A first byte of 0 makes the reader take a second and put it in bits 8 to 15, so 0x00,
        // 0x3B gives 0x3B00; 0xE0 stands alone.
        EXPECT_EQ(vexel_getkey(), c.key_code);
        EXPECT_EQ(sim_console_keys_left(), 0u);
    }
    const Bytes keys = {0x00, 0x3B, 0x84, 'z'};
    for (uint8_t k : keys)
        sim_console_push_key(k);
    // One console byte per call; 0x84 has to come back as 132, not sign-extended to a negative
    // value.
    for (uint8_t k : keys)
        EXPECT_EQ(vexel_getch(), k);
}

/* The console fallback never touches what the queue path owes. */
TEST_F(Installed, ConsolePathLeavesOwedScanCode)
{
    type({0x3B});
    EXPECT_EQ(vexel_getch(), 0);
    vexel_remove();
    sim_console_push_key('q');
    EXPECT_EQ(vexel_getch(), 'q');
    ASSERT_EQ(vexel_install(VEXEL_OPT_NO_ATEXIT), 1);
    EXPECT_EQ(vexel_getch(), 0x3B);
}

} /* namespace */
