/* A 160 KiB FAT12 floppy image (single-sided, 8 sectors a track) holding one read-only file.

   A mounted image is a disk that fills up after 160 KiB, and its directory entry carries the
   read-only attribute (DOSBox 0.74 accepts service 4301h on a folder drive and forgets it). */
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "rtcheck.h"

static const uint16_t SECTOR = 512;
static const uint16_t SECTORS = 320;
static const uint16_t ROOT_ENTRIES = 64;
static const uint8_t MEDIA_160K = 0xFE;
static const uint8_t ATTR_READ_ONLY = 0x01;
static const char READ_ONLY_TEXT[] = "kept\r\n";

static void put16(uint8_t *p, uint16_t v)
{
    p[0] = (uint8_t)v;
    p[1] = (uint8_t)(v >> 8);
}

/* Sector n of the image: boot sector with the disk's parameters, two one-sector FATs, four sectors
   of root directory, then data from cluster 2 on (sector 7). */
static void make_sector(uint16_t n, uint8_t *s)
{
    memset(s, 0, SECTOR);
    if (n == 0) {
        memcpy(s, "\xEB\x3C\x90VEXELRT ", 11);
        put16(s + 0x0B, SECTOR);
        s[0x0D] = 1;              /* sectors a cluster */
        put16(s + 0x0E, 1);       /* reserved sectors */
        s[0x10] = 2;              /* FATs */
        put16(s + 0x11, ROOT_ENTRIES);
        put16(s + 0x13, SECTORS);
        s[0x15] = MEDIA_160K;
        put16(s + 0x16, 1);       /* sectors a FAT */
        put16(s + 0x18, 8);       /* sectors a track */
        put16(s + 0x1A, 1);       /* heads */
        s[0x1FE] = 0x55;
        s[0x1FF] = 0xAA;
    } else if (n == 1 || n == 2) {
        /* Entries 0 and 1 hold the media byte; cluster 2 (the file) is the end of its chain. */
        memcpy(s, "\xFE\xFF\xFF\xFF\x0F", 5);
    } else if (n == 3) {
        memcpy(s, "READONLYTXT", 11);
        s[11] = ATTR_READ_ONLY;
        put16(s + 26, 2); /* first cluster */
        put16(s + 28, sizeof READ_ONLY_TEXT - 1);
    } else if (n == 7) {
        memcpy(s, READ_ONLY_TEXT, sizeof READ_ONLY_TEXT - 1);
    }
}

int make_floppy_image(const char *path)
{
    FILE *f = fopen(path, "wb");
    if (!f)
        return -1;
    static uint8_t sector[SECTOR];
    int ok = 1;
    for (uint16_t n = 0; n < SECTORS && ok; n++) {
        make_sector(n, sector);
        ok = fwrite(sector, SECTOR, 1, f) == 1;
    }
    return fclose(f) == 0 && ok ? 0 : -1;
}
