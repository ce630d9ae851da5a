/* The decoder's answer: the interrupt's short way for the common bytes against every rule, byte for byte. */
#include "fixture.h"

#include "decode_byte.h"

namespace {

// The decoder's globals copied at one moment, so that two runs can be compared after each byte. Of
// the raw log only the position is kept, and of the unexpected codes the first 16, as the
// sequences here are six bytes at most.
struct State {
    uint8_t down[VEXEL_KEYS];
    int16_t pressed;
    uint16_t shift, raw_pos, unexpected_count, queue[VEXEL_QUEUE_SLOTS];
    uint8_t prefix, read_pos, write_pos;
    uint16_t unexpected[16];
};

State snapshot()
{
    State s;
    for (int k = 0; k < VEXEL_KEYS; ++k)
        s.down[k] = vexel_key_down[k];
    s.pressed = vexel_keys_pressed;
    s.shift = vexel_shift_flags;
    s.raw_pos = vexel_raw_log_pos;
    s.unexpected_count = vexel_unexpected_count;
    for (int i = 0; i < VEXEL_QUEUE_SLOTS; ++i)
        s.queue[i] = vexel_queue[i];
    s.prefix = vexel_prefix_count;
    s.read_pos = vexel_queue_read_pos;
    s.write_pos = vexel_queue_write_pos;
    for (int i = 0; i < 16; ++i)
        s.unexpected[i] = vexel_unexpected_log[i];
    return s;
}

// Zeroes the stored entries as well as the positions, because snapshot copies the whole arrays. A
// queue slot or log entry left by one run would otherwise show in the other's early snapshots and
// fail the comparison.
void clear()
{
    vexel_reset();
    vexel_raw_log_pos = 0;
    vexel_unexpected_count = 0;
    for (int i = 0; i < 16; ++i)
        vexel_unexpected_log[i] = 0;
    for (int i = 0; i < VEXEL_QUEUE_SLOTS; ++i)
        vexel_queue[i] = 0;
}

// Fills the function argument of vexel_decode_common and does nothing, so only the decoding itself
// is compared.
uint16_t no_call(uint16_t) { return 0; }

/* The keyboard interrupt's way: the raw log and the common bytes inline, the rest by every rule. */
uint16_t interrupt_way(uint8_t raw)
{
    // VEXEL_DECODE_RARE hands the byte on instead of answering it. The compared raw_pos would show
    // a byte logged twice or not at all on the way through both functions.
    uint16_t did = vexel_decode_common(raw, 0, no_call);
    return did == VEXEL_DECODE_RARE ? vexel_decode_logged(raw) : did;
}

std::vector<Bytes> sequences()
{
    std::vector<Bytes> all;
    // Each byte value comes alone, after either prefix, and as the second code after 0xE1. The
    // counter is an int because a uint8_t would wrap to 0 and never reach 256.
    for (int v = 0; v < 256; ++v) {
        uint8_t b = static_cast<uint8_t>(v);
        all.push_back({b});
        all.push_back({0xE0, b});
        all.push_back({0xE1, b});
        all.push_back({0xE1, 0x1D, b});
    }
    // Press, repeat and release of each code, plain and with 0xE0: 0x1E gives 1E 1E 9E. Setting
    // bit 7 of 0x60 gives 0xE0, a prefix and no release, but both ways must still agree on it.
    for (int c = 0; c < 0x80; ++c) {
        uint8_t b = static_cast<uint8_t>(c);
        all.push_back({b, b, static_cast<uint8_t>(b | 0x80)});
        all.push_back({0xE0, b, 0xE0, b, 0xE0, static_cast<uint8_t>(b | 0x80)});
    }
    return all;
}

}  // namespace

/* Both ways leave the same state and give the same answer for every byte: a key's number with
   press, repeat or release, and nothing for a prefix, a status byte or a release of a key not
   held. */
