/* Non-local jumps for DOS programs: setjmp and longjmp. */
#ifndef _SETJMP_H
#define _SETJMP_H

#ifdef __cplusplus
extern "C" {
#endif

/* EBX, ESI, EDI, EBP, ESP and the return address: what compiled code keeps across a call. The
   segment registers are the program's one segment throughout, and the keyboard handler keeps its
   state off the program's stack, so a jump out of any depth is safe with it installed. */
typedef unsigned long jmp_buf[6];

int  setjmp(jmp_buf env) __attribute__((returns_twice));
/* Back to the setjmp that filled env, which then returns val (1 if val is 0). Its function must
   not have returned yet; locals it changed since setjmp are trustworthy only when volatile. */
void longjmp(jmp_buf env, int val) __attribute__((noreturn));

#ifdef __cplusplus
}
#endif

#endif
