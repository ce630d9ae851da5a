/* Keyboard command machine: commands with data and answer bytes, deadlines, resends, late answers. */
#include "fixture.h"

namespace {

struct Finished {
    int calls = 0;
    uint8_t ok = 0xFF;
};
Finished finished;

void note_done(vexel_kbd_command *, uint8_t ok)
{
    ++finished.calls;
    finished.ok = ok;
}

/* A program waiting: time passes with each status read. */
void pass_reads(size_t reads)
{
    for (size_t i = 0; i < reads; ++i)
        vxplat_port_in(VXPLAT_PORT_KBD_STATUS);
}

void send(vexel_kbd_command *cmd)
{
    vxplat_irq_disable();
    EXPECT_EQ(vexel_kbd_send(cmd), 1);
    vxplat_irq_enable();
}

/* The handler in with a key hook only: the options body, and no light updates of its own. */
class Commands : public Pc {
protected:
    void SetUp() override
    {
        Pc::SetUp();
        finished = Finished();
        vexel_set_key_hook([](uint8_t, uint8_t) {});
        ASSERT_EQ(vexel_install(VEXEL_OPT_NO_ATEXIT), 1);
        sim_port_log_clear();
        vexel_raw_log_pos = 0;
    }
};

/* The typematic command's shape: two bytes, each acknowledged, no answer bytes. */
TEST_F(Commands, TwoBytesEachAcknowledged)
{
    vexel_kbd_command rate = { { 0xF3, 0x2B }, 2, 0, { 0, 0 }, 0, note_done };
    send(&rate);
    EXPECT_EQ(keyboard_writes(), (Bytes{ 0xF3, 0x2B }));
    EXPECT_EQ(sim_kbd_typematic(), 0x2B);
    EXPECT_EQ(finished.calls, 1);
    EXPECT_EQ(finished.ok, 1);
    EXPECT_EQ(vexel_kbd_busy, 0);
    EXPECT_EQ(unexpected_log(), std::vector<uint16_t>{});
    EXPECT_EQ(drain_queue(), std::vector<uint16_t>{});
}

/* Answer bytes are the command's data, never keys: the identification as each keyboard gives
   it, and a two-byte command that wants two answer bytes.  Keys typed before the answers and
   after the deadlines are keys. */
TEST_F(Commands, AnswerBytesAreData)
{
    struct Case {
        const char *name;
        Bytes bytes;
        Bytes identity;   /* the keyboard's identification after 0xF2's 0xFA */
        Bytes script;     /* answers instead of the keyboard's own (empty: its own) */
        Bytes sent_after; /* bytes the keyboard sends once it has acknowledged */
        Bytes answers;    /* taken by the command */
        uint8_t ok;
    } cases[] = {
        {"enhanced keyboard", {0xF2}, {0xAB, 0x83}, {}, {}, {0xAB, 0x83}, 1},
        {"one that sends 0xFA only", {0xF2}, {}, {}, {}, {}, 1},
        {"one that answers nothing", {0xF2}, {}, {0, 0}, {}, {}, 0},
        {"two bytes, then two answer bytes", {0xED, 0x02}, {}, {}, {0x41, 0xFA}, {0x41, 0xFA}, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        vexel_test_restart();
        SetUp();
        keyboard_answering(c.identity, c.script, 1000);
        vexel_kbd_command cmd = { { 0, 0 }, static_cast<uint8_t>(c.bytes.size()), 2, { 0, 0 }, 0,
                                  note_done };
        for (size_t i = 0; i < c.bytes.size(); ++i)
            cmd.bytes[i] = c.bytes[i];
        send(&cmd);
        type({ 0x1E, 0x9E });      /* before any answer: a key */
        pass_reads(5000);          /* the answers, each 1000 reads after the one before */
        type(c.sent_after);
        for (uint16_t t = 1; t <= 3; ++t) {
            sim_set_ticks(10u * t, 0); /* past a deadline, then a key */
            type({ 0x30, 0xB0 });
        }
        EXPECT_EQ(finished.calls, 1);
        EXPECT_EQ(finished.ok, c.ok);
        EXPECT_EQ(Bytes(cmd.answer, cmd.answer + cmd.answered), c.answers);
        EXPECT_EQ(drain_queue().size(), 4u);
        EXPECT_EQ(unexpected_log(), std::vector<uint16_t>{});
        EXPECT_EQ(vexel_kbd_busy, 0);
    }
}

/* Deadlines: a keyboard that answers nothing gets one resend of the whole command, then the
   command is given up; answers that come late after all are recognised, stray ones are not. */
TEST_F(Commands, DeadlineResendThenGiveUp)
{
    const Bytes silence = { 0, 0 };
    sim_kbd_answers(silence.data(), silence.size());
    vexel_kbd_command rate = { { 0xF3, 0x2B }, 2, 0, { 0, 0 }, 0, note_done };
    send(&rate);
    type({ 0x1E });                /* before the deadline: a key, the command still waits */
    EXPECT_EQ(keyboard_writes(), (Bytes{ 0xF3 }));
    sim_set_ticks(2, 0);
    type({ 0x9E });                /* past it: the command again */
    EXPECT_EQ(keyboard_writes(), (Bytes{ 0xF3, 0xF3 }));
    EXPECT_EQ(finished.calls, 0);
    sim_set_ticks(4, 0);
    type({ 0x30 });                /* past the second: given up */
    EXPECT_EQ(finished.calls, 1);
    EXPECT_EQ(finished.ok, 0);
    EXPECT_EQ(keyboard_writes(), (Bytes{ 0xF3, 0xF3 }));
    /* Both answers are still owed: they come late, and are neither keys nor unexpected. */
    type({ 0xFA, 0xFE });
    EXPECT_EQ(unexpected_log(), std::vector<uint16_t>{});
    EXPECT_EQ(vexel_kbd_busy, 0);
    type({ 0xFA });                /* one nobody asked for */
    EXPECT_EQ(unexpected_log(), (std::vector<uint16_t>{ 0x01FA }));
    EXPECT_EQ(drain_queue().size(), 2u);
    EXPECT_EQ(sim_kbd_typematic(), 0);
}

/* An answer owed and never sent is forgotten once its deadline has passed, and the next command
   waits for that instead of taking the stray answer as its own. */
TEST_F(Commands, OwedAnswersExpire)
{
    const Bytes silence = { 0, 0 };
    sim_kbd_answers(silence.data(), silence.size());
    vexel_kbd_command first = { { 0xF4, 0 }, 1, 0, { 0, 0 }, 0, note_done };
    vexel_kbd_command rate = { { 0xF3, 0x2B }, 2, 0, { 0, 0 }, 0, note_done };
    send(&first);
    sim_set_ticks(2, 0);
    type({ 0x1E });
    sim_set_ticks(4, 0);
    type({ 0x9E });
    ASSERT_EQ(finished.calls, 1);
    send(&rate);                   /* waits: two answers may still come */
    EXPECT_EQ(keyboard_writes(), (Bytes{ 0xF4, 0xF4 }));
    sim_set_ticks(6, 0);
    type({ 0x30 });                /* none came: forgotten, the next command goes out */
    EXPECT_EQ(keyboard_writes(), (Bytes{ 0xF4, 0xF4, 0xF3, 0x2B }));
    EXPECT_EQ(finished.calls, 2);
    EXPECT_EQ(finished.ok, 1);
    EXPECT_EQ(sim_kbd_typematic(), 0x2B);
    EXPECT_EQ(vexel_kbd_busy, 0);
}

/* 0xFE writes the same byte again, once; the second gives the command up. */
TEST_F(Commands, ResendAnswers)
{
    struct Case {
        const char *name;
        Bytes script;
        Bytes writes;
        uint8_t ok;
    } cases[] = {
        {"first byte", {0xFE, 0xFA, 0xFA}, {0xF3, 0xF3, 0x2B}, 1},
        {"second byte", {0xFA, 0xFE, 0xFA}, {0xF3, 0x2B, 0x2B}, 1},
        {"twice", {0xFE, 0xFE}, {0xF3, 0xF3}, 0},
        {"once for each byte", {0xFE, 0xFA, 0xFE}, {0xF3, 0xF3, 0x2B}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        vexel_test_restart();
        SetUp();
        sim_kbd_answers(c.script.data(), c.script.size());
        vexel_kbd_command rate = { { 0xF3, 0x2B }, 2, 0, { 0, 0 }, 0, note_done };
        send(&rate);
        EXPECT_EQ(keyboard_writes(), c.writes);
        EXPECT_EQ(finished.ok, c.ok);
        EXPECT_EQ(unexpected_log(), std::vector<uint16_t>{});
        EXPECT_EQ(vexel_kbd_busy, 0);
    }
}

/* Commands queue in order, each once; a full queue refuses; a controller that stays busy gives
   the command up and the next goes on. */
TEST_F(Commands, QueueAndBusyController)
{
    vexel_kbd_command cmds[VEXEL_KBD_QUEUE + 1];
    for (uint8_t i = 0; i < VEXEL_KBD_QUEUE + 1; ++i)
        cmds[i] = { { 0xF3, static_cast<uint8_t>(i) }, 2, 0, { 0, 0 }, 0, note_done };
    sim_kbd_answer_delay(1000);
    vxplat_irq_disable();
    for (uint8_t i = 0; i < VEXEL_KBD_QUEUE; ++i)
        EXPECT_EQ(vexel_kbd_send(&cmds[i]), 1);
    EXPECT_EQ(vexel_kbd_send(&cmds[0]), 1);   /* already queued: not twice */
    EXPECT_EQ(vexel_kbd_send(&cmds[VEXEL_KBD_QUEUE]), 0);
    EXPECT_EQ(vexel_kbd_sent(&cmds[0]), 1);
    EXPECT_EQ(vexel_kbd_sent(&cmds[1]), 0);
    EXPECT_EQ(vexel_kbd_sent(&cmds[VEXEL_KBD_QUEUE]), VEXEL_KBD_NOT_QUEUED);
    vxplat_irq_enable();
    while (vexel_kbd_busy)
        pass_reads(100);
    EXPECT_EQ(keyboard_writes(), (Bytes{ 0xF3, 0, 0xF3, 1, 0xF3, 2, 0xF3, 3 }));
    EXPECT_EQ(finished.calls, VEXEL_KBD_QUEUE);

    sim_port_log_clear();
    sim_kbd_answer_delay(0);
    sim_kbc_busy(100000);
    send(&cmds[0]);
    EXPECT_EQ(finished.calls, VEXEL_KBD_QUEUE + 1);
    EXPECT_EQ(finished.ok, 0);
    EXPECT_EQ(keyboard_writes(), Bytes{});
    sim_kbc_busy(0);
    send(&cmds[1]);
    EXPECT_EQ(keyboard_writes(), (Bytes{ 0xF3, 1 }));
    EXPECT_EQ(finished.ok, 1);
}

/* A byte goes out only once the line has been quiet: a keyboard that throws away what it holds
   when written to (as DOSBox's does) loses nothing of a burst it is still handing over. */
TEST_F(Commands, WritesWaitForAQuietLine)
{
    sim_kbd_drops_held_bytes(1);
    sim_kbd_answer_delay(300);
    Bytes keys;
    for (int i = 0; i < 40; ++i) {
        keys.push_back(static_cast<uint8_t>(0x10 + i % 12));
        keys.push_back(static_cast<uint8_t>(0x90 + i % 12));
    }
    sim_kbd_type(keys.data(), keys.size(), 250);
    pass_reads(1000);
    vexel_kbd_command rate = { { 0xF3, 0x2B }, 2, 0, { 0, 0 }, 0, note_done };
    send(&rate);
    while (sim_kbd_held() || vexel_kbd_busy)
        pass_reads(100);
    EXPECT_EQ(finished.ok, 1);
    EXPECT_EQ(sim_kbd_typematic(), 0x2B);
    EXPECT_EQ(drain_queue().size(), 31u); /* the queue's 31 places, the newest keys */
    EXPECT_EQ(vexel_raw_log_pos, keys.size() + 2);
    EXPECT_EQ(unexpected_log(), std::vector<uint16_t>{});
}

} /* namespace */
