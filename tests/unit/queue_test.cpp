/* Key queue: order, overflow, wrap, the empty and zero entries, reset and the uninstalled path. */
#include "fixture.h"

namespace {

/* Codes of keys that are queued, each pressed and released once. */
Bytes presses(int count)
{
    Bytes bytes;
    for (uint8_t code = 0x02; static_cast<int>(bytes.size()) < 2 * count; ++code)
        if (!(vexel_press_action[code] & VEXEL_NOQUEUE)) {
            bytes.push_back(code);
            bytes.push_back(static_cast<uint8_t>(code | 0x80));
        }
    return bytes;
}

std::vector<uint16_t> entries_of(const Bytes &bytes, size_t first, size_t last)
{
    std::vector<uint16_t> entries;
    for (size_t i = first; i < last; ++i)
        entries.push_back(bytes[2 * i]);
    return entries;
}

using Queue = Installed;

/* Reads before the presses move both positions round, so the wrap lands in the middle. */
TEST_F(Queue, HoldsThirtyOneNewestInOrder)
{
    struct Case {
        int read_before, presses;
        size_t first_kept;
    } cases[] = {
        {0, 1, 0}, {0, 31, 0}, {0, 32, 1}, {0, 40, 9}, {20, 31, 0}, {31, 20, 0}, {25, 33, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.read_before << " read before, " << c.presses << " presses");
        vexel_reset();
        type(presses(c.read_before));
        ASSERT_EQ(drain_queue().size(), static_cast<size_t>(std::min(c.read_before, 31)));
        Bytes bytes = presses(c.presses);
        type(bytes);
        EXPECT_EQ(drain_queue(), entries_of(bytes, c.first_kept, c.presses));
        EXPECT_LT(vexel_queue_read_pos, VEXEL_QUEUE_SLOTS);
    }
}

TEST_F(Queue, EmptyDequeueChangesNothing)
{
    type(presses(3));
    drain_queue();
    uint8_t read = vexel_queue_read_pos, write = vexel_queue_write_pos;
    EXPECT_EQ(vexel_dequeue(), 0);
    EXPECT_EQ(vexel_kbhit(), 0);
    EXPECT_EQ(vexel_queue_read_pos, read);
    EXPECT_EQ(vexel_queue_write_pos, write);
}

/* Key number 0 with no shift bit reads as an empty queue, yet it is taken out. */
TEST_F(Queue, ZeroEntryIsTakenAsNone)
{
    type({0x00, 0x1E});
    EXPECT_EQ(vexel_kbhit(), 1);
    EXPECT_EQ(vexel_dequeue(), 0);
    EXPECT_EQ(vexel_dequeue(), 0x001E);
    EXPECT_EQ(vexel_kbhit(), 0);
}

TEST_F(Queue, ResetForgetsKeysButKeepsLogs)
{
    type({0x2A, 0x1E, 0x3A, 0xE0, 0x1D, 0xFA, 0xE0});
    vexel_reset();
    EXPECT_EQ(held_keys(), std::vector<uint8_t>{});
    EXPECT_EQ(vexel_keys_pressed, 0);
    EXPECT_EQ(vexel_shift_flags, 0);
    EXPECT_EQ(vexel_prefix_count, 0);
    EXPECT_EQ(vexel_kbhit(), 0);
    EXPECT_EQ(vexel_raw_log_pos, 7);
    EXPECT_EQ(unexpected_log(), std::vector<uint16_t>{0x01FA});
    EXPECT_TRUE(sim_irq_enabled());
    /* The pending E0 is forgotten: 1D is left Ctrl now.  Releases find nothing held. */
    type({0xAA, 0x9E, 0x1D});
    EXPECT_EQ(held_keys(), std::vector<uint8_t>{0x1D});
    EXPECT_EQ(vexel_shift_flags, 0x8004);
}

TEST_F(Pc, UninstalledQueueAnswersFromConsole)
{
    vexel_decode(0x1E); /* an entry the queue holds, but nobody may read it now */
    EXPECT_EQ(vexel_kbhit(), 0);
    sim_console_push_key('x');
    EXPECT_EQ(vexel_kbhit(), 1); /* what the DOS console answers */
    EXPECT_EQ(vexel_dequeue(), 0);
    EXPECT_EQ(sim_console_keys_left(), 1u);
    EXPECT_EQ(vexel_queue_read_pos, 0);
}

} /* namespace */
