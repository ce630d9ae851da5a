/* The runtime's end for a program that cannot go on: assert, operator new without room, a pure virtual call. */
#ifndef RT_FATAL_H
#define RT_FATAL_H

#ifdef __cplusplus
extern "C" {
#endif

#define RT_FATAL_STATUS 3

/* Flushes standard output, writes the message and a line end on standard error, and ends the
   program with status RT_FATAL_STATUS as an abort does: the exit-time functions do not run; the
   end every way out shares runs the functions registered with rt_at_termination (vector 9 back)
   and gives every hooked vector back. */
void rt_fatal(const char *part1, const char *part2) __attribute__((noreturn));

#ifdef __cplusplus
}
#endif

#endif
