/* The host's <stdio.h> plus the Windows C runtime's wide open with a share
 * mode. The path and mode are UTF-16 as on Windows (char16_t stands in for
 * Windows' 16-bit wchar_t; see windows.h) and are handed to the host as UTF-8.
 * Null with errno EINVAL when either is null, the path is empty or either is
 * not valid UTF-16, and with EACCES for a folder, which Windows never opens as
 * a file, and for anything else of the host that is no regular file (a FIFO,
 * a device), whose open or reads could block. The share mode is kept as
 * share.h says. */
#ifndef SIM_WIN32_STDIO_H
#define SIM_WIN32_STDIO_H

#include_next <stdio.h>

#ifdef __cplusplus
extern "C" FILE* _wfsopen(const char16_t* filename, const char16_t* mode, int shflag);
#else
#include <stdint.h>
FILE* _wfsopen(const uint_least16_t* filename, const uint_least16_t* mode, int shflag);
#endif

#endif
