/* Simulated PC: processor interrupt flag, keyboard and interrupt controllers, ports, vector 9. */
#include "sim.h"
#include "sim_internal.h"

/* Where vector 9 points: the BIOS's own keyboard handler, or one of the library's entries. */
static constexpr vxplat_far_addr bios_handler = { 0xE987, 0xF000 };
static constexpr vxplat_far_addr library_entry = { 0x0100, 0x1000 };
static constexpr vxplat_far_addr library_options_entry = { 0x0140, 0x1000 };
static constexpr vxplat_far_addr library_chain_entry = { 0x0180, 0x1000 };

#define PORT_LOG_SIZE 65536
#define KBD_FIFO_SIZE 65536 /* a power of two */
#define SYSCTL_POWER_ON 0x30

static uint8_t irq_enabled = 1;
static uint8_t irq1_in_service;  /* raised, no end-of-interrupt yet */
static uint8_t dispatching;
static vxplat_far_addr irq1_vector = bios_handler;
static size_t irq1_vector_writes;
static size_t bios_irqs;
static sim_bios_irq bios_irq_log[PORT_LOG_SIZE];
static vxplat_far_addr chain_target;

static uint8_t kbd_fifo[KBD_FIFO_SIZE];
static size_t kbd_head, kbd_count;
static uint8_t kbd_data;
static uint8_t sysctl = SYSCTL_POWER_ON;

static sim_port_access port_log[PORT_LOG_SIZE];
static size_t port_log_count;
static size_t eoi_count;

void sim_machine_power_on(void)
{
    irq_enabled = 1;
    irq1_in_service = 0;
    dispatching = 0;
    irq1_vector = bios_handler;
    irq1_vector_writes = 0;
    bios_irqs = 0;
    chain_target = vxplat_far_addr{0, 0};
    kbd_head = kbd_count = 0;
    kbd_data = 0;
    sysctl = SYSCTL_POWER_ON;
    port_log_count = 0;
    eoi_count = 0;
}

/* What the BIOS does with a keyboard byte, as far as the library can tell,
   and what it found on entry. */
static void bios_keyboard_irq(void)
{
    if (bios_irqs < PORT_LOG_SIZE) {
        bios_irq_log[bios_irqs].data = kbd_data;
        bios_irq_log[bios_irqs].in_service = irq1_in_service;
        bios_irq_log[bios_irqs].irq_enabled = irq_enabled;
    }
    ++bios_irqs;
    vxplat_port_in(VXPLAT_PORT_KBD_DATA);
    uint8_t control = vxplat_port_in(VXPLAT_PORT_SYSCTL);
    vxplat_port_out(VXPLAT_PORT_SYSCTL, (uint8_t)(control | 0x80));
    vxplat_port_out(VXPLAT_PORT_SYSCTL, control);
    vxplat_port_out(VXPLAT_PORT_PIC_CMD, VXPLAT_PIC_EOI);
}

/* The chain entry jumps on with the state as on entry, so the next handler
   runs as if it had been entered by the interrupt itself. */
static void run_handler(vxplat_far_addr at)
{
    if (vxplat_far_addr_same(at, library_entry)) {
        vexel_irq1_body();
    } else if (vxplat_far_addr_same(at, library_options_entry)) {
        vexel_irq1_options_body();
    } else if (vxplat_far_addr_same(at, library_chain_entry)) {
        vexel_irq1_chain_body();
        if (vxplat_far_addr_same(chain_target, library_entry) || vxplat_far_addr_same(chain_target, library_options_entry)
            || vxplat_far_addr_same(chain_target, library_chain_entry))
            sim_fail("the chain entry goes on to the library itself");
        run_handler(chain_target);
    } else if (vxplat_far_addr_same(at, bios_handler)) {
        bios_keyboard_irq();
    } else {
        sim_fail("IRQ 1 through vector 9 = %04x:%04x, where no handler is",
                 (unsigned)at.segment, (unsigned)at.offset);
    }
}

