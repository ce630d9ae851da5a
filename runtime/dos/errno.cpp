/* errno, DOS error codes turned into it, and the plain DOS call that sets it. */
#include <errno.h>
#include <stdint.h>

#include "dosrt.h"
#include "stream.h"

int errno;

/* DOS error codes 1 to 18 in order; later ones are looked up by name. */
static const uint8_t dos_errors[] = {
    EINVAL, /* 1 invalid function */
    ENOENT, /* 2 file not found */
    ENOENT, /* 3 path not found */
    EMFILE, /* 4 too many open files */
    EACCES, /* 5 access denied */
    EBADF,  /* 6 invalid handle */
    ENOMEM, /* 7 memory control blocks destroyed */
    ENOMEM, /* 8 insufficient memory */
    ENOMEM, /* 9 invalid memory block address */
    EINVAL, /* 10 invalid environment */
    EINVAL, /* 11 invalid format */
    EINVAL, /* 12 invalid access code */
    EINVAL, /* 13 invalid data */
    EIO,    /* 14 reserved */
    ENOENT, /* 15 invalid drive */
    EACCES, /* 16 attempt to remove the current directory */
    EXDEV,  /* 17 not the same device */
    ENOENT, /* 18 no more files */
};

static const uint16_t DOS_FILE_EXISTS = 0x50;

void rt_set_errno_dos(uint16_t code)
{
    if (code >= 1 && code <= sizeof dos_errors)
        errno = dos_errors[code - 1];
    else if (code == DOS_FILE_EXISTS)
        errno = EEXIST;
    else
        errno = EIO; /* sharing, lock, critical-error failures: the device said no */
}

int32_t rt_dos_call(uint16_t ax, uint16_t bx, uint16_t cx, const void *dx)
{
    rt_regs r;
    rt_regs_init(&r);
    r.ax = ax;
    r.bx = bx;
    r.cx = cx;
    r.dx = (uint16_t)(uintptr_t)dx;
    rt_intcall(0x21, &r, &r);
    if (r.eflags & RT_FLAG_CF) {
        rt_set_errno_dos(r.ax);
        return -1;
    }
    return r.ax;
}
