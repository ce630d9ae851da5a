/* The test program's entry point, apart so that vexel-replay and the host tests link the rest. */
#include "driver.h"

int main(int argc, char **argv)
{
    return test_main(argc, argv);
}
