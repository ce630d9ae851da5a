/* Passing bytes on: each byte decoded, then handed to the previous handler, which ends the interrupt. */
#include "fixture.h"

namespace {

using Chain = Pc;

/* The library reads the byte only; the previous handler reads, acknowledges and ends it. */
TEST_F(Chain, PreviousHandlerGetsEveryByteUnended)
{
    ASSERT_EQ(vexel_install(VEXEL_OPT_CHAIN | VEXEL_OPT_NO_ATEXIT), 1);
    EXPECT_FALSE(same_address(vxplat_irq1_vector_get(), vxplat_irq1_stub_address()));
    const Bytes typed = {0x2A, 0x1E, 0x9E, 0xAA, 0xE0, 0x48, 0xE0, 0xC8, 0xFA, 0xFF};
    for (uint8_t raw : typed) {
        SCOPED_TRACE(raw);
        sim_port_log_clear();
        size_t calls = sim_bios_irq_count();
        sim_key_byte(raw);
        ASSERT_EQ(sim_bios_irq_count(), calls + 1);
        const sim_bios_irq &seen = sim_bios_irq_log()[calls];
        EXPECT_EQ(seen.data, raw);
        EXPECT_EQ(seen.in_service, 1); /* nobody ended the interrupt before it */
        EXPECT_EQ(seen.irq_enabled, 0);
        const sim_port_access expected[] = {
            {0, VXPLAT_PORT_KBD_DATA, raw},     /* the library */
            {0, VXPLAT_PORT_KBD_DATA, raw},     /* the previous handler, from here on */
            {0, VXPLAT_PORT_SYSCTL, 0x30},
            {1, VXPLAT_PORT_SYSCTL, 0xB0},
            {1, VXPLAT_PORT_SYSCTL, 0x30},
            {1, VXPLAT_PORT_PIC_CMD, VXPLAT_PIC_EOI},
        };
        ASSERT_EQ(sim_port_log_count(), 6u);
        for (size_t i = 0; i < 6; ++i) {
            EXPECT_EQ(sim_port_log()[i].is_write, expected[i].is_write) << i;
            EXPECT_EQ(sim_port_log()[i].port, expected[i].port) << i;
            EXPECT_EQ(sim_port_log()[i].value, expected[i].value) << i;
        }
        EXPECT_EQ(sim_eoi_count(), 1u);
    }
    /* Decoded as usual all the same; the 0xFA of someone else is recorded. */
    EXPECT_EQ(drain_queue(), (std::vector<uint16_t>{0x011E, 0x0067}));
    EXPECT_EQ(unexpected_log(), (std::vector<uint16_t>{0x01FA}));
    EXPECT_EQ(vexel_raw_log_pos, typed.size());

    vexel_remove();
    EXPECT_TRUE(same_address(vxplat_irq1_vector_get(), sim_bios_irq1_vector()));
}

/* The previous handler keeps the lights; the option does not send a byte. */
TEST_F(Chain, LightsLeftToThePreviousHandler)
{
    sim_port_log_clear();
    ASSERT_EQ(vexel_install(VEXEL_OPT_CHAIN | VEXEL_OPT_LEDS | VEXEL_OPT_NO_ATEXIT), 1);
    type({0x3A, 0xBA, 0x45, 0xC5});
    vexel_remove();
    for (size_t i = 0; i < sim_port_log_count(); ++i)
        EXPECT_FALSE(sim_port_log()[i].is_write && sim_port_log()[i].port == VXPLAT_PORT_KBD_DATA);
    EXPECT_EQ(sim_kbd_commands(), 0u);
    EXPECT_EQ(sim_bios_irq_count(), 4u);
}

/* A null previous vector is nothing to jump to: the library ends the interrupt itself. */
TEST_F(Chain, NullPreviousVector)
{
    vxplat_irq1_vector_set({0, 0});
    ASSERT_EQ(vexel_install(VEXEL_OPT_CHAIN | VEXEL_OPT_NO_ATEXIT), 1);
    EXPECT_TRUE(same_address(vxplat_irq1_vector_get(), vxplat_irq1_stub_address()));
    sim_port_log_clear();
    type({0x1E});
    EXPECT_EQ(sim_eoi_count(), 1u);
    EXPECT_EQ(sim_bios_irq_count(), 0u);
    EXPECT_EQ(vexel_getkey(), 0x001E1E61u);
    vexel_remove();
}

} /* namespace */
