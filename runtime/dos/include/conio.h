/* The text console for DOS programs under the usual conio names: keys, the cursor, colours, direct output. */
#ifndef _CONIO_H
#define _CONIO_H

#ifdef __cplusplus
extern "C" {
#endif

/* Keys: from the BIOS, or from vexel's queue while its keyboard handler is installed (the BIOS then
   gets no keys, and these still never wait for ever).  A key without a character comes as 0, then
   its scan code on the next call.  A Ctrl-C character is SIGINT, never returned. */
int getch(void);  /* waits for a key; no echo */
int getche(void); /* getch, and the character echoed */
int kbhit(void);  /* non-zero when a key (or a scan code owed by getch) waits; removes nothing */

/* Output straight to the text screen at the cursor, in the current attribute; "\n" starts the next
   line at column 1, text wraps after column 80 and the screen scrolls at the bottom. */
int  putch(int c);                /* c */
int  cputs(const char *s);        /* 0 */
int  cprintf(const char *fmt, ...) __attribute__((format(printf, 1, 2))); /* characters written */
void clrscr(void);                /* the whole screen in the current attribute, cursor home */
void clreol(void);                /* from the cursor to the end of its line; the cursor stays */
void gotoxy(int x, int y);        /* column 1..80, row 1..25; out-of-range values are clamped */
int  wherex(void);                /* the cursor's column, 1..80 */
int  wherey(void);                /* the cursor's row, 1..25 */
void textattr(int attr);          /* foreground in bits 0-3, background in bits 4-7 */
void textcolor(int color);        /* foreground 0..15, background kept */
void textbackground(int color);   /* background 0..7 (8..15 blink), foreground kept */

enum { BLACK, BLUE, GREEN, CYAN, RED, MAGENTA, BROWN, LIGHTGRAY, DARKGRAY, LIGHTBLUE, LIGHTGREEN,
       LIGHTCYAN, LIGHTRED, LIGHTMAGENTA, YELLOW, WHITE };

#ifdef __cplusplus
}
#endif

#endif
