/* DRILL: a small typing drill, written as a DOS programmer writes one: conio for the keys and the
   screen, dos.h for the beep, time.h for the clock, setjmp for Esc, assert, new and delete, and the
   C library's sorting, number parsing and formats. */
#include <assert.h>
#include <conio.h>
#include <dos.h>
#include <limits.h>
#include <new>
#include <setjmp.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

static const int ESC = 27;

class Word {
public:
    explicit Word(const char *text) : text_(text), keys_(0), wrong_(0) {}
    virtual ~Word() {}
    virtual const char *kind() const = 0;
    const char *text() const { return text_; }
    int keys() const { return keys_; }
    int wrong() const { return wrong_; }
    void key(bool right)
    {
        keys_++;
        if (!right)
            wrong_++;
    }

private:
    const char *text_;
    int keys_, wrong_;
};

class ShortWord : public Word {
public:
    using Word::Word;
    const char *kind() const override { return "short"; }
};

class LongWord : public Word {
public:
    using Word::Word;
    const char *kind() const override { return "long"; }
};

static jmp_buf quit_round;

static int by_keys(const void *a, const void *b)
{
    int x = (*(Word *const *)a)->keys(), y = (*(Word *const *)b)->keys();
    return (x > y) - (x < y);
}

static void beep(void)
{
    sound(880);
    delay(30);
    nosound();
}

/* Deep inside the round: Esc leaves it at once, whatever is on the stack. */
static int next_key(void)
{
    int c = getch();
    if (c == ESC)
        longjmp(quit_round, 1);
    if (c == 0)
        c = 0x100 | getch(); /* a key without a character: its scan code */
    return c;
}

static void type_word(Word *w)
{
    gotoxy(1, 3);
    cprintf("Type: %-20s", w->text());
    for (size_t at = 0; at < strlen(w->text());) {
        int c = next_key();
        bool right = c == w->text()[at];
        w->key(right);
        if (right)
            putch(c), at++;
        else
            beep();
    }
}

int main(void)
{
    /* The settings, as a DOS program might read them from a line of text. */
    static const char settings[] = "limit=60 beep=0x370";
    int limit = 0;
    char rest[16];
    if (sscanf(settings, "limit=%d %15s", &limit, rest) != 2)
        return 2;
    long beep_hz = strtol(strchr(rest, '=') + 1, NULL, 0);
    printf("settings: limit %d s, beep %ld Hz, %+d|%-4s|%04X|%lld\n", limit, beep_hz, limit, "ok", 0xbeefu,
           (long long)limit * 1000000000LL);

    static const char *const texts[] = {"dos", "key", "interrupt", "never"};
    const int count = (int)(sizeof texts / sizeof texts[0]);
    Word **words = new Word *[count];
    for (int i = 0; i < count; i++)
        words[i] = strlen(texts[i]) > 4 ? static_cast<Word *>(new LongWord(texts[i]))
                                         : static_cast<Word *>(new ShortWord(texts[i]));
    clrscr();
    cputs("DRILL - Esc ends the round");
    printf("drill: %d words\n", count);

    time_t started = time(NULL);
    clock_t clock_started = clock();
    volatile int done = 0;
    if (setjmp(quit_round) == 0) {
        for (; done < count; done++)
            type_word(words[done]);
    }
    int fewest = INT_MAX, best = -1, total = 0;
    for (int i = 0; i < done; i++) {
        Word *w = words[i];
        printf("word %d '%s' (%s): %d keys, %d wrong\n", i + 1, w->text(), w->kind(), w->keys(), w->wrong());
        total += w->keys();
        if (w->wrong() < fewest) {
            fewest = w->wrong();
            best = i + 1;
        }
    }
    assert(done <= count);
    Word **sorted = new Word *[done > 0 ? done : 1];
    memcpy(sorted, words, sizeof *sorted * (size_t)done);
    qsort(sorted, (size_t)done, sizeof *sorted, by_keys);
    printf("fewest keys first:");
    for (int i = 0; i < done; i++)
        printf(" %s", sorted[i]->text());
    printf("\n");
    delete[] sorted;
    if (done < count)
        printf("round ended by Esc at word %d of %d\n", done + 1, count);
    if (best > 0)
        printf("best word: %d, %d wrong\n", best, fewest);
    printf("keys in all: %d, average %d.%d per word\n", total, done ? total / done : 0,
           done ? total * 10 / done % 10 : 0);

    /* What differs from run to run is shown as a property. */
    time_t ended = time(NULL);
    long seconds = (long)difftime(ended, started);
    printf("time taken under the limit: %s\n", seconds >= 0 && seconds < limit ? "yes" : "no");
    printf("PATH set: %s\n", getenv("PATH") ? "yes" : "no");
    printf("clock ran forward: %s\n", clock() >= clock_started ? "yes" : "no");
    char today[32];
    struct tm *now = localtime(&ended);
    strftime(today, sizeof today, "%Y", now);
    printf("a year after 1979: %s\n", atoi(today) > 1979 ? "yes" : "no");

    for (int i = 0; i < count; i++)
        delete words[i];
    delete[] words;
    gotoxy(1, 5);
    cputs("Done.");
    return done == count ? 0 : 1;
}
