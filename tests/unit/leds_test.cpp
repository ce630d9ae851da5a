/* Lock lights: the update the interrupt drives, its answers, and the lights at installation and removal. */
#include "fixture.h"

namespace {

const int16_t kLeds = VEXEL_OPT_LEDS | VEXEL_OPT_NO_ATEXIT;

Bytes raw_log()
{
    return Bytes(vexel_raw_log, vexel_raw_log + vexel_raw_log_pos);
}

/* Power-on keyboard (lights 0, answers at once), BIOS locks given, handler in with the lights option. */
void install_with_lights(uint8_t bios_status, int16_t options = kLeds)
{
    vexel_test_restart();
    sim_bios_set_shift(bios_status);
    ASSERT_EQ(vexel_install(static_cast<int16_t>(options | VEXEL_OPT_BIOS_LOCKS)), 1);
}

/* Two timer ticks: the first takes note of the bytes so far, the second finds a quiet tick. */
void quiet()
{
    sim_timer_tick();
    sim_timer_tick();
}

using Leds = Pc;

/* Installation sets the lights to the starting state; its answers are logged, not recorded. */
TEST_F(Leds, InstallationSetsStartingState)
{
    struct Case {
        uint8_t bios_status;
        uint8_t lights;
    } cases[] = {{0x00, 0x00}, {0x10, 0x01}, {0x20, 0x02}, {0x40, 0x04}, {0xF0, 0x07}, {0x8F, 0x00}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.bios_status);
        vexel_test_restart();
        sim_bios_set_shift(c.bios_status);
        sim_port_log_clear();
        ASSERT_EQ(vexel_install(kLeds | VEXEL_OPT_BIOS_LOCKS), 1);
        EXPECT_EQ(keyboard_writes(), (Bytes{0xED, c.lights}));
        EXPECT_EQ(sim_kbd_leds(), c.lights);
        EXPECT_EQ(raw_log(), (Bytes{0xFA, 0xFA}));
        EXPECT_EQ(unexpected_log(), std::vector<uint16_t>{});
        EXPECT_EQ(vexel_kbd_busy, 0);
        EXPECT_EQ(sim_eoi_count(), 2u);
    }
}

/* Only a fresh press that toggles a lock starts an update, sent once a whole tick has passed with
   no byte (a lock toggled back needs none); keys decode as ever. */
TEST_F(Leds, FreshLockPressesUpdateTheLights)
{
    struct Case {
        const char *name;
        Bytes typed;
        Bytes writes;
        uint8_t lights;
    } cases[] = {
        {"Caps Lock", {0x3A, 0xBA}, {0xED, 0x04}, 0x04},
        {"Num Lock", {0x45, 0xC5}, {0xED, 0x02}, 0x02},
        {"Scroll Lock", {0x46, 0xC6}, {0xED, 0x01}, 0x01},
        {"Caps Lock on and off", {0x3A, 0xBA, 0x3A, 0xBA}, {}, 0x00},
        {"a held Caps Lock repeats", {0x3A, 0x3A, 0x3A, 0xBA}, {0xED, 0x04}, 0x04},
        {"Caps then Num", {0x3A, 0x45, 0xBA, 0xC5}, {0xED, 0x06}, 0x06},
        {"letters, Shift, Insert", {0x2A, 0x1E, 0x9E, 0xAA, 0xE0, 0x52, 0xE0, 0xD2}, {}, 0x00},
        {"Ctrl-Break and Pause", {0xE0, 0x46, 0xE0, 0xC6, 0xE1, 0x1D, 0x45, 0xE1, 0x9D, 0xC5}, {}, 0x00},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        install_with_lights(0x00);
        sim_port_log_clear();
        vexel_raw_log_pos = 0;
        sim_timer_tick(); /* one before the keys */
        type(c.typed);
        sim_timer_tick();
        EXPECT_EQ(keyboard_writes(), Bytes{}); /* the keys came within this tick */
        sim_timer_tick();
        EXPECT_EQ(keyboard_writes(), c.writes);
        EXPECT_EQ(sim_kbd_leds(), c.lights);
        EXPECT_EQ(vexel_leds_wanted(), c.lights);
        EXPECT_EQ(unexpected_log(), std::vector<uint16_t>{});
        /* Every byte is in the raw log: the keys in order, each acknowledge after the key that caused it. */
        EXPECT_EQ(raw_log().size(), c.typed.size() + c.writes.size());
        EXPECT_EQ(sim_eoi_count(), c.typed.size() + c.writes.size());
    }
}

