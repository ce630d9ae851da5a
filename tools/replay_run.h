/* Running the test program's line mode over raw codes on the simulated PC. */
#ifndef VEXEL_REPLAY_RUN_H
#define VEXEL_REPLAY_RUN_H

#include <stdint.h>

#include <vector>

struct replay_setup {
    int mode;           /* 1 or 2 */
    bool whole_output;  /* banner, contact block and header lines too, as the program prints */
    bool speed_test;    /* the speed test instead of the key loop (whole_output only) */
    uint8_t bios_shift; /* the BIOS shift status the handler takes its lock states from */
};

/* Prints to standard output what the test program prints for these raw codes, one byte
   raised per wait pass. */
void replay_run(const replay_setup &setup, const std::vector<uint8_t> &bytes);

#endif