/* The processor clears the interrupt flag on entry; IRET brings the old flags back. */
static void run_irq1_vector(void)
{
    uint8_t saved_flag = irq_enabled;
    irq_enabled = 0;
    run_handler(irq1_vector);
    irq_enabled = saved_flag;
}

/* The interrupt controller holds IRQ 1 while the flag is clear or the last
   byte has not been ended; each byte then goes in order. */
static void deliver_bytes(void)
{
    if (dispatching)
        return;
    dispatching = 1;
    while (irq_enabled && !irq1_in_service && kbd_count) {
        kbd_data = kbd_fifo[kbd_head];
        kbd_head = (kbd_head + 1) & (KBD_FIFO_SIZE - 1);
        --kbd_count;
        irq1_in_service = 1;
        run_irq1_vector();
    }
    dispatching = 0;
}

void sim_key_byte(uint8_t raw)
{
    if (kbd_count == KBD_FIFO_SIZE)
        sim_fail("keyboard controller holds %d bytes already", KBD_FIFO_SIZE);
    kbd_fifo[(kbd_head + kbd_count) & (KBD_FIFO_SIZE - 1)] = raw;
    ++kbd_count;
    deliver_bytes();
}

void sim_key_bytes(const uint8_t *raw, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        sim_key_byte(raw[i]);
}

size_t sim_pending_bytes(void)
{
    return kbd_count;
}

static void log_port(uint8_t is_write, uint16_t port, uint8_t value)
{
    if (port_log_count < PORT_LOG_SIZE) {
        port_log[port_log_count].is_write = is_write;
        port_log[port_log_count].port = port;
        port_log[port_log_count].value = value;
        ++port_log_count;
    }
}

uint8_t vxplat_port_in(uint16_t port)
{
    uint8_t value = 0xFF; /* nothing answers on the other ports */
    if (port == VXPLAT_PORT_KBD_DATA)
        value = kbd_data;
    else if (port == VXPLAT_PORT_KBD_STATUS)
        value = sim_controller_status();
    else if (port == VXPLAT_PORT_SYSCTL)
        value = sysctl;
    log_port(0, port, value);
    return value;
}

void vxplat_port_out(uint16_t port, uint8_t value)
{
    log_port(1, port, value);
    if (port == VXPLAT_PORT_KBD_DATA)
        sim_keyboard_command(value);
    if (port == VXPLAT_PORT_SYSCTL)
        sysctl = value;
    if (port == VXPLAT_PORT_PIC_CMD && value == VXPLAT_PIC_EOI) {
        ++eoi_count;
        irq1_in_service = 0;
    }
}

size_t sim_port_log_count(void)
{
    return port_log_count;
}

const sim_port_access *sim_port_log(void)
{
    return port_log;
}

void sim_port_log_clear(void)
{
    port_log_count = 0;
    eoi_count = 0;
}

size_t sim_eoi_count(void)
{
    return eoi_count;
}

int sim_irq_enabled(void)
{
    return irq_enabled;
}

void vxplat_irq_disable(void)
{
    irq_enabled = 0;
}

void vxplat_irq_enable(void)
{
    irq_enabled = 1;
    deliver_bytes();
}

vxplat_far_addr vxplat_irq1_vector_get(void)
{
    return irq1_vector;
}

void vxplat_irq1_vector_set(vxplat_far_addr handler)
{
    irq1_vector = handler;
    ++irq1_vector_writes;
}

vxplat_far_addr vxplat_irq1_stub_address(void)
{
    return library_entry;
}

vxplat_far_addr vxplat_irq1_options_stub_address(void)
{
    return library_options_entry;
}

vxplat_far_addr vxplat_irq1_chain_target_set(vxplat_far_addr previous)
{
    chain_target = previous;
    return library_chain_entry;
}

vxplat_far_addr sim_bios_irq1_vector(void)
{
    return bios_handler;
}

size_t sim_bios_irq_count(void)
{
    return bios_irqs;
}

const sim_bios_irq *sim_bios_irq_log(void)
{
    return bios_irq_log;
}

size_t sim_irq1_vector_writes(void)
{
    return irq1_vector_writes;
}
