/* The keyboard's typematic rate and identification: rounding, the commands through the machine, repeats off, the rate given back. */
#include "fixture.h"

namespace {

struct Told {
    uint8_t key, event;
    bool operator==(const Told &o) const { return key == o.key && event == o.event; }
};
std::ostream &operator<<(std::ostream &out, const Told &t)
{
    return out << "{" << std::hex << int(t.key) << " " << int(t.event) << "}";
}
std::vector<Told> told;
void record(uint8_t key, uint8_t event)
{
    told.push_back({key, event});
}

const uint8_t P = VEXEL_HOOK_PRESSED, R = VEXEL_HOOK_RELEASED, T = VEXEL_HOOK_REPEATED;

class Typematic : public Installed {
protected:
    void SetUp() override
    {
        Installed::SetUp();
        told.clear();
    }
};

/* Each delay and period to the nearest the keyboard has: 250 ms steps, and the 32 periods of
   (8 + (r & 7)) * 2^(r >> 3) * 4.17 ms. */
TEST_F(Typematic, RoundedToTheNearestRate)
{
    struct Case {
        uint16_t delay_ms, repeat_ms;
        uint8_t rate;
    } cases[] = {
        {250, 33, 0x00},     /* fastest: 33.4 ms, 30 a second */
        {1000, 500, 0x7F},   /* slowest: 500.4 ms, 2 a second */
        {500, 92, 0x2B},     /* the BIOS's start-up rate: 91.7 ms, 10.9 a second */
        {0, 40, 0x02},       /* 41.7 ms is nearer than 37.5; no delay is the shortest */
        {35, 35, 0x00},      /* 35 is nearer 33.4 than 37.5 */
        {36, 36, 0x01},
        {374, 67, 0x08},     /* 66.7 ms; 374 ms is nearer 250 than 500 */
        {375, 1, 0x20},      /* half way up goes up */
        {625, 75, 0x49},     /* 75.1 ms */
        {880, 450, 0x7D},    /* 433.7 ms, nearer than 467.0; 880 ms is nearer 1000 */
        {1, 0, 0x00},        /* only (0, 0) is off */
        {60000, 60000, 0x7F},
        {65535, 65535, 0x7F},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.delay_ms << " ms, " << c.repeat_ms << " ms");
        EXPECT_EQ(vexel_typematic_byte(c.delay_ms, c.repeat_ms), c.rate);
        EXPECT_EQ(vexel_set_typematic(c.delay_ms, c.repeat_ms), 1);
        EXPECT_EQ(sim_kbd_typematic(), c.rate);
    }
}

/* 0xF3 and the rate byte through the command machine, as the keyboard answers them: the call
   says whether the keyboard took it, and no answer is ever a key or an unexpected code. */
TEST_F(Typematic, CommandAsTheKeyboardAnswers)
{
    struct Case {
        const char *name;
        Bytes script;  /* answers in place of the keyboard's own; 0: none */
        Bytes writes;
        int16_t took;
        uint8_t rate;  /* what the keyboard holds afterwards */
    } cases[] = {
        {"FA FA", {}, {0xF3, 0x00}, 1, 0x00},
        {"FE, then FA FA", {0xFE, 0xFA, 0xFA}, {0xF3, 0xF3, 0x00}, 1, 0x00},
        {"FE twice", {0xFE, 0xFE}, {0xF3, 0xF3}, 0, 0x00 /* power-on */},
        {"nothing", {0, 0}, {0xF3, 0xF3}, 0, 0x00},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        vexel_test_restart();
        SetUp();
        sim_kbd_answers(c.script.data(), c.script.size());
        sim_kbd_answer_delay(200);
        sim_ticks_every_reads(5000);
        EXPECT_EQ(vexel_set_typematic(250, 33), c.took);
        EXPECT_EQ(keyboard_writes(), c.writes);
        EXPECT_EQ(sim_kbd_typematic(), c.rate);
        type({0x1E, 0x9E});
        EXPECT_EQ(drain_queue(), std::vector<uint16_t>{0x1E});
        EXPECT_EQ(unexpected_log(), std::vector<uint16_t>{});
        EXPECT_TRUE(same_address(vxplat_irq1_vector_get(), vxplat_irq1_options_stub_address()));
    }
}

