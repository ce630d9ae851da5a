/* Running the test program's line mode over raw codes on the simulated PC. */
#include "replay_run.h"

#include <stdio.h>

#include "driver.h"
#include "sim.h"

void replay_run(const replay_setup &setup, const std::vector<uint8_t> &bytes)
{
    test_mode = (int16_t)setup.mode;
    sim_bios_set_shift(setup.bios_shift);
    if (setup.whole_output)
        print_start_block();
    start_mode();
    if (setup.whole_output)
        print_header_lines();
    if (setup.speed_test) {
        speed_test();
        return;
    }
    static const uint8_t no_bytes[1] = {0}; /* a null feed would never run dry */
    sim_idle_feed(bytes.empty() ? no_bytes : bytes.data(), bytes.size());
    key_loop();
    print_summary();
}
