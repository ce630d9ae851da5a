/* The stream record behind FILE, shared by the standard streams and the files fopen opens. */
#ifndef RT_STREAM_H
#define RT_STREAM_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

enum {
    RT_STREAM_OPEN = 0x01,       /* the record is in use */
    RT_STREAM_READ = 0x02,
    RT_STREAM_WRITE = 0x04,
    RT_STREAM_TEXT = 0x08,       /* "\n" is CR LF on the handle */
    RT_STREAM_UNBUFFERED = 0x10, /* emptied at the end of every call */
    RT_STREAM_COMMIT = 0x20,     /* seek by 0 after each flush to a file */
    RT_STREAM_APPEND = 0x40      /* "a": every write goes at the end, whatever fseek did */
};

struct rt_file {
    uint16_t handle;
    uint16_t used;     /* writing: bytes waiting; reading: bytes in the buffer */
    uint16_t next;     /* reading: the next byte to hand out */
    uint16_t capacity;
    uint8_t  flags;
    uint8_t  failed;   /* error indicator: a read or write failed; later writes are dropped */
    uint8_t  at_end;   /* end-of-file indicator */
    uint8_t  kind;     /* 0 not asked yet, else RT_HANDLE_FILE or RT_HANDLE_DEVICE */
    char    *buffer;
    uint8_t  has_pushback; /* ungetc gave a character back */
    uint8_t  pushback;
};

enum { RT_HANDLE_FILE = 1, RT_HANDLE_DEVICE = 2 };

/* 1 for an open stream with the direction (RT_STREAM_READ, RT_STREAM_WRITE, or 0 for either);
   else 0 with errno EBADF. */
int rt_stream_usable(struct rt_file *f, uint8_t direction);
/* Output: one character with text translation; a screen gets each line at once. EOF on failure. */
int rt_stream_put(struct rt_file *f, char c);
/* Writes out what waits in the buffer: 0, or EOF with the error indicator and errno set. */
int rt_stream_flush(struct rt_file *f);
/* The end of an output call: an unbuffered stream is emptied, a pending Ctrl-C delivered. */
int rt_stream_finish(struct rt_file *f, int count);

/* Input: the next character with text translation (a pushed-back one first), or EOF. */
int rt_stream_get(struct rt_file *f);

/* INT 21h with AX, BX, CX and a path or buffer in DS:DX: the resulting AX, or -1 with errno set
   from the DOS error code when the carry flag comes back set. */
int32_t rt_dos_call(uint16_t ax, uint16_t bx, uint16_t cx, const void *dx);

/* errno from a DOS error code (AX after a call that set the carry flag). */
void rt_set_errno_dos(uint16_t code);

#ifdef __cplusplus
}
#endif

#endif