/* A keyboard that answers nothing: the call ends by the machine's deadlines while the timer
   ticks (every 55000 status reads, a microsecond each), and by counting status reads where it
   does not, each wait some 130000 reads. */
TEST_F(Typematic, SilentKeyboardWithAndWithoutTheTimer)
{
    for (size_t tick_reads : {size_t(55000), size_t(0)}) {
        SCOPED_TRACE(testing::Message() << "a tick every " << tick_reads << " reads");
        vexel_test_restart();
        SetUp();
        const Bytes silence = {0, 0, 0, 0};
        sim_kbd_answers(silence.data(), silence.size());
        sim_ticks_every_reads(tick_reads);
        EXPECT_EQ(vexel_set_typematic(250, 33), 0);
        EXPECT_EQ(sim_kbd_commands(), 2u);  /* 0xF3, then once more */
        EXPECT_EQ(vexel_keyboard_id(), 0);
        EXPECT_EQ(sim_kbd_commands(), 4u);  /* 0xF2 and once more, after the late answers' time */
        type({0x1E, 0x9E});
        EXPECT_EQ(drain_queue(), std::vector<uint16_t>{0x1E});
        EXPECT_EQ(unexpected_log(), std::vector<uint16_t>{});
    }
}

/* Keys typed while the call waits for the answers are queued as keys. */
TEST_F(Typematic, KeysWhileTheCallWaits)
{
    sim_kbd_answer_delay(2000);
    const Bytes keys = {0x1E, 0x9E, 0x30, 0xB0};
    sim_kbd_type(keys.data(), keys.size(), 500);
    EXPECT_EQ(vexel_set_typematic(1000, 500), 1);
    while (sim_kbd_held())
        vxplat_port_in(VXPLAT_PORT_KBD_STATUS);
    EXPECT_EQ(sim_kbd_typematic(), 0x7F);
    EXPECT_EQ(drain_queue(), (std::vector<uint16_t>{0x1E, 0x30}));
    EXPECT_EQ(unexpected_log(), std::vector<uint16_t>{});
}

/* (0, 0): the keyboard at its slowest, and a held key's repeats neither queued nor told to the
   hook, while the state and the raw log go on as ever; another call brings them back. */
TEST_F(Typematic, RepeatsOffAndBackOn)
{
    ASSERT_EQ(vexel_set_key_hook(record), 1);
    EXPECT_EQ(vexel_set_typematic(0, 0), 1);
    EXPECT_EQ(sim_kbd_typematic(), 0x7F);
    vexel_raw_log_pos = 0;
    const Bytes held_a_and_up = {0x1E, 0x1E, 0x1E, 0xE0, 0x48, 0xE0, 0x48, 0xE0, 0xC8, 0x9E};
    type(held_a_and_up);
    EXPECT_EQ(drain_queue(), (std::vector<uint16_t>{0x1E, 0x67}));
    EXPECT_EQ(told, (std::vector<Told>{{0x1E, P}, {0x67, P}, {0x67, R}, {0x1E, R}}));
    EXPECT_EQ(vexel_raw_log_pos, held_a_and_up.size());
    EXPECT_EQ(held_keys(), std::vector<uint8_t>{});
    EXPECT_EQ(vexel_prefix_count, 0);

    /* Shift held, a repeated: the entry queued before the repeats keeps its shift state. */
    type({0x2A, 0x2A, 0x1E, 0x2A, 0x1E, 0x9E, 0xAA});
    EXPECT_EQ(drain_queue(), std::vector<uint16_t>{0x011E});
    EXPECT_EQ(vexel_shift_flags & VEXEL_SHIFT_MASK, 0);

    told.clear();
    EXPECT_EQ(vexel_set_typematic(500, 92), 1);
    EXPECT_EQ(sim_kbd_typematic(), 0x2B);
    type({0x1E, 0x1E, 0x9E});
    EXPECT_EQ(drain_queue(), (std::vector<uint16_t>{0x1E, 0x1E}));
    EXPECT_EQ(told, (std::vector<Told>{{0x1E, P}, {0x1E, T}, {0x1E, R}}));
}

