/* dos.h's sound and nosound: the PC speaker driven by the timer's channel 2. */
#include <dos.h>

static const unsigned PIT_HZ = 1193182;
static const unsigned PIT_CHANNEL2 = 0x42;
static const unsigned PIT_COMMAND = 0x43;
static const unsigned SPEAKER_PORT = 0x61;   /* bit 0: channel 2's gate, bit 1: speaker on */
static const int CHANNEL2_SQUARE_WAVE = 0xB6; /* channel 2, low then high byte, mode 3, binary */

/* Below 19 Hz the divisor does not fit in 16 bits: the lowest tone the timer makes instead. */
void sound(unsigned frequency)
{
    unsigned divisor = frequency < 19 ? 0xFFFF : PIT_HZ / frequency;
    if (divisor == 0)
        divisor = 1;
    outp(PIT_COMMAND, CHANNEL2_SQUARE_WAVE);
    outp(PIT_CHANNEL2, (int)(divisor & 0xFF));
    outp(PIT_CHANNEL2, (int)(divisor >> 8));
    outp(SPEAKER_PORT, inp(SPEAKER_PORT) | 0x03);
}

void nosound(void)
{
    outp(SPEAKER_PORT, inp(SPEAKER_PORT) & ~0x03);
}
