/* dos.h's int86 family: union REGS and struct SREGS over the runtime's interrupt gateway. */
#include <dos.h>

#include "dosrt.h"

// Each call goes through int86x, which loads a register block, raises the interrupt through the
// gateway and copies the registers and carry back; intdos and intdosx fix the vector at 0x21.
int int86x(int intno, const union REGS *in, union REGS *out, struct SREGS *seg)
{
    rt_regs r;
    rt_regs_init(&r);
    r.ax = in->x.ax;
    r.bx = in->x.bx;
    r.cx = in->x.cx;
    r.dx = in->x.dx;
    r.si = in->x.si;
    r.di = in->x.di;
    // Without seg, DS and ES keep the program's own segment from rt_regs_init.
    if (seg) {
        r.ds = seg->ds;
        r.es = seg->es;
    }
    rt_intcall((uint8_t)intno, &r, &r);
    // in has been read in full by now, so in and out may be the same union.
    out->x.ax = r.ax;
    out->x.bx = r.bx;
    out->x.cx = r.cx;
    out->x.dx = r.dx;
    out->x.si = r.si;
    out->x.di = r.di;
    out->x.flags = (uint16_t)r.eflags;
    out->x.cflag = (uint16_t)(r.eflags & RT_FLAG_CF);
    if (seg) {
        seg->ds = r.ds;
        seg->es = r.es;
    }
    return out->x.ax;
}

int int86(int intno, const union REGS *in, union REGS *out)
{
    return int86x(intno, in, out, 0);
}

int intdos(const union REGS *in, union REGS *out)
{
    return int86x(0x21, in, out, 0);
}

int intdosx(const union REGS *in, union REGS *out, struct SREGS *seg)
{
    return int86x(0x21, in, out, seg);
}

void segread(struct SREGS *seg)
{
    uint16_t s = rt_segment();
    seg->es = seg->cs = seg->ss = seg->ds = s;
}
