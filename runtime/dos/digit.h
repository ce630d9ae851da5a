/* Digits of bases up to 36, as strtol and the scanner read them. */
#ifndef RT_DIGIT_H
#define RT_DIGIT_H

#ifdef __cplusplus
extern "C" {
#endif

/* 0-9 for '0'-'9', 10-35 for 'a'-'z' or 'A'-'Z', and 99 for any other character: never below a base. */
int rt_digit_value(int c);

#ifdef __cplusplus
}
#endif

#endif
