/* Installation: the options word, exit registration, lock import, vector 9, and the interrupt path. */
#include "fixture.h"

namespace {

using Install = Pc;

/* Each step: the argument, then vexel_options and the exit table size after the call. */
TEST_F(Install, OptionsWordAndExitRegistration)
{
    struct Step {
        int16_t options;
        uint16_t options_after;
        size_t exit_entries;
    };
    struct Case {
        const char *name;
        std::vector<Step> steps;
    } cases[] = {
        {"twice with BIOS locks", {{4, 0x0104, 1}, {4, 0x0004, 1}}},
        {"library bits of the argument are dropped", {{0x0105, 0x0005, 0}}},
        {"unused bits are kept", {{0x00FA, 0x01FA, 1}}},
        {"registration left for a later call", {{1, 0x0001, 0}, {0, 0x0100, 1}, {0, 0x0000, 1}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        vexel_test_restart();
        for (const Step &s : c.steps) {
            EXPECT_EQ(vexel_install(s.options), 1);
            EXPECT_EQ(vexel_options, s.options_after);
            EXPECT_EQ(sim_exit_count(), s.exit_entries);
        }
    }
}

/* A full exit table does not stop the installation; the next call tries again. */
TEST_F(Install, FullExitTable)
{
    sim_set_exit_capacity(0);
    EXPECT_EQ(vexel_install(0), 1);
    EXPECT_EQ(vexel_options, 0x0000);
    EXPECT_EQ(vexel_installed, 1);
    sim_set_exit_capacity(32);
    EXPECT_EQ(vexel_install(0), 1);
    EXPECT_EQ(vexel_options, VEXEL_OPT_ATEXIT_DONE);
    EXPECT_EQ(sim_exit_count(), 1u);
}

TEST_F(Install, SecondCallWhileInstalledKeepsKeyState)
{
    ASSERT_EQ(vexel_install(VEXEL_OPT_NO_ATEXIT), 1);
    type({0x2A, 0x1E});
    sim_bios_set_shift(0xF0);
    EXPECT_EQ(vexel_install(VEXEL_OPT_BIOS_LOCKS), 1);
    EXPECT_EQ(vexel_shift_flags, 0x8001);
    EXPECT_EQ(held_keys(), (std::vector<uint8_t>{0x1E, 0x2A}));
    EXPECT_EQ(vexel_kbhit(), 1);
    EXPECT_EQ(sim_bios_calls(0x02), 1u);
    EXPECT_EQ(sim_irq1_vector_writes(), 1u);
}

TEST_F(Install, LockStatesFromBios)
{
    struct Case {
        uint8_t bios_status;
        int16_t options;
        uint16_t shift;
    } cases[] = {
        {0xF0, VEXEL_OPT_BIOS_LOCKS, 0x03C0}, {0x0F, VEXEL_OPT_BIOS_LOCKS, 0x0000},
        {0x10, VEXEL_OPT_BIOS_LOCKS, 0x0100}, {0x20, VEXEL_OPT_BIOS_LOCKS, 0x0080},
        {0x40, VEXEL_OPT_BIOS_LOCKS, 0x0040}, {0x80, VEXEL_OPT_BIOS_LOCKS, 0x0200},
        {0xFF, 0, 0x0000},
    };
    for (const auto &c : cases) {
        vexel_test_restart();
        vexel_decode(0x2A); /* state from before the installation is cleared */
        sim_bios_set_shift(c.bios_status);
        ASSERT_EQ(vexel_install(c.options), 1);
        EXPECT_EQ(vexel_shift_flags, c.shift) << "BIOS status " << std::hex << int(c.bios_status);
        EXPECT_EQ(vexel_keys_pressed, 0);
    }
}

TEST_F(Install, HooksAndRestoresVector9)
{
    ASSERT_EQ(vexel_install(VEXEL_OPT_NO_ATEXIT), 1);
    EXPECT_TRUE(same_address(vxplat_irq1_vector_get(), vxplat_irq1_stub_address()));
    EXPECT_TRUE(sim_irq_enabled());
    /* Whatever another program put there since, removal puts back what was saved. */
    vxplat_irq1_vector_set({0x1234, 0x5678});
    vexel_remove();
    EXPECT_TRUE(same_address(vxplat_irq1_vector_get(), sim_bios_irq1_vector()));
    EXPECT_EQ(vexel_installed, 0);
    EXPECT_EQ(vexel_kbhit(), 0);
    EXPECT_EQ(sim_irq1_vector_writes(), 3u);
    EXPECT_TRUE(sim_irq_enabled());
}

/* Removal without the handler in place writes no vector and keeps the key state. */
TEST_F(Install, RemoveWhenNotInstalledDoesNothing)
{
    vexel_decode(0x2A);
    vexel_remove();
    EXPECT_EQ(sim_irq1_vector_writes(), 0u);
    EXPECT_EQ(held_keys(), std::vector<uint8_t>{0x2A});
}

TEST_F(Install, ReinstallKeepsTablesLogsAndRegistration)
{
    ASSERT_EQ(vexel_install(0), 1);
    type({0x2A, 0x1E, 0xFA});
    vexel_remove();
    /* A rebuild would bring the entry back. */
    vexel_scan_plain[0x5B] = 0x99;
    ASSERT_EQ(vexel_install(0), 1);
    EXPECT_EQ(vexel_scan_plain[0x5B], 0x99);
    vexel_scan_plain[0x5B] = 0x5B;
    EXPECT_EQ(vexel_options, 0x0000);
    EXPECT_EQ(sim_exit_count(), 1u);
    EXPECT_EQ(vexel_raw_log_pos, 3);
    EXPECT_EQ(unexpected_log(), std::vector<uint16_t>{0x01FA});
    EXPECT_EQ(held_keys(), std::vector<uint8_t>{});
    EXPECT_EQ(vexel_kbhit(), 0);
    EXPECT_TRUE(same_address(vxplat_irq1_vector_get(), vxplat_irq1_stub_address()));
}

/* Exit-time functions run last-registered first: the program's later one sees the handler. */
TEST_F(Install, ExitRemovesAfterLaterRegistrations)
{
    static uint16_t installed_when_run;
    ASSERT_EQ(vexel_install(0), 1);
    ASSERT_EQ(vxplat_at_exit([] { installed_when_run = vexel_installed; }), 0);
    installed_when_run = 0;
    sim_run_exit_functions();
    EXPECT_EQ(installed_when_run, 1);
    EXPECT_EQ(vexel_installed, 0);
    EXPECT_TRUE(same_address(vxplat_irq1_vector_get(), sim_bios_irq1_vector()));
}

TEST_F(Install, ExitAfterExplicitRemoveDoesNothing)
{
    ASSERT_EQ(vexel_install(0), 1);
    vexel_remove();
    size_t writes = sim_irq1_vector_writes();
    sim_run_exit_functions();
    EXPECT_EQ(sim_irq1_vector_writes(), writes);
    EXPECT_EQ(sim_exit_count(), 0u);
}

/* An end that runs no exit-time function still gives vector 9 back: the install registered
   the removal among the last steps, once however often it installs, and also with
   VEXEL_OPT_NO_ATEXIT or a full exit table. */
TEST_F(Install, EveryEndRemoves)
{
    struct Case {
        int16_t options;
        size_t exit_capacity;
    } cases[] = {{0, 32}, {VEXEL_OPT_NO_ATEXIT, 32}, {0, 0}};
    for (const auto &c : cases) {
        vexel_test_restart();
        sim_set_exit_capacity(c.exit_capacity);
        for (int round = 0; round < 3; ++round) {
            ASSERT_EQ(vexel_install(c.options), 1);
            vexel_remove();
        }
        ASSERT_EQ(vexel_install(c.options), 1);
        EXPECT_EQ(sim_exit_count(), 0u + (c.options == 0 && c.exit_capacity > 0));
        EXPECT_EQ(sim_termination_count(), 1u);
        sim_run_termination_functions();
        EXPECT_EQ(vexel_installed, 0) << c.options << " " << c.exit_capacity;
        EXPECT_TRUE(same_address(vxplat_irq1_vector_get(), sim_bios_irq1_vector()));
    }
}

/* Every byte value: read, acknowledge pulse on bit 7 of port 0x61, one end-of-interrupt, nothing else. */
TEST_F(Installed, EveryByteEndsInOneEoi)
{
    for (int raw = 0; raw < 256; ++raw) {
        sim_port_log_clear();
        sim_key_byte(static_cast<uint8_t>(raw));
        ASSERT_EQ(sim_port_log_count(), 5u) << "byte " << raw;
        const sim_port_access *log = sim_port_log();
        const sim_port_access expected[] = {
            {0, VXPLAT_PORT_KBD_DATA, static_cast<uint8_t>(raw)},
            {0, VXPLAT_PORT_SYSCTL, 0x30},
            {1, VXPLAT_PORT_SYSCTL, 0xB0},
            {1, VXPLAT_PORT_SYSCTL, 0x30},
            {1, VXPLAT_PORT_PIC_CMD, VXPLAT_PIC_EOI},
        };
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(log[i].is_write, expected[i].is_write) << "byte " << raw << " access " << i;
            EXPECT_EQ(log[i].port, expected[i].port) << "byte " << raw << " access " << i;
            EXPECT_EQ(log[i].value, expected[i].value) << "byte " << raw << " access " << i;
        }
        EXPECT_EQ(sim_eoi_count(), 1u);
        EXPECT_EQ(vexel_raw_log[(vexel_raw_log_pos - 1) & (VEXEL_RAW_LOG_SIZE - 1)], raw);
    }
    EXPECT_EQ(sim_bios_irq_count(), 0u);
    EXPECT_TRUE(sim_irq_enabled());
}

/* A byte raised while a consumer holds interrupts off is decoded once they come back. */
TEST_F(Installed, ByteWaitsWhileInterruptsAreOff)
{
    vxplat_irq_disable();
    sim_key_byte(0x1E);
    EXPECT_EQ(sim_pending_bytes(), 1u);
    EXPECT_EQ(vexel_raw_log_pos, 0);
    EXPECT_EQ(vexel_kbhit(), 0);          /* looked before the byte got in ... */
    EXPECT_EQ(sim_pending_bytes(), 0u);   /* ... which its closing enable let in */
    EXPECT_EQ(vexel_getkey(), 0x001E1E61u);
}

/* Without the handler the BIOS takes the bytes and the library sees none. */
TEST_F(Pc, BytesGoToBiosWhenNotInstalled)
{
    type({0x1E, 0x9E});
    EXPECT_EQ(sim_bios_irq_count(), 2u);
    EXPECT_EQ(sim_eoi_count(), 2u);
    EXPECT_EQ(vexel_raw_log_pos, 0);
}

} /* namespace */
