/* Error numbers for DOS programs: what the last failing runtime call left in errno. */
#ifndef _ERRNO_H
#define _ERRNO_H

#ifdef __cplusplus
extern "C" {
#endif

extern int errno;

#define ENOENT 2  /* no such file or path, or no such drive */
#define EIO    5  /* the device failed (a critical error answered with "fail") */
#define EBADF  9  /* not an open stream or handle, or not open for this direction */
#define ENOMEM 12 /* out of memory */
#define EACCES 13 /* access denied: read-only file, directory, or a name that exists */
#define EEXIST 17 /* the file exists */
#define EXDEV  18 /* rename across drives */
#define EINVAL 22 /* an invalid argument, mode or access code */
#define EMFILE 24 /* no stream or DOS handle left */
#define ENOSPC 28 /* the disk is full: DOS wrote fewer bytes than asked */
#define EDOM   33
#define ERANGE 34

#ifdef __cplusplus
}
#endif

#endif