/* A program waiting: time passes with each status read. */
void pass_reads(size_t reads)
{
    for (size_t i = 0; i < reads; ++i)
        vxplat_port_in(VXPLAT_PORT_KBD_STATUS);
}

/* The keyboard's answers, scripted: resends, late answers, keys in between.  Every byte the
   update caused is the machine's, never a key nor an unexpected code. */
TEST_F(Leds, AnswerPaths)
{
    struct Case {
        const char *name;
        Bytes answers;     /* to the writes after Caps Lock, in order (0: none) */
        Bytes after;       /* typed once the answers are through */
        Bytes writes;
        uint8_t lights;
        Bytes raw;
        std::vector<uint8_t> held;
    } cases[] = {
        {"resend of the command", {0xFE, 0xFA, 0xFA}, {}, {0xED, 0xED, 0x04}, 0x04,
         {0x3A, 0xFE, 0xFA, 0xFA}, {0x3A}},
        {"resend of the light byte", {0xFA, 0xFE, 0xFA}, {}, {0xED, 0x04, 0x04}, 0x04,
         {0x3A, 0xFA, 0xFE, 0xFA}, {0x3A}},
        {"second resend gives up", {0xFE, 0xFE}, {}, {0xED, 0xED}, 0x00, {0x3A, 0xFE, 0xFE}, {0x3A}},
        /* The command's answer after a key: the key is a key, the answer carries the update on. */
        {"a key, then the command's answer", {0x00}, {0x1E, 0xFA}, {0xED, 0x04}, 0x04,
         {0x3A, 0x1E, 0xFA, 0xFA}, {0x1E, 0x3A}},
        {"keys before the light byte's answer", {0xFA, 0x00}, {0x1E, 0x9E, 0xFA}, {0xED, 0x04}, 0x04,
         {0x3A, 0xFA, 0x1E, 0x9E, 0xFA}, {0x3A}},
        {"a prefix byte, then the answer", {0x00}, {0xE0, 0xFA, 0x48}, {0xED, 0x04}, 0x04,
         {0x3A, 0xE0, 0xFA, 0xFA, 0x48}, {0x3A, 0x67}},
        /* Num Lock toggled while an update is under way: an update of its own follows, once quiet. */
        {"Num Lock while the command waits", {0x00}, {0x45, 0xC5, 0xFA}, {0xED, 0x04, 0xED, 0x06}, 0x06,
         {0x3A, 0x45, 0xC5, 0xFA, 0xFA, 0xFA, 0xFA}, {0x3A}},
        {"Num Lock while the light byte waits", {0xFA, 0x00}, {0x45, 0xC5, 0xFA}, {0xED, 0x04, 0xED, 0x06},
         0x06, {0x3A, 0xFA, 0x45, 0xC5, 0xFA, 0xFA, 0xFA}, {0x3A}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        install_with_lights(0x00);
        sim_port_log_clear();
        vexel_raw_log_pos = 0;
        sim_kbd_answers(c.answers.data(), c.answers.size());
        type({0x3A});
        quiet();
        type(c.after);
        quiet();
        EXPECT_EQ(keyboard_writes(), c.writes);
        EXPECT_EQ(sim_kbd_leds(), c.lights);
        EXPECT_EQ(unexpected_log(), std::vector<uint16_t>{});
        EXPECT_EQ(raw_log(), c.raw);
        EXPECT_EQ(held_keys(), c.held);
        EXPECT_EQ(vexel_kbd_busy, 0);
    }
}

/* A keyboard that stops answering: each toggle's update is resent once past its deadline, then
   given up, the keys decoded all along; a late acknowledge is known, a stray one is not.  The
   deadlines pass with the ticks, or with a key that comes after them. */
TEST_F(Leds, SilentKeyboard)
{
    for (int by_key = 0; by_key < 2; ++by_key) {
        SCOPED_TRACE(by_key ? "deadlines seen by keys" : "deadlines seen by ticks");
        install_with_lights(0x00);
        const Bytes silence = {0, 0};
        sim_kbd_answers(silence.data(), silence.size());
        sim_port_log_clear();
        type({0x3A, 0xBA, 0x1E, 0x9E});
        quiet(); /* ticks 1 and 2: the update goes out, its deadline at 4 */
        EXPECT_EQ(keyboard_writes(), (Bytes{0xED}));
        auto pass = [&](uint32_t until, const Bytes &key) {
            if (by_key)
                sim_set_ticks(until, 0);
            else
                while (vxplat_ticks() < until)
                    sim_timer_tick();
            type(key);
        };
        pass(4, {0x30, 0xB0}); /* resent */
        EXPECT_EQ(keyboard_writes(), (Bytes{0xED, 0xED}));
        pass(6, {0x2E, 0xAE}); /* given up */
        EXPECT_EQ(keyboard_writes(), (Bytes{0xED, 0xED}));
        EXPECT_EQ(vexel_leds_shown, 0x00);
        type({0xFA});             /* late: one of the two still owed */
        EXPECT_EQ(unexpected_log(), std::vector<uint16_t>{});
        pass(8, {0x1E, 0x9E});    /* past the deadline: the other is forgotten */
        type({0xFA});             /* nobody's */
        EXPECT_EQ(unexpected_log(), (std::vector<uint16_t>{0x01FA}));
        EXPECT_EQ(drain_queue().size(), 4u);
        EXPECT_EQ(vexel_kbd_busy, 0);
        /* The given-up toggle stays so: quiet ticks send nothing more. */
        quiet();
        EXPECT_EQ(keyboard_writes(), (Bytes{0xED, 0xED}));
        /* The keyboard answers again: the next toggle shows. */
        type({0x45, 0xC5});
        quiet();
        EXPECT_EQ(keyboard_writes(), (Bytes{0xED, 0xED, 0xED, 0x06}));
        EXPECT_EQ(sim_kbd_leds(), 0x06);
    }
}

/* The storm: letters with no pause, Caps Lock after every twelve, a keyboard that answers late
   behind the keys it holds and throws them away when written to.  Typed faster than the keyboard
   sends, or each byte held on its own just long enough that a write at the end of a short quiet
   line would throw it away; the timer ticks while keys come (nothing is sent then), or a pause of
   two ticks between the groups lets an update go out just before the next group is typed.  Every
   key arrives, with the right Caps state, and the lights end right. */
TEST_F(Leds, Storm)
{
    struct Case {
        size_t apart;  /* status reads between typed bytes */
        int pauses;
    } cases[] = {{100, 0}, {700, 0}, {100, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.apart);
        const int pauses = c.pauses;
        SCOPED_TRACE(pauses ? "pauses between groups" : "no pause");
        install_with_lights(0x00);
        sim_kbd_drops_held_bytes(1);
        sim_kbd_answer_delay(300);
        Bytes typed;
        for (int group = 0; group < 31; ++group) {
            for (int i = 0; i < 12; ++i) {
                typed.push_back(static_cast<uint8_t>(0x10 + i));
                typed.push_back(static_cast<uint8_t>(0x90 + i));
            }
            typed.push_back(0x3A);
            typed.push_back(0xBA);
        }
        std::vector<uint16_t> keys;
        size_t reads = 0, updates = 0;
        for (size_t start = 0; start < typed.size(); start += 26) {
            /* A group, a tick every 2000 status reads. */
            sim_kbd_type(typed.data() + start, 26, c.apart);
            while (sim_kbd_held()) {
                pass_reads(50);
                if ((reads += 50) % 2000 == 0)
                    sim_timer_tick();
            }
            if (pauses) {
                size_t before = sim_kbd_commands();
                quiet();
                updates += sim_kbd_commands() > before;
            }
            for (uint16_t entry : drain_queue())
                keys.push_back(entry);
        }
        EXPECT_EQ(updates, pauses ? 31u : 0u);
        quiet();
        while (vexel_kbd_busy || sim_kbd_held())
            pass_reads(50);
        for (uint16_t entry : drain_queue())
            keys.push_back(entry);
        ASSERT_EQ(keys.size(), 31u * 12u);
        for (size_t i = 0; i < keys.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(keys[i] & 0xFF, 0x10 + i % 12);
            EXPECT_EQ((keys[i] >> 8) & VEXEL_CAPSLOCK, i / 12 % 2 ? VEXEL_CAPSLOCK : 0);
        }
        EXPECT_EQ(vexel_shift_flags & VEXEL_CAPSLOCK, VEXEL_CAPSLOCK);
        EXPECT_EQ(sim_kbd_leds(), 0x04);
        EXPECT_EQ(vexel_leds_shown, 0x04);
        EXPECT_EQ(unexpected_log(), std::vector<uint16_t>{});
    }
}

/* A busy controller: a short wait is fine, a long one drops the update until the next toggle. */
TEST_F(Leds, BusyController)
{
    install_with_lights(0x00);
    sim_port_log_clear();
    sim_kbc_busy(10);
    type({0x3A, 0xBA});
    quiet();
    EXPECT_EQ(keyboard_writes(), (Bytes{0xED, 0x04}));
    EXPECT_EQ(sim_kbd_leds(), 0x04);

    sim_port_log_clear();
    sim_kbc_busy(1000);
    type({0x3A, 0xBA});
    quiet();
    EXPECT_EQ(keyboard_writes(), Bytes{});
    EXPECT_EQ(vexel_kbd_busy, 0);
    sim_kbc_busy(0);
    type({0x45});
    quiet();
    EXPECT_EQ(keyboard_writes(), (Bytes{0xED, 0x02}));
    EXPECT_EQ(sim_kbd_leds(), 0x02);

    /* Busy when the light byte is due: that update is dropped too. */
    sim_port_log_clear();
    sim_kbd_answer_delay(1);
    type({0xC5, 0x46});
    quiet();
    sim_kbc_busy(1000);
    vxplat_port_in(VXPLAT_PORT_KBD_STATUS); /* the command's acknowledge arrives now */
    EXPECT_EQ(keyboard_writes(), (Bytes{0xED}));
    EXPECT_EQ(vexel_kbd_busy, 0);
    EXPECT_EQ(sim_kbd_leds(), 0x02);
    EXPECT_EQ(unexpected_log(), std::vector<uint16_t>{});
}

/* A stray acknowledge while no update runs is recorded as ever; without the option nothing is sent. */
TEST_F(Leds, StrayAcknowledgeAndOptionOff)
{
    install_with_lights(0x00);
    type({0xFA});
    EXPECT_EQ(unexpected_log(), (std::vector<uint16_t>{0x01FA}));

    install_with_lights(0x00, VEXEL_OPT_NO_ATEXIT);
    sim_port_log_clear();
    type({0x3A, 0xBA, 0xFA});
    EXPECT_EQ(keyboard_writes(), Bytes{});
    EXPECT_EQ(unexpected_log(), (std::vector<uint16_t>{0x01FA}));
    EXPECT_TRUE(same_address(vxplat_irq1_vector_get(), vxplat_irq1_stub_address()));
}

/* Removal sets the BIOS's lock state, waits for the answers while still hooked, and ends in bounded time. */
TEST_F(Leds, RemovalRestoresBiosLights)
{
    struct Case {
        const char *name;
        size_t delay;      /* status reads before each answer */
        Bytes answers;     /* to the writes of the removal (0: none) */
        Bytes writes;
        uint8_t lights;
    } cases[] = {
        {"answers at once", 0, {}, {0xED, 0x05}, 0x05},
        {"answers after a while", 200, {}, {0xED, 0x05}, 0x05},
        {"resend", 0, {0xFA, 0xFE, 0xFA}, {0xED, 0x05, 0x05}, 0x05},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        install_with_lights(0x00);
        type({0x3A, 0xBA});
        quiet();
        ASSERT_EQ(sim_kbd_leds(), 0x04);
        sim_bios_set_shift(0x50); /* Caps and Scroll Lock on */
        sim_kbd_answer_delay(c.delay);
        sim_kbd_answers(c.answers.data(), c.answers.size());
        sim_port_log_clear();
        size_t bios_before = sim_bios_irq_count();
        vexel_remove();
        EXPECT_EQ(vexel_installed, 0);
        EXPECT_EQ(keyboard_writes(), c.writes);
        EXPECT_EQ(sim_kbd_leds(), c.lights);
        /* Every answer reached the library's handler, none was left for the BIOS. */
        EXPECT_EQ(sim_bios_irq_count(), bios_before);
        EXPECT_EQ(unexpected_log(), std::vector<uint16_t>{});
        EXPECT_EQ(vexel_kbd_busy, 0);
    }
}

/* A keyboard that never answers: the command and its one resend, each waited for a bounded time
   (the timer need not tick), then the vector goes back. */
TEST_F(Leds, RemovalWithASilentKeyboard)
{
    install_with_lights(0x00);
    sim_bios_set_shift(0x50);
    const Bytes silence = {0, 0, 0};
    sim_kbd_answers(silence.data(), silence.size());
    size_t before = sim_kbd_commands();
    vexel_remove();
    EXPECT_EQ(sim_kbd_commands() - before, 2u);
    EXPECT_EQ(vexel_installed, 0);
    EXPECT_EQ(vexel_kbd_busy, 0);
    EXPECT_EQ(sim_kbd_leds(), 0x00);
    EXPECT_TRUE(sim_irq_enabled());
}

/* An update under way at removal turns to the BIOS's lights, whichever answer it awaits. */
TEST_F(Leds, RemovalDuringAnUpdate)
{
    struct Case {
        const char *name;
        size_t reads_first; /* status reads before the removal */
        Bytes writes;
    } cases[] = {
        {"awaiting the command's answer", 0, {0xED, 0x01}},
        {"awaiting the light byte's answer", 10, {0xED, 0x04, 0xED, 0x01}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        install_with_lights(0x00);
        sim_kbd_answer_delay(10);
        sim_port_log_clear();
        type({0x3A});
        quiet();
        for (size_t i = 0; i < c.reads_first; ++i)
            vxplat_port_in(VXPLAT_PORT_KBD_STATUS);
        sim_bios_set_shift(0x10);
        vexel_remove();
        EXPECT_EQ(keyboard_writes(), c.writes);
        EXPECT_EQ(sim_kbd_leds(), 0x01);
        EXPECT_EQ(unexpected_log(), std::vector<uint16_t>{});
    }
}

/* Without the option, removal sends nothing; a second install while installed changes nothing. */
TEST_F(Leds, FixedWhileInstalled)
{
    install_with_lights(0x00);
    EXPECT_EQ(vexel_install(VEXEL_OPT_NO_ATEXIT), 1);
    sim_port_log_clear();
    type({0x3A});
    quiet();
    EXPECT_EQ(keyboard_writes(), (Bytes{0xED, 0x04}));

    install_with_lights(0x00, VEXEL_OPT_NO_ATEXIT);
    sim_port_log_clear();
    vexel_remove();
    EXPECT_EQ(keyboard_writes(), Bytes{});
}

} /* namespace */
