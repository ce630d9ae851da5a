/* The report of unexpected codes, for the user to send to the maintainer. */
#include <stdio.h>

#include "vexel.h"

#include "driver.h"

/* Runs at the summary and again at exit; the dump empties the log, so the second call is
   silent unless new codes came in. */
void exit_report(void)
{
    if (!vexel_has_unexpected())
        return;
    fputs("\n****** you found a bug ******\n\n"
          "list of unexpected codes: ",
          stdout);
    vexel_dump_unexpected();
    fputs("\n\n"
          "please write down these codes and send email to me, thanks\n",
          stdout);
    fputs(contact_line, stdout);
    fflush(stdout);
}