/* A repeat taken back from a full queue leaves the queue exactly as it was, its oldest entry
   included. */
TEST_F(Typematic, RepeatOffAtAFullQueue)
{
    EXPECT_EQ(vexel_set_typematic(0, 0), 1);
    Bytes presses;
    for (int i = 0; i < VEXEL_QUEUE_SLOTS - 1; ++i)
        presses.push_back(static_cast<uint8_t>(0x10 + i % 10));
    for (uint8_t b : presses)
        type({b, static_cast<uint8_t>(b | 0x80)});
    type({0x1E});
    for (int i = 0; i < 3; ++i)
        type({0x1E});
    std::vector<uint16_t> entries = drain_queue();
    ASSERT_EQ(entries.size(), static_cast<size_t>(VEXEL_QUEUE_SLOTS - 1));
    EXPECT_EQ(entries.front(), 0x11);  /* the first went for the press of a */
    EXPECT_EQ(entries.back(), 0x1E);
}

/* With the BIOS's key values the option's own step still runs: Alt's release ends an
   Alt+keypad number, whose held digits' repeats are left out. */
TEST_F(Typematic, RepeatsOffWithBiosCodes)
{
    vexel_test_restart();
    Pc::SetUp();
    ASSERT_EQ(vexel_install(VEXEL_OPT_NO_ATEXIT | VEXEL_OPT_BIOS_CODES), 1);
    EXPECT_EQ(vexel_set_typematic(0, 0), 1);
    type({0x38, 0x4D, 0x4D, 0x4D, 0xCD, 0x4C, 0xCC, 0xB8});  /* Alt, keypad 6 held, keypad 5 */
    EXPECT_EQ(vexel_getkey() & 0xFFFF, 0x0041u);
    EXPECT_EQ(vexel_getkey(), 0u);
    vexel_remove();
    /* A fresh installation without the option gives vexel's own values, repeats and all. */
    ASSERT_EQ(vexel_install(VEXEL_OPT_NO_ATEXIT), 1);
    type({0x1E, 0x1E, 0x9E});
    EXPECT_EQ(drain_queue(), (std::vector<uint16_t>{0x1E, 0x1E}));
}

/* vexel_remove gives the keyboard the BIOS's start-up rate and repeats back; it sends nothing
   when no rate was set. */
TEST_F(Typematic, RemoveGivesTheRateBack)
{
    EXPECT_EQ(vexel_set_typematic(0, 0), 1);
    sim_port_log_clear();
    vexel_remove();
    EXPECT_EQ(keyboard_writes(), (Bytes{0xF3, 0x2B}));
    EXPECT_EQ(sim_kbd_typematic(), 0x2B);
    EXPECT_TRUE(same_address(vxplat_irq1_vector_get(), sim_bios_irq1_vector()));

    ASSERT_EQ(vexel_install(VEXEL_OPT_NO_ATEXIT), 1);
    EXPECT_TRUE(same_address(vxplat_irq1_vector_get(), vxplat_irq1_stub_address()));
    type({0x1E, 0x1E, 0x9E});
    EXPECT_EQ(drain_queue(), (std::vector<uint16_t>{0x1E, 0x1E}));
    sim_port_log_clear();
    vexel_remove();
    EXPECT_EQ(keyboard_writes(), Bytes{});
}

