/* vexel-replay --check: a test program's output compared, line by line, with its own replay. */
#ifndef VEXEL_REPLAY_CHECK_H
#define VEXEL_REPLAY_CHECK_H

#include <string>

/* Prints each line that differs; 0 when all agree, 1 when any differs, 2 when the output's raw
   parts do not read or the replay cannot run.  name is used in messages. */
int replay_check(int mode, const std::string &output, const char *name);

#endif