TEST_F(Pc, CommonBytesDecodeAsEveryRuleDoes)
{
    // Each way starts from a cleared decoder, and the state is saved after every byte, so a
    // difference that a later byte undoes is still found.
    for (const Bytes &seq : sequences()) {
        std::vector<uint16_t> short_way, rules;
        std::vector<State> short_states, rule_states;
        clear();
        for (uint8_t raw : seq) {
            short_way.push_back(interrupt_way(raw));
            short_states.push_back(snapshot());
        }
        clear();
        for (uint8_t raw : seq) {
            rules.push_back(vexel_decode_step(raw));
            rule_states.push_back(snapshot());
        }
        ASSERT_EQ(short_way, rules) << "bytes " << ::testing::PrintToString(seq);
        for (size_t i = 0; i < seq.size(); ++i) {
            const State &a = short_states[i], &b = rule_states[i];
            // The arrays are copied into vectors to compare their contents; == on the arrays
            // themselves would compare addresses.
            ASSERT_EQ(std::vector<uint8_t>(a.down, a.down + VEXEL_KEYS),
                      std::vector<uint8_t>(b.down, b.down + VEXEL_KEYS)) << ::testing::PrintToString(seq);
            ASSERT_EQ(a.pressed, b.pressed) << ::testing::PrintToString(seq);
            ASSERT_EQ(a.shift, b.shift) << ::testing::PrintToString(seq);
            ASSERT_EQ(a.raw_pos, b.raw_pos) << ::testing::PrintToString(seq);
            ASSERT_EQ(a.unexpected_count, b.unexpected_count) << ::testing::PrintToString(seq);
            ASSERT_EQ(a.prefix, b.prefix) << ::testing::PrintToString(seq);
            ASSERT_EQ(a.read_pos, b.read_pos) << ::testing::PrintToString(seq);
            ASSERT_EQ(a.write_pos, b.write_pos) << ::testing::PrintToString(seq);
            ASSERT_EQ(std::vector<uint16_t>(a.queue, a.queue + VEXEL_QUEUE_SLOTS),
                      std::vector<uint16_t>(b.queue, b.queue + VEXEL_QUEUE_SLOTS)) << ::testing::PrintToString(seq);
            ASSERT_EQ(std::vector<uint16_t>(a.unexpected, a.unexpected + 16),
                      std::vector<uint16_t>(b.unexpected, b.unexpected + 16)) << ::testing::PrintToString(seq);
        }
    }
}

// The test above only shows that both ways agree; this one pins the answers themselves.
TEST_F(Pc, TheAnswerNamesKeyAndEvent)
{
    struct Case {
        const char *what;
        Bytes bytes;
        // One answer for each byte, the event combined with the key number: the second 0x1E finds
        // the key held, so it is a repeat.
        std::vector<uint16_t> did;
    } cases[] = {
        {"A pressed, repeated, released", {0x1E, 0x1E, 0x9E},
         {VEXEL_DID_PRESS | 0x1E, VEXEL_DID_REPEAT | 0x1E, VEXEL_DID_RELEASE | 0x1E}},
        {"gray Up: the prefix says nothing", {0xE0, 0x48, 0xE0, 0xC8},
         {VEXEL_DID_NOTHING, VEXEL_DID_PRESS | VEXEL_KEY_UP, VEXEL_DID_NOTHING,
          VEXEL_DID_RELEASE | VEXEL_KEY_UP}},
        {"a release of a key not held, a status byte", {0x9E, 0xFA}, {VEXEL_DID_NOTHING, VEXEL_DID_NOTHING}},
        {"Pause: its Ctrl part, then the event key", {0xE1, 0x1D, 0x45},
         {VEXEL_DID_NOTHING, VEXEL_DID_PRESS | VEXEL_KEY_PAUSE_CTRL, VEXEL_DID_PRESS | VEXEL_KEY_PAUSE}},
    };
    for (const Case &c : cases) {
        // A key or prefix left over from the case before would change the answers, such as a press
        // into a repeat.
        clear();
        std::vector<uint16_t> got;
        for (uint8_t raw : c.bytes)
            got.push_back(vexel_decode_step(raw));
        EXPECT_EQ(got, c.did) << c.what;
    }
}
