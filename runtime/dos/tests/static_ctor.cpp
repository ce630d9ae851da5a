/* A program with a global object whose constructor prints: the DOS link must refuse it. */
#include <stdio.h>

struct Greeter {
    Greeter() { printf("constructed\n"); }
};

static Greeter greeter;

int main(int, char **)
{
    return 0;
}
