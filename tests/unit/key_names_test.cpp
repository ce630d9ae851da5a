/* The key-number constants against the decoder: each named key, typed, reads back as its constant. */
#include "fixture.h"

namespace {

// press holds make bytes without a break, so the key is still down when vexel_key_down is checked.
// key doubles as the index into that array.
struct NamedKey {
    const char *name;
    Bytes press;
    uint8_t key;
};

/* One of each kind: single-byte keys, the prefixed keys, Print Screen, the gray Insert. */
const NamedKey named_keys[] = {
    {"Esc", {0x01}, VEXEL_KEY_ESC},
    {"0", {0x0B}, VEXEL_KEY_0},
    {"`", {0x29}, VEXEL_KEY_GRAVE},
    {"keypad *", {0x37}, VEXEL_KEY_KP_ASTERISK},
    {"keypad . / Del", {0x53}, VEXEL_KEY_KP_PERIOD},
    {"SysRq", {0x54}, VEXEL_KEY_SYSRQ},
    {"102-key extra key", {0x56}, VEXEL_KEY_102ND},
    {"F12", {0x58}, VEXEL_KEY_F12},
    {"keypad Enter", {0xE0, 0x1C}, VEXEL_KEY_KP_ENTER},
    {"keypad /", {0xE0, 0x35}, VEXEL_KEY_KP_SLASH},
    {"Home", {0xE0, 0x47}, VEXEL_KEY_HOME},
    {"Up", {0xE0, 0x48}, VEXEL_KEY_UP},
    {"Page Up", {0xE0, 0x49}, VEXEL_KEY_PAGE_UP},
    {"Left", {0xE0, 0x4B}, VEXEL_KEY_LEFT},
    {"Right", {0xE0, 0x4D}, VEXEL_KEY_RIGHT},
    {"End", {0xE0, 0x4F}, VEXEL_KEY_END},
    {"Down", {0xE0, 0x50}, VEXEL_KEY_DOWN},
    {"Page Down", {0xE0, 0x51}, VEXEL_KEY_PAGE_DOWN},
    {"Insert", {0xE0, 0x52}, VEXEL_KEY_INSERT},
    {"Delete", {0xE0, 0x53}, VEXEL_KEY_DELETE},
    {"Print Screen", {0xE0, 0x2A, 0xE0, 0x37}, VEXEL_KEY_PRINT_SCREEN},
};

/* Modifiers and locks are held or toggled, never queued. */
struct NamedModifier {
    const char *name;
    Bytes press;
    uint8_t key;
    uint16_t flag;
};

const NamedModifier named_modifiers[] = {
    {"Left Ctrl", {0x1D}, VEXEL_KEY_LCTRL, VEXEL_LCTRL},
    {"Right Ctrl", {0xE0, 0x1D}, VEXEL_KEY_RCTRL, VEXEL_RCTRL},
    {"Left Shift", {0x2A}, VEXEL_KEY_LSHIFT, VEXEL_LSHIFT},
    {"Right Shift", {0x36}, VEXEL_KEY_RSHIFT, VEXEL_RSHIFT},
    {"Left Alt", {0x38}, VEXEL_KEY_LALT, VEXEL_LALT},
    {"Right Alt", {0xE0, 0x38}, VEXEL_KEY_RALT, VEXEL_RALT},
    {"Caps Lock", {0x3A}, VEXEL_KEY_CAPS_LOCK, VEXEL_CAPSLOCK},
    {"Num Lock", {0x45}, VEXEL_KEY_NUM_LOCK, VEXEL_NUMLOCK},
    {"Scroll Lock", {0x46}, VEXEL_KEY_SCROLL_LOCK, VEXEL_SCROLLLOCK},
};

using KeyNames = Installed;

TEST_F(KeyNames, NamedKeysReadBackAsTheirConstants)
{
    for (const NamedKey &k : named_keys) {
        SCOPED_TRACE(k.name);
        // The previous row's key was not released and would still count as down; a reset keyboard
        // keeps the rows independent.
        vexel_reset();
        type(k.press);
        EXPECT_EQ(vexel_key_down[k.key], 1);
        uint32_t code = vexel_getkey();
        EXPECT_EQ(VEXEL_CODE_KEY(code), k.key);
        // The same number must come out by both routes: straight from the 32-bit code, and from
        // the 16-bit queue entry cut out of it.
        EXPECT_EQ(VEXEL_ENTRY_KEY(VEXEL_CODE_ENTRY(code)), k.key);
    }
}

TEST_F(KeyNames, NamedModifiersAreHeldUnderTheirConstants)
{
    for (const NamedModifier &m : named_modifiers) {
        SCOPED_TRACE(m.name);
        // Needed because flags add up: Left Ctrl stays held after its row, and without the reset
        // the Right Ctrl row would see both flags and fail the equality below.
        vexel_reset();
        type(m.press);
        EXPECT_EQ(vexel_key_down[m.key], 1);
        EXPECT_EQ(vexel_shift_flags & VEXEL_SHIFT_MASK, m.flag); /* bits 12-15 carry no meaning */
        // 0 is the reader's answer for an empty queue, so the modifier left nothing behind.
        EXPECT_EQ(vexel_getkey(), 0u);
    }
}

TEST_F(KeyNames, EventKeysAreNeverHeld)
{
    // In order: Pause (E1 1D 45 and its E1 9D C5 half), Ctrl-Break with its release, then the two
    // fake Shifts, E0 2A and E0 36, sent without a release.
    type({0xE1, 0x1D, 0x45, 0xE1, 0x9D, 0xC5, 0xE0, 0x46, 0xE0, 0xC6, 0xE0, 0x2A, 0xE0, 0x36});
    for (uint8_t key : {VEXEL_KEY_PAUSE, VEXEL_KEY_CTRL_BREAK, VEXEL_KEY_FAKE_LSHIFT,
                        VEXEL_KEY_FAKE_RSHIFT, VEXEL_KEY_PAUSE_CTRL}) {
        EXPECT_GE(key, VEXEL_FIRST_EVENT_KEY);
        EXPECT_EQ(vexel_key_down[key], 0);
    }
    // Equality also shows that the fake Shifts set neither VEXEL_LSHIFT nor VEXEL_RSHIFT, though
    // their second bytes are the make codes of the real ones.
    EXPECT_EQ(vexel_shift_flags & VEXEL_SHIFT_MASK, VEXEL_PAUSE | VEXEL_BREAK);
}

} /* namespace */
