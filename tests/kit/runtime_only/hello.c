/* hello: its arguments, through the runtime's start-up code and stdio, and an exit status. */
#include <stdio.h>

int main(int argc, char **argv)
{
    printf("hello: %d arguments, the first %s\n", argc - 1, argc > 1 ? argv[1] : "none");
    return 3;
}
