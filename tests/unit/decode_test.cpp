/* Decoder: byte sequences in, held keys, shift word, queue, unexpected codes and prefix state out. */
#include "fixture.h"

namespace {

// One byte sequence and all that the decoder must show after its last byte. GivesKeyState types
// the bytes and compares each of the other fields with the library's globals.
struct DecodeCase {
    const char *name;
    Bytes bytes;
    // Key numbers in ascending order, not in the order pressed. They can differ from the code
    // typed: 0xE0 0x1D is held as 0x61.
    std::vector<uint8_t> held;
    // The whole shift word at the end, bit 15 included. Pause with left Ctrl held has three fresh
    // presses that are not queued, so bit 15 ends set: 0x8000, 0x0400 for Pause and 0x0004 for
    // Ctrl make 0x8404.
    uint16_t shift;
    // The key number is in the low byte and the low byte of the shift word in the high byte, as it
    // was at the press: A with left Shift is 0x011E.
    std::vector<uint16_t> queued;
    // The high byte is a class from 1 to 3, with 0x80 added for a release. One byte can leave
    // several entries: 0xE0 0xDB leaves 0x815B and 0x825B.
    std::vector<uint16_t> unexpected;
    // Codes still to come under a prefix: 1 after 0xE0, 2 after 0xE1. A case that leaves this out
    // must end with none pending.
    uint8_t prefix = 0;
};

const DecodeCase decode_cases[] = {
    {"letter pressed and released", {0x1E, 0x9E}, {}, 0x0000, {0x001E}, {}},
    /* Every fresh press of a key that is not queued flips bit 15; releases leave it. */
    {"left Shift with a letter", {0x2A, 0x1E, 0x9E, 0xAA}, {}, 0x8000, {0x011E}, {}},
    {"left Ctrl with a letter", {0x1D, 0x1E}, {0x1D, 0x1E}, 0x8004, {0x041E}, {}},
    {"Num Lock toggled on, then a letter", {0x45, 0xC5, 0x1E}, {0x1E}, 0x8080, {0x801E}, {}},
    {"right Ctrl held", {0xE0, 0x1D}, {0x61}, 0x8008, {}, {}},
    {"right Ctrl released", {0xE0, 0x1D, 0xE0, 0x9D}, {}, 0x8000, {}, {}},
    {"right Alt held", {0xE0, 0x38}, {0x64}, 0x8020, {}, {}},
    {"gray Up inside fake shifts, with a repeat",
     {0xE0, 0x2A, 0xE0, 0x48, 0xE0, 0x48, 0xE0, 0xC8, 0xE0, 0xAA}, {}, 0x8000, {0x0067, 0x0067}, {}},
    {"fake right Shift leaves a held right Shift alone", {0x36, 0xE0, 0x36, 0xE0, 0xB6}, {0x36}, 0x0002, {}, {}},
    {"Print Screen held", {0xE0, 0x2A, 0xE0, 0x37}, {0x54}, 0x8000, {0x0054}, {}},
    {"Print Screen pressed and released",
     {0xE0, 0x2A, 0xE0, 0x37, 0xE0, 0xB7, 0xE0, 0xAA}, {}, 0x8000, {0x0054}, {}},
    {"Pause", {0xE1, 0x1D, 0x45, 0xE1, 0x9D, 0xC5}, {}, 0x0400, {}, {}},
    {"Pause twice", {0xE1, 0x1D, 0x45, 0xE1, 0x9D, 0xC5, 0xE1, 0x1D, 0x45, 0xE1, 0x9D, 0xC5}, {}, 0x0000, {}, {}},
    {"Pause with left Ctrl held", {0x1D, 0xE1, 0x1D, 0x45, 0xE1, 0x9D, 0xC5}, {0x1D}, 0x8404, {}, {}},
    {"Ctrl-Break", {0xE0, 0x46, 0xE0, 0xC6}, {}, 0x8800, {}, {}},
    {"Ctrl-Break twice", {0xE0, 0x46, 0xE0, 0xC6, 0xE0, 0x46, 0xE0, 0xC6}, {}, 0x0000, {}, {}},
    {"a held letter repeats into the queue", {0x1E, 0x1E, 0x1E}, {0x1E}, 0x0000, {0x001E, 0x001E, 0x001E}, {}},
    {"a repeating Shift changes nothing", {0x2A, 0x2A, 0x2A}, {0x2A}, 0x8001, {}, {}},
    /* Insert's bit lies in the high byte, so queue entries never show it. */
    {"Insert toggles on its fresh press only", {0xE0, 0x52, 0xE0, 0x52, 0xE0, 0xD2}, {}, 0x0200, {0x006E, 0x006E}, {}},
    {"Insert pressed twice", {0xE0, 0x52, 0xE0, 0xD2, 0xE0, 0x52, 0xE0, 0xD2}, {}, 0x0000, {0x006E, 0x006E}, {}},
    {"keypad 0 is not Insert", {0x52, 0xD2}, {}, 0x0000, {0x0052}, {}},
    {"Caps Lock on, release keeps it", {0x3A, 0xBA}, {}, 0x8040, {}, {}},
    {"Caps Lock on and off again", {0x3A, 0xBA, 0x3A, 0xBA}, {}, 0x0000, {}, {}},
    {"Caps Lock held repeating toggles once", {0x3A, 0x3A, 0xBA}, {}, 0x8040, {}, {}},
    {"release of a key not held", {0xAA, 0x9E}, {}, 0x0000, {}, {}},
    {"status byte cancels a prefix", {0xE0, 0xFA, 0x1D}, {0x1D}, 0x8004, {}, {0x01FA}},
    {"FF cancels a prefix and is not logged", {0xE0, 0xFF, 0x1D}, {0x1D}, 0x8004, {}, {}},
    {"a prefix replaces a pending one", {0xE1, 0xE0, 0x1D}, {0x61}, 0x8008, {}, {}},
    {"E0 then the Pause sequence", {0xE0, 0xE1, 0x1D, 0x45}, {}, 0x0400, {}, {}},
    {"code 00 is a key", {0x00}, {0x00}, 0x0000, {0x0000}, {0x0100}},
    {"code 80 releases it", {0x00, 0x80}, {}, 0x0000, {0x0000}, {0x0100, 0x8100}},
    {"prefixed code without a key", {0xE0, 0x5B}, {0x5B}, 0x0000, {0x005B}, {0x015B, 0x025B}},
    {"and its release", {0xE0, 0x5B, 0xE0, 0xDB}, {}, 0x0000, {0x005B}, {0x015B, 0x025B, 0x815B, 0x825B}},
    {"E1 with a code other than 1D leaves one code to come", {0xE1, 0x2A}, {}, 0x8000, {}, {0x032A}, 1},
    {"which is then translated", {0xE1, 0x2A, 0x1D}, {0x61}, 0x0008, {}, {0x032A}},
    {"one code, all three classes", {0xE1, 0x59}, {0x59}, 0x0000, {0x0059}, {0x0159, 0x0259, 0x0359}, 1},
    {"all three classes on release", {0xE1, 0xD9}, {}, 0x0000, {}, {0x8159, 0x8259, 0x8359}, 1},
    /* 0xF8 would be the release of 0x78, but from 0xE0 up every byte is a prefix or a status byte. */
    {"event key numbers are never held", {0x78, 0x7F, 0xF8, 0x7F}, {}, 0x0000, {0x0078, 0x007F, 0x007F},
     {0x0178, 0x017F, 0x01F8, 0x017F}},
    {"prefix pending at the end", {0x1E, 0xE0}, {0x1E}, 0x0000, {0x001E}, {}, 1},
    {"E1 pending at the end", {0xE1}, {}, 0x0000, {}, {}, 2},
};

// GoogleTest finds this by the argument's type, so it must stay in the namespace of DecodeCase.
// Without it a case would be printed as raw bytes.
void PrintTo(const DecodeCase &c, std::ostream *os)
{
    *os << c.name;
}

class Decode : public Installed, public ::testing::WithParamInterface<DecodeCase> {};

TEST_P(Decode, GivesKeyState)
{
    const DecodeCase &c = GetParam();
    type(c.bytes);
    EXPECT_EQ(held_keys(), c.held);
    // The counter is kept apart from the key table, so it must match the number of held keys. An
    // event key such as Pause, which is never held, must not add to it.
    EXPECT_EQ(vexel_keys_pressed, static_cast<int16_t>(c.held.size()));
    EXPECT_EQ(vexel_shift_flags, c.shift);
    EXPECT_EQ(unexpected_log(), c.unexpected);
    EXPECT_EQ(vexel_prefix_count, c.prefix);
    // Every byte moves the raw log by one, prefixes and status bytes too.
    EXPECT_EQ(vexel_raw_log_pos, c.bytes.size());
    EXPECT_EQ(drain_queue(), c.queued);
}

// GoogleTest accepts only letters, digits and underscores in these names, and they must be unique.
// "Ctrl-Break twice" becomes Ctrl_Break_twice, so two names that differ only in punctuation would
// clash.
INSTANTIATE_TEST_SUITE_P(Sequences, Decode, ::testing::ValuesIn(decode_cases),
                         [](const ::testing::TestParamInfo<DecodeCase> &info) {
                             std::string name;
                             for (const char *p = info.param.name; *p; ++p)
                                 name += isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

using DecodeLimits = Installed;

TEST_F(DecodeLimits, UnexpectedLogKeepsItsFirst1024)
{
    // Each 0xFA adds one entry, which fills the log exactly.
    for (int i = 0; i < VEXEL_UNEXPECTED_MAX; ++i)
        type({0xFA});
    // These bytes would add 0x01FB, 0x015B and 0x025B. The log is full, so all three are dropped
    // and the last slot keeps its 0x01FA.
    type({0xFB, 0xE0, 0x5B, 0x1E});
    EXPECT_EQ(vexel_unexpected_count, VEXEL_UNEXPECTED_MAX);
    EXPECT_EQ(vexel_unexpected_log[VEXEL_UNEXPECTED_MAX - 1], 0x01FA);
    /* Decoding goes on regardless. */
    EXPECT_EQ(held_keys(), (std::vector<uint8_t>{0x1E, 0x5B}));
    // The queue keeps the order of the presses, whereas the held keys above are in order of
    // number.
    EXPECT_EQ(drain_queue(), (std::vector<uint16_t>{0x005B, 0x001E}));
}

TEST_F(DecodeLimits, RawLogWrapsAfter1024Bytes)
{
    // Stops one byte short of the end, so that the release below goes into the last slot and takes
    // the position back to 0.
    for (int i = 0; i < VEXEL_RAW_LOG_SIZE - 1; ++i)
        type({0x1E});
    EXPECT_EQ(vexel_raw_log_pos, VEXEL_RAW_LOG_SIZE - 1);
    type({0x9E});
    EXPECT_EQ(vexel_raw_log_pos, 0);
    EXPECT_EQ(vexel_raw_log[VEXEL_RAW_LOG_SIZE - 1], 0x9E);
    type({0x30});
    EXPECT_EQ(vexel_raw_log_pos, 1);
    // The oldest byte, a 0x1E, has been overwritten after the wrap.
    EXPECT_EQ(vexel_raw_log[0], 0x30);
}

} /* namespace */
