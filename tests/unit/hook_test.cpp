/* The key hook: what it is told, when, and how setting it meets the installed handler. */
#include "fixture.h"

namespace {

struct Event {
    uint8_t key, event, held, irq_enabled;
    uint16_t shift;
    bool operator==(const Event &o) const
    {
        return key == o.key && event == o.event && held == o.held && irq_enabled == o.irq_enabled
               && shift == o.shift;
    }
};
std::ostream &operator<<(std::ostream &out, const Event &e)
{
    return out << "{" << std::hex << int(e.key) << " " << int(e.event) << " held " << int(e.held)
               << " if " << int(e.irq_enabled) << " shift " << e.shift << "}";
}

std::vector<Event> events;

/* Records the state it finds, which must already include the key's own update. */
void record_event(uint8_t key, uint8_t event)
{
    events.push_back({key, event, vexel_key_down[key], static_cast<uint8_t>(sim_irq_enabled()),
                      static_cast<uint16_t>(vexel_shift_flags & VEXEL_SHIFT_MASK)});
}

class Hook : public Pc {
protected:
    void SetUp() override
    {
        Pc::SetUp();
        events.clear();
    }
};

const uint8_t P = VEXEL_HOOK_PRESSED, R = VEXEL_HOOK_RELEASED, T = VEXEL_HOOK_REPEATED;

TEST_F(Hook, EventsOfEachKind)
{
    struct Case {
        const char *name;
        Bytes typed;
        std::vector<Event> events;
    } cases[] = {
        {"a", {0x1E, 0x9E}, {{0x1E, P, 1, 0, 0}, {0x1E, R, 0, 0, 0}}},
        {"a repeated", {0x1E, 0x1E, 0x1E, 0x9E},
         {{0x1E, P, 1, 0, 0}, {0x1E, T, 1, 0, 0}, {0x1E, T, 1, 0, 0}, {0x1E, R, 0, 0, 0}}},
        {"Shift+a", {0x2A, 0x1E, 0x9E, 0xAA},
         {{0x2A, P, 1, 0, 1}, {0x1E, P, 1, 0, 1}, {0x1E, R, 0, 0, 1}, {0x2A, R, 0, 0, 0}}},
        {"Up with fake shifts", {0xE0, 0x2A, 0xE0, 0x48, 0xE0, 0xC8, 0xE0, 0xAA},
         {{0x7B, P, 0, 0, 0}, {0x67, P, 1, 0, 0}, {0x67, R, 0, 0, 0}}},
        {"Pause", {0xE1, 0x1D, 0x45, 0xE1, 0x9D, 0xC5},
         {{0x7D, P, 0, 0, 0}, {0x79, P, 0, 0, VEXEL_PAUSE}}},
        {"Caps Lock twice", {0x3A, 0xBA, 0x3A, 0xBA},
         {{0x3A, P, 1, 0, VEXEL_CAPSLOCK}, {0x3A, R, 0, 0, VEXEL_CAPSLOCK},
          {0x3A, P, 1, 0, 0}, {0x3A, R, 0, 0, 0}}},
        {"release of a key not held, status bytes", {0x9E, 0xFA, 0xFF, 0xE0}, {}},
        {"unexpected code 00", {0x00, 0x80}, {{0x00, P, 1, 0, 0}, {0x00, R, 0, 0, 0}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        vexel_test_restart();
        events.clear();
        EXPECT_EQ(vexel_set_key_hook(record_event), 1);
        ASSERT_EQ(vexel_install(VEXEL_OPT_NO_ATEXIT), 1);
        sim_port_log_clear();
        type(c.typed);
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(sim_eoi_count(), c.typed.size());
    }
}

/* Set while installed, the plain entry makes way; a null hook stops the calls. */
TEST_F(Hook, SetAndRemovedWhileInstalled)
{
    ASSERT_EQ(vexel_install(VEXEL_OPT_NO_ATEXIT), 1);
    EXPECT_TRUE(same_address(vxplat_irq1_vector_get(), vxplat_irq1_stub_address()));
    type({0x1E, 0x9E});
    EXPECT_EQ(vexel_set_key_hook(record_event), 1);
    EXPECT_TRUE(same_address(vxplat_irq1_vector_get(), vxplat_irq1_options_stub_address()));
    type({0x30, 0xB0});
    EXPECT_EQ(vexel_set_key_hook(nullptr), 1);
    type({0x2E, 0xAE});
    EXPECT_EQ(events, (std::vector<Event>{{0x30, P, 1, 0, 0}, {0x30, R, 0, 0, 0}}));
    EXPECT_EQ(drain_queue(), (std::vector<uint16_t>{0x1E, 0x30, 0x2E}));
    vexel_remove();
    EXPECT_TRUE(same_address(vxplat_irq1_vector_get(), sim_bios_irq1_vector()));
}

/* Another program has hooked vector 9 since: the hook cannot be put in and says so. */
TEST_F(Hook, VectorTakenOverSince)
{
    ASSERT_EQ(vexel_install(VEXEL_OPT_NO_ATEXIT), 1);
    const vxplat_far_addr other = {0x0040, 0x2000};
    vxplat_irq1_vector_set(other);
    EXPECT_EQ(vexel_set_key_hook(record_event), 0);
    EXPECT_TRUE(same_address(vxplat_irq1_vector_get(), other));
    vexel_remove();
    /* From the next installation on it is called. */
    ASSERT_EQ(vexel_install(VEXEL_OPT_NO_ATEXIT), 1);
    type({0x1E});
    EXPECT_EQ(events, (std::vector<Event>{{0x1E, P, 1, 0, 0}}));
}

/* Passing bytes on and the hook together: the hook is told, the BIOS still gets the byte. */
TEST_F(Hook, WithChaining)
{
    EXPECT_EQ(vexel_set_key_hook(record_event), 1);
    ASSERT_EQ(vexel_install(VEXEL_OPT_CHAIN | VEXEL_OPT_NO_ATEXIT), 1);
    type({0x1E, 0x9E});
    EXPECT_EQ(events, (std::vector<Event>{{0x1E, P, 1, 0, 0}, {0x1E, R, 0, 0, 0}}));
    EXPECT_EQ(sim_bios_irq_count(), 2u);
    EXPECT_EQ(sim_eoi_count(), 2u);
}

} /* namespace */
