/* Running the test program's line mode over raw codes on the simulated PC, here or in a child process. */
#ifndef VEXEL_REPLAY_RUN_H
#define VEXEL_REPLAY_RUN_H

#include <stdint.h>

#include <string>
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

/* The same run's whole output, appended to out, from a child process so that every run starts
   on a fresh PC; false when the child could not run or failed. */
bool replay_run_in_child(const replay_setup &setup, const std::vector<uint8_t> &bytes, std::string &out);

#endif