/* The lights and the rate share the machine; removal gives both back. */
TEST_F(Typematic, WithTheLights)
{
    vexel_test_restart();
    Pc::SetUp();
    ASSERT_EQ(vexel_install(VEXEL_OPT_NO_ATEXIT | VEXEL_OPT_LEDS), 1);
    sim_kbd_answer_delay(300);
    sim_ticks_every_reads(5000);
    type({0x3A, 0xBA});            /* Caps Lock: a light update due at the next quiet tick */
    EXPECT_EQ(vexel_set_typematic(250, 33), 1);
    EXPECT_EQ(sim_kbd_typematic(), 0x00);
    for (int i = 0; i < 100 && (vexel_kbd_busy || vexel_leds_due); ++i)
        for (int n = 0; n < 1000; ++n)
            vxplat_port_in(VXPLAT_PORT_KBD_STATUS);
    EXPECT_EQ(sim_kbd_leds(), 0x04);
    sim_bios_set_shift(0x00);
    vexel_remove();
    EXPECT_EQ(sim_kbd_typematic(), 0x2B);
    EXPECT_EQ(sim_kbd_leds(), 0x00);
    EXPECT_EQ(unexpected_log(), std::vector<uint16_t>{});
}

/* Passing bytes on: the commands work the same, and the BIOS's handler gets every byte. */
TEST_F(Typematic, WithChaining)
{
    vexel_test_restart();
    Pc::SetUp();
    ASSERT_EQ(vexel_install(VEXEL_OPT_NO_ATEXIT | VEXEL_OPT_CHAIN), 1);
    sim_kbd_answer_delay(300);
    EXPECT_EQ(vexel_set_typematic(0, 0), 1);
    EXPECT_EQ(sim_kbd_typematic(), 0x7F);
    EXPECT_EQ(vexel_keyboard_id(), 0xAB83);
    EXPECT_EQ(sim_bios_irq_count(), 5u);  /* FA FA, FA AB 83 */
    type({0x1E, 0x1E, 0x9E});
    EXPECT_EQ(drain_queue(), std::vector<uint16_t>{0x1E});
    EXPECT_EQ(sim_bios_irq_count(), 8u);
    EXPECT_EQ(unexpected_log(), std::vector<uint16_t>{});
}

/* Not installed, or vector 9 taken over since: nothing is sent, and the calls say so. */
TEST_F(Typematic, NotInPlace)
{
    vexel_remove();
    sim_port_log_clear();
    EXPECT_EQ(vexel_set_typematic(250, 33), 0);
    EXPECT_EQ(vexel_keyboard_id(), 0);
    ASSERT_EQ(vexel_install(VEXEL_OPT_NO_ATEXIT), 1);
    const vxplat_far_addr other = {0x0040, 0x2000};
    vxplat_irq1_vector_set(other);
    EXPECT_EQ(vexel_set_typematic(0, 0), 0);
    EXPECT_EQ(vexel_keyboard_id(), 0);
    EXPECT_EQ(keyboard_writes(), Bytes{});
    vxplat_irq1_vector_set(vxplat_irq1_stub_address());
}

/* 0xF2's answer, first byte high, as each kind of keyboard gives it. */
TEST_F(Typematic, KeyboardIdentification)
{
    struct Case {
        const char *name;
        Bytes identity;
        Bytes script;
        uint16_t id;
        Bytes writes;
    } cases[] = {
        {"enhanced: FA AB 83", {0xAB, 0x83}, {}, 0xAB83, {0xF2}},
        {"AT: FA only", {}, {}, 0, {0xF2}},
        {"one byte", {0xAB}, {}, 0xAB00, {0xF2}},
        {"XT: nothing", {0xAB, 0x83}, {0, 0}, 0, {0xF2, 0xF2}},
        {"FE, then FA AB 83", {0xAB, 0x83}, {0xFE, 0xFA}, 0xAB83, {0xF2, 0xF2}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        vexel_test_restart();
        SetUp();
        keyboard_answering(c.identity, c.script, 300);
        sim_ticks_every_reads(5000);
        EXPECT_EQ(vexel_keyboard_id(), c.id);
        EXPECT_EQ(keyboard_writes(), c.writes);
        type({0x1E, 0x9E});
        EXPECT_EQ(drain_queue(), std::vector<uint16_t>{0x1E});
        EXPECT_EQ(unexpected_log(), std::vector<uint16_t>{});
    }
}

} /* namespace */
